// The HTML page of an export: a well-formed page in Windows-1252 with its
// charset declared, every value escaped, the rows as one table; a cell that
// is just a mail or web address is a link to it, a NULL a grey italic "(NULL)"
// of class "null", apart from any text.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/html_text.h"
#include "common/pipefeld.h"
#include "common/wertweg.h"

#include <QRegularExpression>

#include "platform/codec.h"
#include "platform/components.h"

namespace common::ausgabe {

namespace {

// A font name as it may stand in a style sheet: letters, digits, blanks, '-' and '_'.
QString Schrift(QStringView name) {
    QString out;
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')) out += c;
    return out.trimmed();
}

// The stored font setting may name several fonts ("Arial;Times New Roman"): a style sheet's font list of them.
QString SchriftListe(QStringView namen) {
    QStringList liste;
    for (const QStringView teil : namen.split(QRegularExpression(QStringLiteral("[;,]")))) {
        const QString name = Schrift(teil);
        if (!name.isEmpty()) liste << u'"' + name + u'"';
    }
    return liste.isEmpty() ? QStringLiteral("sans-serif") : liste.join(QStringLiteral(", "));
}

// Whether two marks of a line break are one break: CR and LF in either order. Stored
// order text holds 144 143, rows of the listing read mode and export files 143 144.
template <class T>
bool UmbruchPaar(T a, T b, T cr, T lf) {
    return (a == cr && b == lf) || (a == lf && b == cr);
}

// One cell's text: escaped; each line break becomes one <br>: the bytes 143 and 144 of
// stored rows, the characters themselves in carried values.
void Zelle(QByteArray& out, QStringView text, Werte werte) {
    const QString e = HtmlEscape(text.toString());
    const char16_t cr = werte == Werte::Getragen ? u'\r' : char16_t(0x8F);
    const char16_t lf = werte == Werte::Getragen ? u'\n' : char16_t(0x90);
    const qsizetype n = e.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = e.at(i).unicode();
        if (u != cr && u != lf) continue;
        HtmlAnsiAnhaengen(out, QStringView(e).mid(start, i - start));
        out += "<br>";
        if (i + 1 < n && UmbruchPaar(u, char16_t(e.at(i + 1).unicode()), cr, lf)) ++i;
        start = i + 1;
    }
    HtmlAnsiAnhaengen(out, QStringView(e).mid(start));
}

// A data cell that is just a mail or web address becomes a link to it (HtmlAdressZiel);
// false for any other text, which the caller writes as it is.
bool LinkZelle(QByteArray& out, QStringView text) {
    const QString t = text.toString();
    const QString ziel = HtmlAdressZiel(t);
    if (ziel.isEmpty()) return false;
    HtmlAnsiAnhaengen(out, HtmlLink(ziel, t));
    return true;
}

}  // namespace

