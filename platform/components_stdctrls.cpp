#include "platform/components_stdctrls.h"
#include "platform/umbruch.h"
#include <QMimeData>
#include "platform/zeichengrenze.h"

#include "platform/codec.h"
#include "platform/eingabeschleuse.h"
#include "platform/forms.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <limits>

namespace vcl {

QString stripAccelerator(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

namespace {
void setColors(QWidget* w, QPalette::ColorRole bgRole, int bg, QPalette::ColorRole fgRole, int fg) {
    QPalette pal = w->palette();
    QPalette def = w->style()->standardPalette();
    pal.setColor(bgRole, bg == clDefault ? def.color(bgRole) : toQColor(bg));
    pal.setColor(fgRole, fg == clDefault ? def.color(fgRole) : toQColor(fg));
    w->setPalette(pal);
}
}  // namespace

// ---- TLabel

TLabel::TLabel(QWidget* parent) : Component<QLabel>(parent) { setTextFormat(Qt::PlainText); }

void TLabel::setCaption(const QString& c) {
    caption_ = c;
    setText(showAccelChar_ ? stripAccelerator(c) : c);
    hoeheAnpassen();
}

void TLabel::setShowAccelChar(bool on) {
    showAccelChar_ = on;
    setCaption(caption_);
}

void TLabel::setWordWrap(bool on) {
    QLabel::setWordWrap(on);
    hoeheAnpassen();
}

void TLabel::setAutoSize(bool on) {
    autoSize_ = on;
    hoeheAnpassen();
}

void TLabel::hoeheAnpassen() {
    if (!autoSize_ || !wordWrap()) return;
    const int h = heightForWidth(width());
    if (h > 0 && h != height()) resize(width(), h);
}

void TLabel::resizeEvent(QResizeEvent* e) {
    Component<QLabel>::resizeEvent(e);
    if (e->size().width() != e->oldSize().width()) hoeheAnpassen();
}

void TLabel::changeEvent(QEvent* e) {
    Component<QLabel>::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) hoeheAnpassen();
}

void TLabel::setFontColor(int color) {
    fontColor_ = color;
    applyPalette();
}

void TLabel::setColor(int color) {
    color_ = color;
    applyPalette();
}

void TLabel::setTransparent(bool on) { setAutoFillBackground(!on); }

void TLabel::applyPalette() { setColors(this, QPalette::Window, color_, QPalette::WindowText, fontColor_); }

// ---- buttons

TButton::TButton(QWidget* parent) : Component<QPushButton>(parent) {
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click() {
    if (ModalResult != 0)
        if (auto* form = qobject_cast<TForm*>(window())) form->setModalResult(ModalResult);
    if (OnClick) OnClick(this);
}

void TButton::setGlyph(TImageList* list, int index) { setIcon(list ? list->GetIcon(index) : QIcon()); }

TSpeedButton::TSpeedButton(QWidget* parent) : TButton(parent) { setFlat(true); }

void TSpeedButton::setDown(bool on) {
    setCheckable(true);
    setChecked(on);
}

// ---- TEdit

namespace {

// Qt's line edit cuts its text at 32,767 characters unless told otherwise: an
// edit without a limit of its own takes whatever it is given or the user pastes.
constexpr int kOhneGrenze = std::numeric_limits<int>::max();

}  // namespace

TEdit::TEdit(QWidget* parent) : Component<QLineEdit>(parent) {
    QLineEdit::setMaxLength(kOhneGrenze);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

void TEdit::setMaxLength(int n) {
    // counted in characters, as the columns count; a refused key is told (Qt's own limit
    // counts UTF-16 units, cuts a value given and drops keys without a word)
    maxLength_ = n < 0 ? 0 : n;
    ZeichenGrenzeSetzen(this, maxLength_);
}

void TEdit::setColor(int color) {
    color_ = color;
    applyPalette();
}

void TEdit::setFontColor(int color) {
    fontColor_ = color;
    applyPalette();
}

void TEdit::applyPalette() { setColors(this, QPalette::Base, color_, QPalette::Text, fontColor_); }

int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TEdit::setSelStart(int pos) {
    deselect();
    setCursorPosition(pos);
}

void TEdit::setSelLength(int n) {
    int start = SelStart();
    setSelection(start, n);
}

// ---- TMemo

TMemo::TMemo(QWidget* parent) : Component<QPlainTextEdit>(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!setzend_) gegeben_.reset();
        if (OnChange) OnChange(this);
    });
}

QString TMemo::Text() const { return gegeben_ ? gegeben_->join('\n') : toPlainText(); }

