// File names, separated text and the plain files of the export core.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/db_protokoll.h"
#include "common/getrennte_werte.h"
#include "common/html_text.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/codec.h"
#include "platform/components.h"
#include "platform/gridzelle.h"
#include "platform/inifile.h"
#include "platform/parallel.h"
#include "platform/rtfwriter.h"
#include "platform/services.h"
#include "platform/textfile.h"

#include <stdexcept>

namespace common {

// Turns export rows into separated text, RTF, HTML bytes or readable records, and writes and reads
// the plain line files. The row converters follow the Werte argument, which says whether bars
// inside values were protected and have to be given back before output. ZeilenSchreiben and
// RtfSchreiben only supply a function that renders a range of lines; BloeckeSchreiben decides when
// and on which thread it runs. ZeilenLesen is the way back for the printer. The functions share no
// mutable state and work on their arguments alone.
QString ExportDatei(const QString& ordner, const QString& name) { return vcl::findFileCaseInsensitive(ordner, name); }

QString FremdeZeichenImGitter(const vcl::TStringGrid* gitter) {
    QString fremd;
    const vcl::StringGridModel* model = gitter->model();
    for (int r = 0; r < gitter->RowCount(); ++r)
        for (int c = 0; c < gitter->ColCount(); ++c) {
            const QByteArrayView zelle = model->cellBytes(c, r);
            // The characters found so far go in again with each wide cell, so the result covers
            // the whole grid and not just the last cell.
            if (vcl::ZelleBreit(zelle)) fremd = vcl::ansiFremdeZeichen(fremd + vcl::ZelleText(zelle));
        }
    return fremd;
}

namespace {

// Start of the file name within the path (after the last separator).
qsizetype NamensAnfang(const QString& pfad) {
    const qsizetype a = pfad.lastIndexOf(QLatin1Char('/'));
    const qsizetype b = pfad.lastIndexOf(QLatin1Char('\\'));
    // Without a separator both searches give -1, so the name starts at 0; both slash kinds count
    // because paths may mix them.
    return qMax(a, b) + 1;
}

// Position of the file name's extension dot, or -1.
qsizetype EndungsPunkt(const QString& pfad) {
    const qsizetype anfang = NamensAnfang(pfad);
    const qsizetype punkt = pfad.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name lies before the start of the name and does not count: "a.b/Export"
    // has its dot at 1 and its name at 4, giving -1. A dot that opens the name is no extension
    // either.
    return punkt > anfang ? punkt : -1;
}

}  // namespace

QString EndungErsetzen(const QString& pfad, const QString& endung) {
    const qsizetype punkt = EndungsPunkt(pfad);
    return (punkt < 0 ? pfad : pfad.left(punkt)) + endung;
}

bool HatEndung(const QString& pfad, const QString& endung) {
    const qsizetype punkt = EndungsPunkt(pfad);
    // The compared part includes the dot, so `endung` must bring its own: ".rtf" can match, "rtf"
    // cannot.
    return punkt >= 0 && QStringView(pfad).mid(punkt).compare(endung, Qt::CaseInsensitive) == 0;
}

// Missing, blank or non-numeric settings fall back one by one: "|Verdana|x|" becomes
// "|Verdana|2|Small Fonts|1|1|".
QString HtmlDatenNormal(const QString& htmlDaten) {
    const QString vorgabe[5] = {QStringLiteral("Arial"), QStringLiteral("2"), QStringLiteral("Small Fonts"),
                                QStringLiteral("1"), QStringLiteral("1")};
    const bool zahl[5] = {false, true, false, true, true};
    QString out = QStringLiteral("|");
    for (int i = 0; i < 5; ++i) {
        QString f = ausgabe::PipeFeldSicht(htmlDaten, i + 1).trimmed().toString();
        bool ok = !f.isEmpty();
        // The conversion only tests that the field is a number; its text is kept as typed and no
        // range is checked.
        if (ok && zahl[i]) f.toInt(&ok);
        out += (ok ? f : vorgabe[i]) + QLatin1Char('|');
    }
    return out;
}

QString ZeileGetrennt(const QString& zeile, QChar trenner, Werte werte) {
    QStringView z(zeile);
    if (z.startsWith(QLatin1Char('|'))) z = z.mid(1);
    // Just one closing pipe goes, so an empty last field survives: "|a||" becomes "a|", which is
    // two fields.
    if (z.endsWith(QLatin1Char('|'))) z.chop(1);
    const bool geschuetzt = werte != Werte::Roh;
    // Carried values may not take this shortcut, since they need their own quoting and the NULL
    // mark. Protected values may take it only when no escape character has to be decoded.
    if (werte != Werte::Getragen && !z.contains(trenner) && !z.contains(QLatin1Char('"')) &&
        !z.contains(QLatin1Char('\r')) && !z.contains(QLatin1Char('\n')) &&
        !(geschuetzt && z.contains(QChar(kPipeFlucht)))) {
        // nothing to quote: the pipes become the separator
        QString out = z.toString();
        out.replace(QLatin1Char('|'), trenner);
        return out;
    }
    QString out, puffer;
    out.reserve(z.size() + 8);
    const QString trennText(trenner);
    // a row of carried values holds its fields between bars; one without (a grid's empty row) none
    const bool felder = werte == Werte::Getragen && zeile.count(QLatin1Char('|')) >= 2;
    qsizetype start = 0;
    while (true) {
        qsizetype ende = z.indexOf(QLatin1Char('|'), start);
        const QStringView roh = z.mid(start, ende < 0 ? -1 : ende - start);
        // a value's bars are given back here, where the quotes protect them
        const QStringView feld = geschuetzt ? PipeWertLesen(roh, puffer) : roh;
        // Takes the raw field and not the decoded one, because the NULL mark must still be
        // recognisable.
        if (felder) {
            // whole, as the import reads it back; NULL apart from the empty text
            out += WertGetrennt(roh, trennText);
        } else if (werte == Werte::Getragen) {
            out += WertGeschuetzt(feld.toString(), trennText);
        } else if (feld.contains(QLatin1Char('"')) || feld.contains(trenner) || feld.contains(QLatin1Char('\r')) ||
                   feld.contains(QLatin1Char('\n'))) {
            QString f = feld.toString();
            // Quotation marks are doubled inside the quotes: with a semicolon as separator, a"b;c
            // is written as "a""b;c".
            out += QLatin1Char('"') + f.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        } else {
            out += feld;
        }
        if (ende < 0) break;
        // The separator is added only when another pipe was found, so the last field has none
        // behind it.
        out += trenner;
        start = ende + 1;
    }
    return out;
}

namespace ausgabe {

namespace {

// The lines von..bis as Windows-1252 bytes, each ended by CRLF.
void AnsiZeilen(const QStringList& zeilen, qsizetype von, qsizetype bis, QByteArray& out) {
    for (qsizetype k = von; k < bis; ++k) {
        AnsiAnhaengen(out, zeilen.at(k));
        out += "\r\n";
    }
}

}  // namespace

void AnsiAnhaengen(QByteArray& out, QStringView text) { vcl::appendAnsi(out, text); }

// The exception carries the message to the catch block of the running operation, which shows it in
// a box, as DruckenKern does.
void Fehler(const QString& text) { throw std::runtime_error(text.toStdString()); }

// The lines are captured by reference and may be read by several threads at once, so the list must
// not change until the call returns. An empty list gives an empty file.
bool ZeilenSchreiben(const QString& pfad, const QStringList& zeilen, QString* fehler) {
    return BloeckeSchreiben(
        pfad, QByteArray(), zeilen.size(),
        [&zeilen](qsizetype von, qsizetype bis, QByteArray& out) { AnsiZeilen(zeilen, von, bis, out); }, QByteArray(),
        fehler);
}

bool ZeilenLesen(const QString& pfad, QStringList& zeilen) {
    QFile f(pfad);
    // On failure `zeilen` keeps its old content; an empty file instead clears it and returns true.
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString text = vcl::fromAnsi(f.readAll());
    zeilen.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            zeilen << text.mid(start, i - start);
            // CRLF counts as one break, a lone CR or LF as one each: "a\r\n\r\nb" gives "a", ""
            // and "b".
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    // Only an unfinished last line is added here, so a file that ends with a line break gets no
    // extra empty line.
    if (start < n) zeilen << text.mid(start);
    return true;
}

// Opens the RTF group that the closing brace in RtfSchreiben's footer ends.
QByteArray RtfAnfang() {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}" + kRtfNullFarben +
           "\r\n\\pard\\f0\\fs16 ";
}

QByteArray RtfZeile(const QString& zeile, Werte werte) {
    // Rows without carried values are made readable first and escaped as a whole afterwards.
    if (werte != Werte::Getragen) return vcl::RtfEscape(RecordLesbar(zeile, werte));
    const QList<QStringView> teile = QStringView(zeile).split(u'|');
    QByteArray out;
    out.reserve(zeile.size() + 16);
    QString puffer;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (i > 0) out += '|';
        // the text in front of the first bar and behind the last is no value
        if (i == 0 || i + 1 == teile.size())
            out += vcl::RtfEscape(teile[i].toString());
        else if (WertIstNull(teile[i]))
            out += kRtfNull;
        else
            out += vcl::RtfEscape(WertGeschuetzt(PipeWertLesen(teile[i], puffer).toString(), u"|"));
    }
    return out;
}

