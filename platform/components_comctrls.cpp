#include "platform/components_comctrls.h"

#include "platform/components_stdctrls.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyleOptionProgressBar>
#include <QStyleOptionTab>

#include <stdexcept>

namespace vcl {

namespace {
// Tab bar that lets the page control draw over each tab after the default drawing.
class OwnerTabBar : public QTabBar {
public:
    explicit OwnerTabBar(TPageControl* pages) : QTabBar(pages), pages_(pages) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QTabBar::paintEvent(e);
        if (!pages_->OnDrawTab) return;
        QPainter p(this);
        for (int i = 0; i < count(); ++i) {
            if (!isTabVisible(i)) continue;
            p.save();
            pages_->OnDrawTab(i, &p, tabRect(i), i == currentIndex());
            p.restore();
        }
    }

private:
    TPageControl* pages_;
};
}  // namespace

// ---- TTabSheet

TTabSheet::TTabSheet(TPageControl* pages, const QString& caption) : Component<QWidget>(pages), pages_(pages), caption_(caption) {
    pages->addTab(this, stripAccelerator(caption));
}

void TTabSheet::setCaption(const QString& c) {
    caption_ = c;
    int i = PageIndex();
    if (i >= 0) pages_->setTabText(i, c);
}

void TTabSheet::setImageIndex(int i) {
    imageIndex_ = i;
    const int index = PageIndex();
    TImageList* list = pages_->Images();
    // the icon also gives the tab its room for the picture
    if (index >= 0) pages_->setTabIcon(index, list && i >= 0 ? list->GetIcon(i) : QIcon());
}

int TTabSheet::PageIndex() const { return pages_->indexOf(const_cast<TTabSheet*>(this)); }

void TTabSheet::setTabVisible(bool on) {
    tabVisible_ = on;
    int i = PageIndex();
    if (i >= 0) pages_->setTabVisible(i, on);
}

// ---- TPageControl

TPageControl::TPageControl(QWidget* parent) : Component<QTabWidget>(parent) {
    setTabBar(new OwnerTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!quiet_ && OnChange) OnChange(this);
    });
}

void TPageControl::setImages(TImageList* list) {
    images_ = list;
    for (int i = 0; i < count(); ++i)
        if (TTabSheet* sheet = Pages(i)) sheet->setImageIndex(sheet->ImageIndex());
}

// A page whose layout was asked again (a list hidden while it is read and shown
// again) asks the page control to lay out its tab bar and pages, and QTabWidget
// then repaints itself whole, frame and every child of the page, even when
// nothing moved. Nothing moves while its size and what the tab bar and the pages
// ask for stay the same: that request is taken without the repaint.
bool TPageControl::event(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest) {
        const QWidget* seiten = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const Anordnung jetzt{size(), tabBar()->sizeHint(), seiten ? seiten->sizeHint() : QSize(),
                              seiten ? seiten->minimumSizeHint() : QSize()};
        if (angeordnet_ == jetzt) return true;
        angeordnet_ = jetzt;
    }
    return Component<QTabWidget>::event(e);
}

TTabSheet* TPageControl::Pages(int i) const { return qobject_cast<TTabSheet*>(widget(i)); }

TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }

void TPageControl::setActivePage(TTabSheet* page) {
    quiet_ = true;
    setCurrentWidget(page);
    quiet_ = false;
}

void TPageControl::setActivePageIndex(int i) {
    if (i < 0 || i >= count()) return;
    quiet_ = true;
    setCurrentIndex(i);
    quiet_ = false;
}

int TPageControl::TabIndex() const {
    int cur = currentIndex();
    if (cur < 0 || !isTabVisible(cur)) return -1;
    int n = 0;
    for (int i = 0; i < cur; ++i)
        if (isTabVisible(i)) ++n;
    return n;
}

// ---- TStatusBar

void TStatusPanel::setText(const QString& t) {
    if (text_ == t) return;
    text_ = t;
    bar_->update();
}

void TStatusPanel::setWidth(int w) {
    width_ = qMax(0, w);
    bar_->update();
}

TStatusBar::TStatusBar(QWidget* parent, int panelCount) : Component<QWidget>(parent) {
    setMouseTracking(true);
    setMinimumHeight(20);
    setPanelCount(panelCount);
}

void TStatusBar::setPanelCount(int n) {
    n = qMax(0, n);
    while (int(panels_.size()) > n) panels_.pop_back();
    while (int(panels_.size()) < n) panels_.push_back(std::unique_ptr<TStatusPanel>(new TStatusPanel(this, 50)));
    update();
}

