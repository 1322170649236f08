// The HTML page of an export: a well-formed page in Windows-1252 with its
// charset declared, every value escaped, the rows as one table.

#include "common/ausgabe.h"
#include "common/ausgabe_intern.h"
#include "common/html_text.h"

namespace common::ausgabe {

namespace {

// A font name as it may stand in a style sheet: letters, digits, blanks, '-' and '_'.
QString Schrift(QStringView name) {
    QString out;
    for (const QChar c : name)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')) out += c;
    return out.trimmed();
}

// One cell's text: escaped; the line-break bytes of stored rows (143 CR, 144 LF) become <br>.
void Zelle(QByteArray& out, QStringView text) {
    const QString e = HtmlEscape(text.toString());
    const qsizetype n = e.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = e.at(i).unicode();
        if (u != 0x8F && u != 0x90) continue;
        HtmlAnsiAnhaengen(out, QStringView(e).mid(start, i - start));
        out += "<br>";
        if (u == 0x8F && i + 1 < n && e.at(i + 1).unicode() == 0x90) ++i;
        start = i + 1;
    }
    HtmlAnsiAnhaengen(out, QStringView(e).mid(start));
}

}  // namespace

bool HtmlSchreiben(const QString& pfad, const AusgabePolitik& p, const QString& titel, QStringList zeilen,
                   QString* fehler) {
    const QString daten = HtmlDatenNormal(p.htmlDaten);
    const QString seitenSchrift = Schrift(PipeFeldSicht(daten, 1));
    const QString tabSchrift = Schrift(PipeFeldSicht(daten, 3));
    const int tabGroesse = PipeFeldSicht(daten, 4).toInt();
    const int rand = PipeFeldSicht(daten, 5).toInt();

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

    // sizes below 6 pixels are unreadable: the browser's own size then
    QString stil = QStringLiteral("body { font-family: \"%1\"; }\r\n").arg(seitenSchrift);
    stil += QStringLiteral("table { font-family: \"%1\";%2 color: black; }\r\n")
                .arg(tabSchrift, tabGroesse >= 6 ? QStringLiteral(" font-size: %1px;").arg(tabGroesse) : QString());
    stil += QStringLiteral("td, th { text-align: left; white-space: nowrap; }\r\n"
                           "tr.kopf { background-color: #DDEEFF; color: darkblue; }");
    const QString name = p.installation.isEmpty() ? p.programm : p.installation;

    QByteArray out;
    HtmlAnsiAnhaengen(out, HtmlKopf(name + QStringLiteral(" - ") + titel, QStringLiteral("windows-1252"), stil));
    out += "<p><b>";
    HtmlAnsiAnhaengen(out, HtmlEscape(titel));
    out += "</b>&#160;&#160;";
    if (p.stempel) HtmlAnsiAnhaengen(out, HtmlEscape(p.stempel(12, QString())));
    out += "</p>\r\n";
    out += "<table border=\"" + QByteArray::number(rahmen ? qMax(0, rand) : 0) +
           "\" cellpadding=\"1\" cellspacing=\"1\">\r\n";
    auto zeilenBlock = [&](qsizetype von, qsizetype bis, QByteArray& teil) {
        qsizetype groesse = 0;
        for (qsizetype k = von; k < bis; ++k) groesse += zeilen.at(k).size() + spalten * 10 + 16;
        teil.reserve(teil.size() + groesse);
        for (qsizetype k = von; k < bis; ++k) {
            const QString& z = zeilen.at(k);
            // a line that is no pipe record (a memo's text) is one cell, whole, pipes and all
            const bool record = z.startsWith(QLatin1Char('|'));
            const bool titelZeile = k == 0 && kopf;
            teil += titelZeile ? "<tr class=\"kopf\">" : "<tr>";
            const char* auf = titelZeile ? "<th>" : "<td>";
            const char* zu = titelZeile ? "</th>" : "</td>";
            for (int i = 1; i <= spalten; ++i) {
                const QStringView feld =
                    record ? PipeFeldSicht(z, i).trimmed() : (i == 1 ? QStringView(z).trimmed() : QStringView());
                teil += auf;
                if (feld.isEmpty())
                    teil += "&#160;";
                else
                    Zelle(teil, feld);
                teil += zu;
            }
            teil += "</tr>\r\n";
        }
    };
    QByteArray fuss = "</table>\r\n<br><br>\r\n<hr>\r\n<p>";
    HtmlAnsiAnhaengen(fuss, HtmlEscape(name + QStringLiteral("     V") + p.version));
    fuss += "</p>\r\n";
    HtmlAnsiAnhaengen(fuss, HtmlFuss());
    return BloeckeSchreiben(pfad, out, zeilen.size(), zeilenBlock, fuss, fehler);
}

}  // namespace common::ausgabe