namespace {

// The page around the table: head, title line and table start; and the footer.
struct HtmlRahmenTeile {
    QByteArray anfang, fuss;
};

HtmlRahmenTeile HtmlRahmen(const AusgabePolitik& p, const QString& titel, bool rahmen) {
    const QString daten = HtmlDatenNormal(p.htmlDaten);
    const QString seitenSchrift = SchriftListe(PipeFeldSicht(daten, 1));
    const QString tabSchrift = SchriftListe(PipeFeldSicht(daten, 3));
    const int tabGroesse = PipeFeldSicht(daten, 4).toInt();
    const int rand = PipeFeldSicht(daten, 5).toInt();

    // sizes below 6 pixels are unreadable: the browser's own size then
    QString stil = QStringLiteral("body { font-family: %1; }\r\n").arg(seitenSchrift);
    stil += QStringLiteral("table { font-family: %1;%2 color: black; }\r\n")
                .arg(tabSchrift, tabGroesse >= 6 ? QStringLiteral(" font-size: %1px;").arg(tabGroesse) : QString());
    // a cell shows its blanks and tabs as they stand, ends included, and does not wrap
    stil += QStringLiteral("td, th { text-align: left; white-space: pre; }\r\n"
                           "tr.kopf { background-color: #DDEEFF; color: darkblue; }\r\n"
                           "td.null { color: gray; }");
    const QString name = p.installation.isEmpty() ? p.programm : p.installation;

    HtmlRahmenTeile t;
    QByteArray& out = t.anfang;
    HtmlAnsiAnhaengen(out, HtmlKopf(name + QStringLiteral(" - ") + titel, QStringLiteral("windows-1252"), stil));
    out += "<p><b>";
    HtmlAnsiAnhaengen(out, HtmlEscape(titel));
    out += "</b>&#160;&#160;";
    if (p.stempel) HtmlAnsiAnhaengen(out, HtmlEscape(p.stempel(12, QString())));
    out += "</p>\r\n";
    out += "<table border=\"" + QByteArray::number(rahmen ? qMax(0, rand) : 0) +
           "\" cellpadding=\"1\" cellspacing=\"1\">\r\n";
    t.fuss = "</table>\r\n<br><br>\r\n<hr>\r\n<p>";
    HtmlAnsiAnhaengen(t.fuss, HtmlEscape(name + QStringLiteral("     V") + p.version));
    t.fuss += "</p>\r\n";
    HtmlAnsiAnhaengen(t.fuss, HtmlFuss());
    return t;
}

// One line of the page's rows as a table row. A grid's row (`gitter`) is a record when it
// holds a bar: its fields follow its first bar, as the grid shows them, and a text in
// front of that bar (an evaluation line's status index) is no field. Any other line is a
// record only when it starts with a bar; a line of text (a memo's) is one cell, whole,
// pipes and all.
void HtmlZeile(QByteArray& teil, QStringView z, bool titelZeile, int spalten, bool gitter, Werte werte) {
    const bool record = z.startsWith(QLatin1Char('|')) || (gitter && z.contains(QLatin1Char('|')));
    teil += titelZeile ? "<tr class=\"kopf\">" : "<tr>";
    const char* auf = titelZeile ? "<th>" : "<td>";
    const char* zu = titelZeile ? "</th>" : "</td>";
    QString puffer;
    for (int i = 1; i <= spalten; ++i) {
        QStringView feld = record ? PipeFeldSicht(z, i) : (i == 1 ? QStringView(z) : QStringView());
        // NULL is a cell of its own look, apart from any text (also "(NULL)")
        if (record && werte == Werte::Getragen && !titelZeile && WertIstNull(feld)) {
            teil += "<td class=\"null\"><i>";
            HtmlAnsiAnhaengen(teil, HtmlEscape(kNullAnzeige));
            teil += "</i></td>";
            continue;
        }
        // a record's values keep their blanks, tabs, no-break spaces and line breaks at both
        // ends, as the text files of the same rows do (the page shows them: white-space: pre);
        // a line of text is trimmed
        if (record && werte != Werte::Roh) feld = PipeWertLesen(feld, puffer);
        else if (!record) feld = feld.trimmed();
        teil += auf;
        if (feld.isEmpty())
            teil += "&#160;";
        else if (titelZeile || !LinkZelle(teil, feld))
            Zelle(teil, feld, werte);
        teil += zu;
    }
    teil += "</tr>\r\n";
}

// What a byte of a stored 8-bit row becomes in a cell, taken from the text way itself
// (HtmlEscape, HtmlAnsiAnhaengen), whether it is blank to QString::trimmed, and whether
// it is plain: written as it is, no mark of the page and no line break.
struct HtmlBytes {
    QByteArray zeichen[256];
    bool blank[256];
    bool schlicht[256];
    HtmlBytes() {
        for (int b = 0; b < 256; ++b) {
            const QChar c = vcl::ansiChar(uchar(b));
            HtmlAnsiAnhaengen(zeichen[b], HtmlEscape(QString(c)));
            blank[b] = c.isSpace();
            schlicht[b] = b < 0x80 ? b != '\r' && b != '\n' && !QByteArrayView("&<>\"'").contains(char(b))
                                   : b != 0x8F && b != 0x90 && zeichen[b] == QByteArray(1, char(b));
        }
    }
};

const HtmlBytes& HtmlByteTafel() {
    static const HtmlBytes tafel;
    return tafel;
}

// One cell of a stored 8-bit row, as Zelle writes its text: line-break bytes as <br>.
// Runs of plain bytes go in whole.
void ZelleRoh(QByteArray& out, QByteArrayView feld, const HtmlBytes& t) {
    const qsizetype n = feld.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype lauf = i;
        while (i < n && t.schlicht[uchar(feld[i])]) ++i;
        if (i > lauf) out.append(feld.data() + lauf, i - lauf);
        if (i == n) break;
        const uchar b = uchar(RohAbgelegt(feld[i]));
        if (b == 0x8F || b == 0x90) {
            out += "<br>";
            if (i + 1 < n && UmbruchPaar(b, uchar(RohAbgelegt(feld[i + 1])), uchar(0x8F), uchar(0x90))) ++i;
        } else {
            out += t.zeichen[b];
        }
    }
}

// Whether a stored 8-bit cell may be a mail or web address, to be looked at as text.
bool RohLinkMoeglich(QByteArrayView feld) {
    feld = feld.trimmed();
    if (feld.size() < 4) return false;
    const char c = char(feld[0] | 0x20);
    return ((c == 'h' || c == 'w') && feld.size() > 4) || feld.contains('@');
}

// A stored 8-bit cell as text, its line breaks as the export file holds them.
QString RohText(QByteArrayView feld) {
    QString text;
    text.reserve(feld.size());
    for (const char b : feld) text += vcl::ansiChar(uchar(RohAbgelegt(b)));
    return text;
}