void TMemo::setLinesMitUmbruechen(const QStringList& lines) {
    // a line separator breaks the line on the screen, not the paragraph: the
    // memo keeps one paragraph per line given
    const QChar cr = ansiChar(144), lf = ansiChar(143);
    QStringList gezeigt;
    gezeigt.reserve(lines.size());
    for (const QString& z : lines) {
        QString g = z;
        g.replace(QString(cr) + lf, QString(QChar::LineSeparator));
        g.replace(cr, QChar::LineSeparator).replace(lf, QChar::LineSeparator);
        gezeigt << g;
    }
    setzend_ = true;
    Setzen(gezeigt.join('\n'));
    setzend_ = false;
    gegeben_ = lines;
}

QStringList TMemo::Lines() const {
    if (gegeben_) return *gegeben_;
    QString t = toPlainText();
    if (t.isEmpty()) return {};
    QStringList lines = t.split('\n');
    // a final line break does not start another line
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

void TMemo::Setzen(const QString& t) {
    UmbruchFuer(this, t, true);
    setPlainText(t);
}

void TMemo::setText(const QString& t) { Setzen(t); }

void TMemo::Clear() { Setzen(QString()); }

void TMemo::setLines(const QStringList& lines) { Setzen(lines.join('\n')); }

void TMemo::AddLine(const QString& line) {
    if (document()->isEmpty()) {
        Setzen(line);
    } else {
        UmbruchFuer(this, line, false);
        appendPlainText(line);
    }
}

void TMemo::insertFromMimeData(const QMimeData* quelle) {
    if (quelle && quelle->hasText()) UmbruchFuer(this, quelle->text(), false);
    QPlainTextEdit::insertFromMimeData(quelle);
}

int TMemo::LineCount() const { return int(Lines().size()); }

int TMemo::SelStart() const { return textCursor().selectionStart(); }

void TMemo::setSelStart(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, pos, document()->characterCount() - 1));
    setTextCursor(c);
}

int TMemo::SelLength() const { return textCursor().selectionEnd() - textCursor().selectionStart(); }

void TMemo::setSelLength(int n) {
    QTextCursor c = textCursor();
    int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(qBound(0, start + n, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// ---- check and radio boxes

TCheckBox::TCheckBox(QWidget* parent) : Component<QCheckBox>(parent) {
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick) OnClick(this);
    });
}

TRadioButton::TRadioButton(QWidget* parent) : Component<QRadioButton>(parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && OnClick) OnClick(this);
    });
}

// ---- TComboBox

TComboBox::TComboBox(QWidget* parent, ComboStyle style) : Component<QComboBox>(parent) {
    setStyle(style);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] {
        if (OnSelect) OnSelect(this);
        if (OnChange) OnChange(this);
    });
}

void TComboBox::setStyle(ComboStyle s) {
    setEditable(s == csDropDown);
    // hook the typed-text change once per line edit (a style may be set more than once)
    if (lineEdit() && !lineEdit()->property("tkOnChange").toBool()) {
        lineEdit()->setProperty("tkOnChange", true);
        lineEdit()->setMaxLength(kOhneGrenze);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (OnChange) OnChange(this);
        });
    }
}

QStringList TComboBox::Items() const {
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

void TComboBox::setItems(const QStringList& items) {
    QString text = isEditable() ? currentText() : QString();
    clear();
    QStringList sortedItems = items;
    if (sorted_) sortedItems.sort(Qt::CaseInsensitive);
    addItems(sortedItems);
    // the familiar combo keeps its edit text when its items are replaced, with no item chosen
    setCurrentIndex(-1);
    if (isEditable()) setEditText(text);
}

int TComboBox::Add(const QString& item) {
    if (!sorted_) {
        addItem(item);
        return count() - 1;
    }
    int at = 0;
    while (at < count() && itemText(at).compare(item, Qt::CaseInsensitive) <= 0) ++at;
    insertItem(at, item);
    return at;
}

int TComboBox::IndexOf(const QString& item) const {
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == item) return i;
    return -1;
}

void TComboBox::setItemIndex(int i) { setCurrentIndex(i >= 0 && i < count() ? i : -1); }

void TComboBox::setText(const QString& t) {
    if (isEditable()) {
        // no item stays current that is not the text: the dropped list marks none, and
        // Return there cannot put an item in place of the value shown
        setCurrentIndex(IndexOf(t));
        setEditText(t);
    } else {
        setCurrentIndex(IndexOf(t));
    }
}

void TComboBox::setSorted(bool on) {
    sorted_ = on;
    if (on) setItems(Items());
}

int TComboBox::MaxLength() const { return ZeichenGrenze(this); }

