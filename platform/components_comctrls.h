#pragma once
// Page controls with their sheets, the status bar with panels and the progress bar.

#include "platform/component.h"
#include "platform/components_graphics.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <optional>
#include <vector>

namespace vcl {

class TPageControl;

class TTabSheet : public Component<QWidget> {
    Q_OBJECT
public:
    // Adds itself as the last page of `pages`.
    explicit TTabSheet(TPageControl* pages, const QString& caption = QString());

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // Index among all pages.
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void setTabVisible(bool on);
    TPageControl* PageControl() const { return pages_; }
    // Picture of the tab from the page control's image list, -1 none.
    int ImageIndex() const { return imageIndex_; }
    void setImageIndex(int i);

private:
    TPageControl* pages_;
    QString caption_;
    bool tabVisible_ = true;
    int imageIndex_ = -1;
};

class TPageControl : public Component<QTabWidget> {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);

    int PageCount() const { return count(); }
    TTabSheet* Pages(int i) const;
    TTabSheet* ActivePage() const;
    void setActivePage(TTabSheet* page);
    // Index among all pages; setting it does not fire OnChange.
    int ActivePageIndex() const { return currentIndex(); }
    void setActivePageIndex(int i);
    // Index among the visible tabs (-1 when the active page's tab is hidden).
    int TabIndex() const;

    // The user moved to another page.
    Handler OnChange;
    // Owner drawing of one tab, after its default drawing.
    std::function<void(int pageIndex, QPainter* painter, const QRect& rect, bool active)> OnDrawTab;

    // The pictures of the tabs (each sheet's ImageIndex).
    TImageList* Images() const { return images_; }
    void setImages(TImageList* list);

protected:
    bool event(QEvent* e) override;

private:
    bool quiet_ = false;
    TImageList* images_ = nullptr;
    // what the tab bar and the pages were last laid out from
    struct Anordnung {
        QSize groesse, leiste, seiten, seitenMindestens;
        bool operator==(const Anordnung&) const = default;
    };
    std::optional<Anordnung> angeordnet_;
};

class TStatusBar;

class TStatusPanel {
public:
    QString Text() const { return text_; }
    void setText(const QString& t);
    int Width() const { return width_; }
    void setWidth(int w);

private:
    friend class TStatusBar;
    TStatusPanel(TStatusBar* bar, int width) : bar_(bar), width_(width) {}
    TStatusBar* bar_;
    QString text_;
    int width_;
};

// A bar of panels from left to right; the last panel takes the rest of the width.
class TStatusBar : public Component<QWidget> {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent = nullptr, int panelCount = 1);

    int PanelCount() const { return int(panels_.size()); }
    // Adds or removes panels at the end (new ones 50 wide).
    void setPanelCount(int n);
    // Panel i; throws std::out_of_range past the end.
    TStatusPanel& Panels(int i);
    const TStatusPanel& Panels(int i) const;
    // Panel whose left edge is strictly left of x and right edge strictly right of it; -1 when none.
    int PanelAt(int x) const;
    QRect PanelRect(int i) const;

    // Owner drawing of a panel (replaces the default drawing of its text).
    std::function<void(int index, QPainter* painter, const QRect& rect)> OnDrawPanel;

    QSize sizeHint() const override { return {200, 22}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
};

class TProgressBar : public Component<QProgressBar> {
    Q_OBJECT
public:
    explicit TProgressBar(QWidget* parent = nullptr);

    int Position() const { return value(); }
    void setPosition(int p);
    int Max() const { return maximum(); }
    void setMax(int m);
    int Min() const { return minimum(); }
    void setMin(int m);
    void StepBy(int n) { setPosition(value() + n); }
    int BarColor() const { return barColor_; }
    void setBarColor(int color);

private:
    int barColor_ = clDefault;
    QElapsedTimer gezeichnet_;  // since the bar last drew a new position at once
};

}  // namespace vcl
