/*
 * Turns a QTextDocument into RTF bytes in one pass over its paragraphs, and escapes plain text for
 * insertion into RTF. The body is built first, because only while its runs are written do the
 * fonts and colours in use become known. The header and both tables are then made from those lists
 * and put in front of the body. The format last written is carried from run to run and across
 * paragraphs, so only changes produce control words. Body text, font names and escaped plain text
 * all go through the same escaping loop.
 */
#include "platform/rtfwriter.h"

#include "platform/codec.h"
#include "platform/components_richedit.h"
#include "platform/textfile.h"

#include <QTextBlock>
#include <QTextDocument>

namespace vcl {

namespace {

// Twips per pixel at the 96 dpi the layouts are made for.
constexpr double kTwipsPerPixel = 15.0;

void appendWord(QByteArray& out, const char* word, int value) {
    out += word;
    out += QByteArray::number(value);
}

// Both digits are written even for a small value, since \' takes exactly two: 0xE4 gives \'e4.
void appendHex(QByteArray& out, int byte) {
    static const char digits[] = "0123456789abcdef";
    out += "\\'";
    out += digits[(byte >> 4) & 0xF];
    out += digits[byte & 0xF];
}

// Printable ASCII but the three RTF marks stands for itself.
constexpr bool plainChar(char16_t u) { return u >= 0x20 && u < 0x7F && u != u'\\' && u != u'{' && u != u'}'; }

// Escapes text; `breaks` turns line breaks into \par (plain text), otherwise
// the only break is the line separator of a paragraph (\line).
void appendText(QByteArray& out, const QString& text, bool breaks) {
    const QChar* const q = text.constData();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // a run of plain characters is appended whole, not a byte at a time
        qsizetype runEnd = i;
        while (runEnd < n && plainChar(q[runEnd].unicode())) ++runEnd;
        if (runEnd > i) {
            const qsizetype start = out.size();
            out.resize(start + (runEnd - i));
            char* d = out.data() + start;
            for (; i < runEnd; ++i) *d++ = char(q[i].unicode());
            // The copy loop has moved i to the end of the run, so q[i] below is a character that
            // needs treatment, unless the text ended with the run.
            if (i == n) break;
        }
        const QChar ch = q[i];
        const char16_t u = ch.unicode();
        switch (u) {
            case u'\\': out += "\\\\"; continue;
            case u'{': out += "\\{"; continue;
            case u'}': out += "\\}"; continue;
            case u'\t': out += "\\tab "; continue;
            case 0x2028: out += "\\line "; continue;  // line break inside a paragraph
            default: break;
        }
        if (breaks && (u == u'\r' || u == u'\n' || u == 0x2029)) {
            // CR LF counts as one break: the LF is skipped here, so "a\r\nb" gives a single \par.
            if (u == u'\r' && i + 1 < n && q[i + 1] == u'\n') ++i;
            out += "\\par ";
            continue;
        }
        const int b = ansiByte(ch);
        if (b >= 0) {
            appendHex(out, b);
        } else {
            // UTF-16 unit as a signed 16-bit number; readers without Unicode show the '?'.
            appendWord(out, "\\u", int(qint16(u)));
            out += '?';
        }
    }
}

QString familyOf(const QTextCharFormat& f, const QString& fallback) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
    return fallback;
}

// The order of the tests decides for names that match several: "DejaVu Sans Mono" is \fmodern, and
// "MS Sans Serif" is \fswiss although it contains "serif".
const char* familyClass(const QString& name) {
    const QString n = name.toLower();
    if (n.contains(u"courier") || n.contains(u"mono") || n.contains(u"consolas") || n.contains(u"console"))
        return "\\fmodern";
    if (n.contains(u"arial") || n.contains(u"helvetica") || n.contains(u"sans") || n.contains(u"tahoma") ||
        n.contains(u"verdana"))
        return "\\fswiss";
    if (n.contains(u"times") || n.contains(u"serif") || n.contains(u"georgia")) return "\\froman";
    return "\\fnil";
}