// as TEdit's: in characters, a refused key told
void TComboBox::setMaxLength(int n) { ZeichenGrenzeSetzen(this, n); }

namespace {

// Esc closes a dropped list, and only the list. While the list is down its shortcut
// check and the key are claimed here, whichever control of the window the window
// system sends them to: the combo's own list hid itself at the shortcut check
// without claiming it, so the window's Esc (a dialog's Beenden button) ran as well
// and closed the whole window.
class KlappeEsc : public QObject {
public:
    static constexpr const char* kName = "vcl_klappe_esc";
    explicit KlappeEsc(TComboBox* combo) : QObject(combo), combo_(combo) {
        setObjectName(QString::fromLatin1(kName));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        const QEvent::Type typ = e->type();
        if (typ != QEvent::ShortcutOverride && typ != QEvent::KeyPress) return false;
        if (!combo_->view()->isVisible()) {
            qApp->removeEventFilter(this);  // the list is up no more
            setObjectName(QString());
            deleteLater();
            return false;
        }
        if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cancel)) return false;
        e->accept();
        if (typ == QEvent::KeyPress) combo_->hidePopup();
        return true;
    }

private:
    TComboBox* combo_;
};

}  // namespace

void TComboBox::showPopup() {
    weitergereicht_ = 0;
    if (OnDropDown) OnDropDown(this);
    view()->installEventFilter(this);
    QComboBox::showPopup();
    if (view()->isVisible() && !findChild<QObject*>(QString::fromLatin1(KlappeEsc::kName), Qt::FindDirectChildrenOnly))
        new KlappeEsc(this);
}

namespace {

// Keys that work a dropped list: moving through it, closing it. Return picks the
// item marked, when one is.
bool KlapplistenTaste(const QKeyEvent& k, bool markiert) {
    switch (k.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Escape:
        case Qt::Key_F4:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return markiert;
        default:
            return false;
    }
}

}  // namespace

bool TComboBox::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type typ = e->type();
    if (watched != view() || (typ != QEvent::KeyPress && typ != QEvent::ShortcutOverride))
        return Component<QComboBox>::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (typ == QEvent::KeyPress && weitergereicht_ == k->key()) {
        // Closed and handed on by the key itself, not by its shortcut check: a list
        // closed before the key came would leave the key to the window's queue on
        // its way as well, and it would go twice.
        weitergereicht_ = 0;
        hidePopup();
        QKeyEvent taste(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
        // through the queue of the combo's own window (its shortcuts included); in a window
        // without one, to the combo, whose window sees what it leaves
        Eingabeschleuse* schleuse = Eingabeschleuse::von(window());
        if (schleuse && schleuse->parent() == window())
            schleuse->tasteAufnehmen(&taste);
        else
            QCoreApplication::sendEvent(this, &taste);
        return true;
    }
    const bool befehl = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool getippt = !befehl && !k->text().isEmpty() && k->text().at(0).isPrint();
    // An edit combo takes what is typed into its edit while its list is down, as
    // the familiar combo does; the list's own search would swallow the text.
    if (getippt && isEditable()) {
        if (typ == QEvent::ShortcutOverride) return Component<QComboBox>::eventFilter(watched, e);
        hidePopup();
        QKeyEvent taste(QEvent::KeyPress, k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(this, &taste);  // through OnKeyPress into the edit
        return true;
    }
    if (getippt || KlapplistenTaste(*k, view()->currentIndex().isValid()) || typ != QEvent::ShortcutOverride)
        return Component<QComboBox>::eventFilter(watched, e);
    // Any other key (Return with no item marked, a function key, a shortcut) is not
    // the list's: it closes and the key goes on as typed to the window, so a list
    // that dropped while the user typed on takes no key and changes no value.
    weitergereicht_ = k->key();
    e->accept();  // no shortcut here: the key comes to the list, which hands it on
    return true;
}

void TComboBox::keyPressEvent(QKeyEvent* e) {
    // Return takes a value completed inline and goes on, as with a typed one: the
    // edit would otherwise only take the completion and keep the key, so that
    // neither the form's default button nor the field's own Return saw it.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QLineEdit* edit = lineEdit();
    QCompleter* ergaenzung = edit ? edit->completer() : nullptr;
    const bool ergaenzt = ergaenzung && ergaenzung->completionMode() == QCompleter::InlineCompletion &&
                          edit->hasSelectedText() && edit->selectionEnd() == edit->text().size();
    if (enter && ergaenzt && !ergaenzung->currentCompletion().isEmpty()) edit->setText(ergaenzung->currentCompletion());
    Component<QComboBox>::keyPressEvent(e);
}

// ---- TListBox

TListBox::TListBox(QWidget* parent) : Component<QListWidget>(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

QStringList TListBox::Items() const {
    QStringList out;
    out.reserve(count());
    for (int i = 0; i < count(); ++i) out << item(i)->text();
    return out;
}

void TListBox::setItems(const QStringList& items) {
    clear();
    for (const QString& s : items) Add(s);
}

int TListBox::Add(const QString& text) {
    auto* it = new QListWidgetItem(text);
    if (auto* clb = qobject_cast<TCheckListBox*>(this)) clb->prepare(it);
    int at = count();
    if (sorted_) {
        at = 0;
        while (at < count() && item(at)->text().compare(text, Qt::CaseInsensitive) <= 0) ++at;
    }
    insertItem(at, it);
    return at;
}

void TListBox::Insert(int index, const QString& text) {
    auto* it = new QListWidgetItem(text);
    if (auto* clb = qobject_cast<TCheckListBox*>(this)) clb->prepare(it);
    insertItem(qBound(0, index, count()), it);
}

void TListBox::Delete(int index) {
    if (index >= 0 && index < count()) delete takeItem(index);
}

QString TListBox::Item(int i) const { return i >= 0 && i < count() ? item(i)->text() : QString(); }

void TListBox::setItem(int i, const QString& text) {
    if (i >= 0 && i < count()) item(i)->setText(text);
}

int TListBox::IndexOf(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == text) return i;
    return -1;
}

void TListBox::setItemIndex(int i) {
    if (i < 0 || i >= count()) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(i);
    }
}