bool RtfSchreiben(const QString& pfad, const QStringList& zeilen, Werte werte, QString* fehler) {
    return BloeckeSchreiben(
        pfad, RtfAnfang(), zeilen.size(),
        [&zeilen, werte](qsizetype von, qsizetype bis, QByteArray& teil) {
            for (qsizetype k = von; k < bis; ++k) {
                // k counts over the whole export, not within the block, so the paragraph mark also
                // stands between the last line of one block and the first of the next. The footer
                // ends the last line.
                if (k > 0) teil += "\\par\r\n";
                teil += RtfZeile(zeilen.at(k), werte);
            }
        },
        "\\par\r\n}\r\n", fehler);
}

void HtmlAnsiAnhaengen(QByteArray& out, QStringView text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u < 0x80) {
            // ASCII passes unchanged, including "<" and "&", so markup characters in plain text
            // must be escaped before this call.
            out += char(u);
            continue;
        }
        const int b = vcl::ansiByte(c);
        // the five bytes the code page leaves open are no characters of a page
        if (b >= 0 && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) {
            out += char(b);
            continue;
        }
        // a character beyond U+FFFF is one entity, not its two halves; a lone half is no character
        char32_t punkt = u;
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate())
            punkt = QChar::surrogateToUcs4(c, text[++i]);
        else if (c.isSurrogate())
            punkt = 0xFFFD;
        out += HtmlZeichenReferenz(punkt).toLatin1();
    }
}

