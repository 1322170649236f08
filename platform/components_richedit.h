#pragma once
// The rich edit: coloured, styled paragraphs, used for every status log.

#include "platform/component.h"
#include "platform/components_graphics.h"

#include <QTextEdit>

namespace vcl {

// Font style bits.
enum FontStyle : int { fsRegular = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

class TRichEdit : public Component<QTextEdit> {
    Q_OBJECT
public:
    explicit TRichEdit(QWidget* parent = nullptr);

    QString Text() const;
    void setText(const QString& t);
    // One entry per paragraph; empty after Clear().
    QStringList Lines() const;
    void setLines(const QStringList& lines);
    int LineCount() const;
    void Clear();

    // Appends one paragraph at the end in the given colour (0x00BBGGRR), font
    // ("" keeps the default font), point size (0 keeps it) and style bits.
    void AppendParagraph(const QString& text, int color = clBlack, const QString& fontName = QString(), int size = 0,
                         int style = fsRegular);
    // Colour, font and style of the paragraph at index i (tests and exports).
    int ParagraphColor(int i) const;
    int ParagraphStyle(int i) const;
    QString ParagraphFont(int i) const;
    int ParagraphSize(int i) const;

    bool ReadOnly() const { return isReadOnly(); }
    void setReadOnly(bool on) { QTextEdit::setReadOnly(on); }
    bool WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
    void setWordWrap(bool on) { setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

    // Paragraph layout applied to new paragraphs: tab stops and indents in pixels.
    void setTabStops(const QList<int>& positions);
    void setFirstIndent(int px) { firstIndent_ = px; }
    void setLeftIndent(int px) { leftIndent_ = px; }

    // Selection in characters from the start of the text.
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int n);
    QString SelText() const;
    void setSelText(const QString& t);
    void SelectAll() { selectAll(); }
    // Format of the selection (or of what is typed next).
    void setSelColor(int color);

    // Shows the end of the text.
    void ScrollToEnd();

    // Saves the text with its fonts, colours and styles as an RTF file (atomically).
    bool SaveToFile(const QString& path, QString* error = nullptr) const;

    Handler OnChange;

private:
    QTextBlockFormat blockFormat() const;
    QTextCharFormat charFormatAt(int i) const;
    bool empty_ = true;
    QList<int> tabs_;
    int firstIndent_ = 0, leftIndent_ = 0;
};

}  // namespace vcl