// A grid's 8-bit row as a table row: the same bytes HtmlZeile gives for the row as it
// stands in the export file (ZeileAblegen).
void HtmlZeileRoh(QByteArray& teil, QByteArrayView z, int spalten, const HtmlBytes& t) {
    auto getrimmt = [&t](QByteArrayView f) {
        qsizetype a = 0, e = f.size();
        while (a < e && t.blank[uchar(RohAbgelegt(f[a]))]) ++a;
        while (e > a && t.blank[uchar(RohAbgelegt(f[e - 1]))]) --e;
        return f.sliced(a, e - a);
    };
    z = RohGetrimmt(z);
    qsizetype pos = z.indexOf('|') + 1;  // after the field's opening bar
    const bool record = pos > 0;
    teil += "<tr>";
    bool weiter = record;
    for (int i = 1; i <= spalten; ++i) {
        QByteArrayView feld;
        if (weiter) {
            const qsizetype ende = z.indexOf('|', pos);
            if (ende < 0) {
                weiter = false;
            } else {
                feld = z.sliced(pos, ende - pos);  // a value whole, its ends too
                pos = ende + 1;
            }
        } else if (!record && i == 1) {
            feld = getrimmt(z);
        }
        teil += "<td>";
        if (feld.isEmpty())
            teil += "&#160;";
        else if (!RohLinkMoeglich(feld) || !LinkZelle(teil, RohText(feld)))
            ZelleRoh(teil, feld, t);
        teil += "</td>";
    }
    teil += "</tr>\r\n";
}

}  // namespace

bool HtmlSchreiben(const QString& pfad, const AusgabePolitik& p, const QString& titel, QStringList zeilen,
                   Werte werte, QString* fehler) {
    bool kopf = false, rahmen = false;
    int spalten = 1;
    if (!zeilen.isEmpty()) {
        const QString steuer = zeilen.first();
        kopf = steuer.contains(QStringLiteral("Kopfzeile: ja"));
        rahmen = steuer.contains(QStringLiteral("Rahmen: ja"));
        const qsizetype s = steuer.indexOf(QStringLiteral("Spalten: "));
        if (s >= 0) {
            bool ok = false;
            spalten = QStringView(steuer).mid(s + 9, 4).trimmed().toInt(&ok);
            if (!ok || spalten < 1) spalten = 1;
            zeilen.removeFirst();
        }
    }
    const HtmlRahmenTeile r = HtmlRahmen(p, titel, rahmen);
    // a header row comes with a grid's rows only
    const bool gitter = kopf;
    auto zeilenBlock = [&](qsizetype von, qsizetype bis, QByteArray& teil) {
        qsizetype groesse = 0;
        for (qsizetype k = von; k < bis; ++k) groesse += zeilen.at(k).size() + spalten * 10 + 16;
        teil.reserve(teil.size() + groesse);
        for (qsizetype k = von; k < bis; ++k) HtmlZeile(teil, zeilen.at(k), k == 0 && kopf, spalten, gitter, werte);
    };
    return BloeckeSchreiben(pfad, r.anfang, zeilen.size(), zeilenBlock, r.fuss, fehler);
}

bool HtmlAusGitter(const QString& pfad, const AusgabePolitik& p, const QString& titel, const QString& kopf,
                   int spalten, const vcl::StringGridModel& daten, const std::vector<int>& zeilen, bool getragen,
                   QString* fehler) {
    const Werte werte = getragen ? Werte::Getragen : Werte::Roh;
    const HtmlRahmenTeile r = HtmlRahmen(p, titel, true);
    QByteArray anfang = r.anfang;
    HtmlZeile(anfang, kopf, true, spalten, true, werte);  // the header as the collected lines hold it
    const HtmlBytes& t = HtmlByteTafel();
    auto zeilenBlock = [&](qsizetype von, qsizetype bis, QByteArray& teil) {
        for (qsizetype i = von; i < bis; ++i) {
            const QByteArrayView roh = daten.cellBytes(0, zeilen[size_t(i)]);
            if (vcl::ZelleBreit(roh) || (getragen && !GetragenSchlicht(roh))) {
                HtmlZeile(teil, ZeileAblegen(vcl::ZelleText(roh), werte), false, spalten, true, werte);
                continue;
            }
            // room for the row; the grown buffer is kept from block to block
            if (teil.capacity() - teil.size() < 8 * roh.size() + spalten * 20 + 16)
                teil.reserve(2 * (teil.size() + 8 * roh.size() + spalten * 20 + 16));
            HtmlZeileRoh(teil, roh, spalten, t);
        }
    };
    return BloeckeSchreiben(pfad, anfang, qsizetype(zeilen.size()), zeilenBlock, r.fuss, fehler);
}

}  // namespace common::ausgabe
