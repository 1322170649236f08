#pragma once
// Standard controls: labels, buttons, edits, memos, check and radio boxes,
// combo, list and check-list boxes, panels and group boxes.
//
// Change events follow the familiar rules: an edit's or memo's OnChange fires on
// every change of its text, also when the program sets it; a check box's or
// radio button's OnClick fires whenever its state changes, also when the
// program sets Checked; a combo box's OnChange and a check list's OnClickCheck
// fire only on the user's action.

#include "platform/component.h"
#include "platform/components_graphics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace vcl {

// Caption text as shown: a single "&" marks the accelerator and is hidden, "&&" shows "&".
QString stripAccelerator(const QString& caption);

class TLabel : public Component<QLabel> {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // Whether '&' in the caption marks an access key ("&&" one '&'). Off by default: a
    // label shows its caption as given, so data in it ("Strom & Licht") keeps every '&';
    // a label whose fixed caption names its key turns it on.
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool on);
    // Text colour and background (clDefault: the style's); Transparent leaves the background unpainted.
    int FontColor() const { return fontColor_; }
    void setFontColor(int color);
    int Color() const { return color_; }
    void setColor(int color);
    bool Transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on);
    bool WordWrap() const { return wordWrap(); }
    void setWordWrap(bool on);
    // With WordWrap: the height follows the text at the label's width, so a
    // longer text or a bigger font is never cut at the top and bottom.
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void applyPalette();
    void hoeheAnpassen();
    bool autoSize_ = false;
    bool showAccelChar_ = false;
    QString caption_;
    int fontColor_ = clDefault;
    int color_ = clDefault;
};

class TButton : public Component<QPushButton> {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    // Non-zero: clicking it ends the modal form that holds it with this result.
    int ModalResult = 0;
    // Runs the click handler, as a click by the user would (also when disabled).
    void Click();
    // Picture from an image list (index -1 removes it).
    void setGlyph(TImageList* list, int index);
};

class TBitBtn : public TButton {
    Q_OBJECT
public:
    using TButton::TButton;
};

// A flat button that may stay down (Down) when AllowAllUp/GroupIndex use is wanted.
class TSpeedButton : public TButton {
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget* parent = nullptr);
    bool Down() const { return isChecked(); }
    void setDown(bool on);
};

class TEdit : public Component<QLineEdit> {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QString& t) { QLineEdit::setText(t); }
    // 0 means no limit.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int n);
    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool on) { QLineEdit::setReadOnly(on); }
    bool PasswordChar() const { return echoMode() == QLineEdit::Password; }
    void setPasswordChar(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    int Color() const { return color_; }
    void setColor(int color);
    int FontColor() const { return fontColor_; }
    void setFontColor(int color);
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const { return selectionLength(); }
    void setSelLength(int n);
    QString SelText() const { return selectedText(); }
    void SelectAll() { selectAll(); }
    void Clear() { clear(); }

    Handler OnChange;

private:
    void applyPalette();
    int maxLength_ = 0;
    int color_ = clDefault;
    int fontColor_ = clDefault;
};

class TMemo : public Component<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    QStringList Lines() const;
    void setLines(const QStringList& lines);
    // Lines holding the stored line-break bytes (143 line feed, 144 carriage
    // return): each shows them as line breaks inside its own line, and Lines()
    // and Text() give the lines back as given until the text is changed.
    void setLinesMitUmbruechen(const QStringList& lines);
    void AddLine(const QString& line);
    int LineCount() const;
    QString Text() const;
    void setText(const QString& t);
    void Clear();
    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool on) { QPlainTextEdit::setReadOnly(on); }
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void setWordWrap(bool on) { setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int n);

    Handler OnChange;

protected:
    void insertFromMimeData(const QMimeData* quelle) override;

private:
    // The whole text, its wrap mode chosen first: here Qt lays a text out before it
    // tells of it.
    void Setzen(const QString& t);
    std::optional<QStringList> gegeben_;  // setLinesMitUmbruechen's lines while the text is unchanged
    bool setzend_ = false;
};

class TCheckBox : public Component<QCheckBox> {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void setChecked(bool on) { QCheckBox::setChecked(on); }
    // Runs the click handler as a click would (without changing the state).
    void Click() {
        if (OnClick) OnClick(this);
    }
};

class TRadioButton : public Component<QRadioButton> {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void setChecked(bool on) { QRadioButton::setChecked(on); }
};

enum ComboStyle { csDropDown, csDropDownList };

class TComboBox : public Component<QComboBox> {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr, ComboStyle style = csDropDown);

    ComboStyle Style() const { return isEditable() ? csDropDown : csDropDownList; }
    void setStyle(ComboStyle s);

    QStringList Items() const;
    void setItems(const QStringList& items);
    int Add(const QString& item);
    void Insert(int index, const QString& item) { insertItem(index, item); }
    void Delete(int index) { removeItem(index); }
    void Clear() { clear(); }
    int ItemCount() const { return count(); }
    QString Item(int i) const { return itemText(i); }
    int IndexOf(const QString& item) const;  // exact, -1 when missing

    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int i);
    // Edit style: the edit's text. List style: setting selects the equal item (or none).
    QString Text() const { return currentText(); }
    void setText(const QString& t);
    // Items are kept sorted (case-insensitive) as they are added.
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);
    int DropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int n) { setMaxVisibleItems(n); }
    // 0 means no limit, as with TEdit.
    int MaxLength() const;
    void setMaxLength(int n);

    Handler OnChange;    // the user picked an item or typed
    Handler OnSelect;    // the user picked an item
    Handler OnDropDown;  // the list is about to open

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool sorted_ = false;
    int weitergereicht_ = 0;  // a key the dropped list passed on: its press on the list is dropped
};

class TListBox : public Component<QListWidget> {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    QStringList Items() const;
    void setItems(const QStringList& items);
    int Add(const QString& item);
    void Insert(int index, const QString& item);
    void Delete(int index);
    void Clear() { clear(); }
    int Count() const { return count(); }
    QString Item(int i) const;
    void setItem(int i, const QString& text);
    int IndexOf(const QString& item) const;  // exact, -1 when missing

    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int i);
    bool Selected(int i) const;
    void setSelected(int i, bool on);
    int SelCount() const { return int(selectedItems().size()); }
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void setTopIndex(int i);
    // Items are kept sorted (case-insensitive).
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);

private:
    bool sorted_ = false;
};

class TCheckListBox : public TListBox {
    Q_OBJECT
public:
    explicit TCheckListBox(QWidget* parent = nullptr);

    bool Checked(int i) const;
    void setChecked(int i, bool on);
    // A header item has no check box and is shown bold.
    bool Header(int i) const;
    void setHeader(int i, bool on);

    // The user ticked or unticked an item (ItemIndex is that item).
    Handler OnClickCheck;

private:
    friend class TListBox;
    void prepare(QListWidgetItem* item);
    bool quiet_ = false;
};

class TPanel : public Component<QFrame> {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    // Background; clDefault: clBtnFace.
    int Color() const { return color_ == clDefault ? clBtnFace : color_; }
    void setColor(int color);
    int FontColor() const { return fontColor_; }
    void setFontColor(int color);
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    int color_ = clDefault;
    int fontColor_ = clDefault;
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

class TGroupBox : public Component<QGroupBox> {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
};

}  // namespace vcl