TStatusPanel& TStatusBar::Panels(int i) {
    if (i < 0 || i >= int(panels_.size())) throw std::out_of_range("Status bar panel index out of range");
    return *panels_[size_t(i)];
}

const TStatusPanel& TStatusBar::Panels(int i) const { return const_cast<TStatusBar*>(this)->Panels(i); }

QRect TStatusBar::PanelRect(int i) const {
    if (i < 0 || i >= int(panels_.size())) return {};
    int left = 0;
    for (int k = 0; k < i; ++k) left += panels_[size_t(k)]->Width();
    int w = i == int(panels_.size()) - 1 ? qMax(panels_[size_t(i)]->Width(), width() - left) : panels_[size_t(i)]->Width();
    return QRect(left, 0, w, height());
}

int TStatusBar::PanelAt(int x) const {
    int left = 0;
    for (int i = 0; i < int(panels_.size()); ++i) {
        int right = left + panels_[size_t(i)]->Width();
        if (left < x && x < right) return i;
        left = right;
    }
    return -1;
}

void TStatusBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), toQColor(clBtnFace));
    for (int i = 0; i < int(panels_.size()); ++i) {
        QRect r = PanelRect(i).adjusted(1, 2, -2, -1);
        p.setPen(toQColor(clGray));
        p.drawRect(r);
        QRect inner = r.adjusted(1, 1, 0, 0);
        if (OnDrawPanel) {
            p.save();
            p.setClipRect(inner);
            OnDrawPanel(i, &p, inner);
            p.restore();
        } else {
            p.setPen(toQColor(clWindowText));
            p.drawText(inner.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       panels_[size_t(i)]->Text());
        }
    }
}

// ---- TProgressBar

namespace {

// The bars' filled part as one solid rectangle. The style's own drawing costs
// more the longer the bar is (milliseconds for a full one), and a bar moves
// while the user waits for a list.
class SchlichterBalken : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* balken = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
        if (element != CE_ProgressBarContents || !balken) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const qint64 spanne = qint64(balken->maximum) - balken->minimum;
        if (spanne <= 0 || balken->progress <= balken->minimum) return;
        const double anteil = double(qint64(balken->progress) - balken->minimum) / double(spanne);
        // inside the groove's frame
        const QRect innen = balken->rect.adjusted(1, 1, -1, -1);
        const bool senkrecht = !(balken->state & State_Horizontal);
        const int laenge = qMin(int((senkrecht ? innen.height() : innen.width()) * anteil + 0.5),
                                senkrecht ? innen.height() : innen.width());
        if (laenge <= 0) return;
        QRect fertig = innen;
        // a vertical bar grows upwards and a horizontal one from the left, unless inverted
        const bool vomEnde = senkrecht != balken->invertedAppearance;
        if (senkrecht)
            vomEnde ? fertig.setTop(innen.bottom() - laenge + 1) : fertig.setHeight(laenge);
        else
            vomEnde ? fertig.setLeft(innen.right() - laenge + 1) : fertig.setWidth(laenge);
        painter->fillRect(fertig, balken->palette.color(QPalette::Highlight));
    }
};

QStyle* BalkenStil() {
    static QPointer<SchlichterBalken> stil;
    if (!stil) {
        stil = new SchlichterBalken;
        stil->setParent(QCoreApplication::instance());
    }
    return stil;
}

}  // namespace

TProgressBar::TProgressBar(QWidget* parent) : Component<QProgressBar>(parent) {
    setStyle(BalkenStil());
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
}

void TProgressBar::setPosition(int p) {
    p = qBound(minimum(), p, maximum());
    // the bar as it is is not drawn again
    if (p == value()) return;
    // The bar draws every new position at once, even inside a loop that lets no
    // event through. Faster than the eye follows, a step waits for the next event pass.
    constexpr qint64 kAugenblickMs = 40;
    if (gezeichnet_.isValid() && gezeichnet_.elapsed() < kAugenblickMs && updatesEnabled()) {
        setUpdatesEnabled(false);
        setValue(p);
        setUpdatesEnabled(true);
        return;
    }
    setValue(p);
    gezeichnet_.start();
}

void TProgressBar::setMax(int m) { setMaximum(m); }

void TProgressBar::setMin(int m) { setMinimum(m); }

void TProgressBar::setBarColor(int color) {
    barColor_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, color == clDefault ? style()->standardPalette().color(QPalette::Highlight)
                                                         : toQColor(color));
    setPalette(pal);
}

}  // namespace vcl