// Character properties of one run; the initial values are RTF's defaults.
struct RunFormat {
    int font = 0;
    // RTF counts font sizes in half points, so 24 is 12 pt; a first run of that size needs no \fs.
    int halfPoints = 24;
    int colour = 0;  // 0: automatic
    bool bold = false, italic = false, underline = false, strike = false;
};

// Good for one run() per object: body_ and cur_ are not reset, and doc_ is a reference that must
// outlive the writer.
class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {
        const QFont def = doc.defaultFont();
        defaultFamily_ = def.family();
        // pointSizeF() is -1 for a font sized in pixels; 12 pt is taken then.
        defaultHalfPoints_ = def.pointSizeF() > 0 ? qRound(def.pointSizeF() * 2) : 24;
        // The default family must be the first entry, as the header's \deff0 and the initial cur_
        // both refer to font 0.
        fonts_ << defaultFamily_;
    }

    QByteArray run() {
        bool first = true;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            if (!first) body_ += "\\par\r\n";
            first = false;
            writeBlock(b);
        }
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031";
        out += fontTable();
        out += colourTable();
        out += "\r\n\\viewkind4\\uc1";
        out += body_;
        out += "\\par\r\n}\r\n";
        return out;
    }

private:
    void writeBlock(const QTextBlock& b) {
        // \pard resets the paragraph properties only. Character formatting runs on into the next
        // paragraph, which is why cur_ is kept between blocks.
        QByteArray ctl = "\\pard";
        paragraphWords(ctl, b.blockFormat());
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            // a picture's place (U+FFFC with an object format) carries no text; the character typed is text
            if (!frag.isValid() || frag.charFormat().objectType() != QTextFormat::NoObject) continue;
            formatWords(ctl, frag.charFormat());
            flush(ctl);
            appendText(body_, frag.text(), false);
            any = true;
        }
        // Also reached by a paragraph holding nothing but pictures; without the flush its \pard
        // and alignment would be lost.
        if (!any) {
            // An empty line keeps its own font and size (its height).
            formatWords(ctl, b.charFormat());
            flush(ctl);
        }
    }

    // Control words, then the blank that ends the last of them before text.
    void flush(QByteArray& ctl) {
        if (ctl.isEmpty()) return;
        body_ += ctl;
        // Without the blank, \b before the text "old" would be read as the word \bold. A reader
        // swallows just this one blank, so text that begins with a blank keeps its own.
        body_ += ' ';
        ctl.clear();
    }

    static void paragraphWords(QByteArray& ctl, const QTextBlockFormat& bf) {
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        // Left alignment writes nothing, being what \pard has restored.
        if (a & Qt::AlignJustify) ctl += "\\qj";
        else if (a & Qt::AlignHCenter) ctl += "\\qc";
        else if (a & (Qt::AlignRight)) ctl += "\\qr";
        const int left = qRound(bf.leftMargin() * kTwipsPerPixel);
        // A negative indent stays negative and makes a hanging first line: -20 pixels give
        // \fi-300.
        const int first = qRound(bf.textIndent() * kTwipsPerPixel);
        if (first) appendWord(ctl, "\\fi", first);
        if (left) appendWord(ctl, "\\li", left);
        for (const QTextOption::Tab& t : bf.tabPositions()) {
            // The kind of a tab stop has to precede its \tx; a left tab has no kind word.
            if (t.type == QTextOption::RightTab) ctl += "\\tqr";
            else if (t.type == QTextOption::CenterTab) ctl += "\\tqc";
            else if (t.type == QTextOption::DelimiterTab) ctl += "\\tqdec";
            appendWord(ctl, "\\tx", qRound(t.position * kTwipsPerPixel));
        }
    }

    // Appends only what differs from cur_, then makes the wanted format current. Runs that are
    // plain, bold and plain again thus add nothing, \b and \b0. A run without a foreground brush
    // wants colour 0, so after a coloured run it gets \cf0.
    void formatWords(QByteArray& ctl, const QTextCharFormat& f) {
        RunFormat want;
        want.font = fontIndex(familyOf(f, defaultFamily_));
        want.halfPoints = f.fontPointSize() > 0 ? qRound(f.fontPointSize() * 2) : defaultHalfPoints_;
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            want.colour = colourIndex(f.foreground().color());
        want.bold = f.fontWeight() >= QFont::DemiBold;
        want.italic = f.fontItalic();
        want.underline = f.fontUnderline();
        want.strike = f.fontStrikeOut();

        if (want.font != cur_.font) appendWord(ctl, "\\f", want.font);
        if (want.halfPoints != cur_.halfPoints) appendWord(ctl, "\\fs", want.halfPoints);
        if (want.colour != cur_.colour) appendWord(ctl, "\\cf", want.colour);
        if (want.bold != cur_.bold) ctl += want.bold ? "\\b" : "\\b0";
        if (want.italic != cur_.italic) ctl += want.italic ? "\\i" : "\\i0";
        if (want.underline != cur_.underline) ctl += want.underline ? "\\ul" : "\\ulnone";
        if (want.strike != cur_.strike) ctl += want.strike ? "\\strike" : "\\strike0";
        cur_ = want;
    }

    // The position in fonts_ is the number written after \f, so entries may only be appended,
    // never sorted or removed.
    int fontIndex(const QString& family) {
        qsizetype i = fonts_.indexOf(family);
        if (i < 0) {
            fonts_ << family;
            i = fonts_.size() - 1;
        }
        return int(i);
    }

    // Index into the colour table; entry 0 is "automatic".
    int colourIndex(const QColor& c) {
        // The alpha byte is masked off, so equal colours share one entry.
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        qsizetype i = colours_.indexOf(rgb);
        if (i < 0) {
            colours_ << rgb;
            i = colours_.size() - 1;
        }
        // List positions are shifted by one to leave 0 free: the first colour stored is \cf1.
        return int(i) + 1;
    }

    // Must run after the blocks are written, or fonts met in them would be missing from the table.
    QByteArray fontTable() const {
        QByteArray t = "{\\fonttbl";
        for (int i = 0; i < fonts_.size(); ++i) {
            QString name = fonts_[i];
            name.remove(u';');  // ends the name in a table entry
            t += "{";
            appendWord(t, "\\f", i);
            t += familyClass(name);
            t += "\\fcharset0 ";
            appendText(t, name, false);
            t += ";}";
        }
        t += "}";
        return t;
    }

    QByteArray colourTable() const {
        // The lone semicolon is the empty entry 0, the automatic colour; the stored colours follow
        // from 1, red as \red255\green0\blue0;.
        QByteArray t = "{\\colortbl ;";
        for (QRgb c : colours_) {
            appendWord(t, "\\red", qRed(c));
            appendWord(t, "\\green", qGreen(c));
            appendWord(t, "\\blue", qBlue(c));
            t += ';';
        }
        t += "}";
        return t;
    }

    const QTextDocument& doc_;
    QString defaultFamily_;
    int defaultHalfPoints_ = 24;
    QStringList fonts_;
    QList<QRgb> colours_;
    RunFormat cur_;
    QByteArray body_;
};

}  // namespace

QByteArray RtfFromDocument(const QTextDocument& doc) { return Writer(doc).run(); }

QByteArray RtfEscape(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    appendText(out, text, true);
    return out;
}

bool SaveRichEditAsRtf(const TRichEdit* edit, const QString& path, QString* error) {
    if (!edit) {
        if (error) *error = QStringLiteral("Kein Textfeld zum Speichern.");
        return false;
    }
    // The RTF is complete in memory before the file is touched; a failure to write is reported
    // through the same error pointer.
    return WriteBytesAtomic(path, RtfFromDocument(*edit->document()), error);
}

}  // namespace vcl