bool TListBox::Selected(int i) const { return i >= 0 && i < count() && item(i)->isSelected(); }

void TListBox::setSelected(int i, bool on) {
    if (i >= 0 && i < count()) item(i)->setSelected(on);
}

void TListBox::setTopIndex(int i) {
    if (i >= 0 && i < count()) scrollToItem(item(i), QAbstractItemView::PositionAtTop);
}

void TListBox::setSorted(bool on) {
    sorted_ = on;
    if (!on || count() < 2) return;
    // re-add in order; check states and flags travel with the items
    QList<QListWidgetItem*> items;
    while (count() > 0) items << takeItem(0);
    std::stable_sort(items.begin(), items.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
        return a->text().compare(b->text(), Qt::CaseInsensitive) < 0;
    });
    for (QListWidgetItem* it : items) addItem(it);
}

// ---- TCheckListBox

TCheckListBox::TCheckListBox(QWidget* parent) : TListBox(parent) {
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        if (quiet_ || !OnClickCheck) return;
        setCurrentItem(it);
        OnClickCheck(this);
    });
}

void TCheckListBox::prepare(QListWidgetItem* item) {
    quiet_ = true;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    quiet_ = false;
}

bool TCheckListBox::Checked(int i) const { return i >= 0 && i < count() && item(i)->checkState() == Qt::Checked; }

void TCheckListBox::setChecked(int i, bool on) {
    if (i < 0 || i >= count()) return;
    quiet_ = true;
    item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    quiet_ = false;
}

bool TCheckListBox::Header(int i) const {
    return i >= 0 && i < count() && !(item(i)->flags() & Qt::ItemIsUserCheckable);
}

void TCheckListBox::setHeader(int i, bool on) {
    if (i < 0 || i >= count()) return;
    quiet_ = true;
    QListWidgetItem* it = item(i);
    QFont f = it->font();
    f.setBold(on);
    it->setFont(f);
    if (on) {
        it->setData(Qt::CheckStateRole, QVariant());
        it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
    } else {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    quiet_ = false;
}

// ---- TPanel, TGroupBox

TPanel::TPanel(QWidget* parent) : Component<QFrame>(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
}

void TPanel::setCaption(const QString& c) {
    caption_ = c;
    update();
}

void TPanel::setColor(int color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void TPanel::setFontColor(int color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    update();
}

void TPanel::setAlignment(Qt::Alignment a) {
    alignment_ = a;
    update();
}

void TPanel::paintEvent(QPaintEvent* e) {
    {
        QPainter p(this);
        p.fillRect(rect(), toQColor(Color()));
        if (!caption_.isEmpty()) {
            p.setPen(fontColor_ == clDefault ? palette().color(QPalette::WindowText) : toQColor(fontColor_));
            // a panel's caption names no key: database and table names keep their '&'
            p.drawText(rect().adjusted(4, 2, -4, -2), int(alignment_) | Qt::TextSingleLine, caption_);
        }
    }
    QFrame::paintEvent(e);
}

TGroupBox::TGroupBox(QWidget* parent) : Component<QGroupBox>(parent) {}

}  // namespace vcl