QString ZeileAblegen(QString z, Werte werte) {
    // A stored row must stay one line, because ZeilenLesen splits at CR and LF. The breaks become
    // 0x8F and 0x90, which Druckbar prints as blanks.
    if (werte != Werte::Getragen && (z.contains(QLatin1Char('\r')) || z.contains(QLatin1Char('\n')))) {
        z.replace(QLatin1Char('\r'), QChar(0x8F));
        z.replace(QLatin1Char('\n'), QChar(0x90));
    }
    // Trimming comes after the replacement, so a replaced break at the row's end survives, being
    // above 0x20; a carried row loses it.
    qsizetype a = 0, e = z.size();
    while (a < e && z.at(a).unicode() <= 0x20) ++a;
    while (e > a && z.at(e - 1).unicode() <= 0x20) --e;
    if (a == 0 && e == z.size()) return z;
    return z.mid(a, e - a);
}

QString RecordLesbar(const QString& record, Werte werte) {
    // Plain rows, and protected ones without an escape character, have nothing to decode and are
    // returned without splitting.
    if (werte == Werte::Roh || (werte == Werte::Geschuetzt && !record.contains(QChar(kPipeFlucht)))) return record;
    const QList<QStringView> teile = QStringView(record).split(u'|');
    QString out, puffer;
    out.reserve(record.size() + 8);
    for (qsizetype i = 0; i < teile.size(); ++i) {
        if (i > 0) out += u'|';
        // the text in front of the first bar and behind the last is no value
        if (i == 0 || i + 1 == teile.size())
            out += teile[i];
        else if (werte == Werte::Getragen)
            out += WertGetrennt(teile[i], u"|");
        else
            out += WertGeschuetzt(PipeWertLesen(teile[i], puffer).toString(), u"|");
    }
    return out;
}

// Field n lies between pipe n and the next one: for "|a|b|" and n = 2, pos ends at 3, the closing
// pipe is at 4, and the result is "b". A missing closing pipe gives an empty view. The view points
// into `record`, which must outlive it.
QStringView PipeFeldSicht(QStringView record, int n) {
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        pos = record.indexOf(QLatin1Char('|'), pos);
        if (pos < 0) return {};
        ++pos;
    }
    const qsizetype ende = record.indexOf(QLatin1Char('|'), pos);
    if (ende < 0) return {};
    return record.mid(pos, ende - pos);
}

// a few slices only: the export's slices are large and each holds its output in memory
constexpr int kTeileMindestens = 20000, kTeileHoechstens = 4;

void InTeilen(qsizetype anzahl, const std::function<void(int teil, qsizetype von, qsizetype bis)>& teil) {
    // The slice number comes last from ParallelBereiche but first for `teil`. The count is
    // narrowed to int and must fit.
    vcl::ParallelBereiche(
        int(anzahl), [&](int von, int bis, int nr) { teil(nr, von, bis); }, kTeileMindestens, kTeileHoechstens);
}

// Uses the same limits as InTeilen, so a caller can prepare one output per slice beforehand.
int TeilAnzahl(qsizetype anzahl) { return vcl::ParallelTeile(int(anzahl), kTeileMindestens, kTeileHoechstens); }

void FehlerBox(const QString& text, const QString& caption) { vcl::MsgBox(text, caption, vcl::mbOK); }

}  // namespace ausgabe
}  // namespace common
