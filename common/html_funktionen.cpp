/*
 * Turns program text into HTML, from one escaped value or a row of table cells up to a whole page
 * written to disk. HtmlFunktionenKern calls kern, which branches on the mode, and turns a
 * std::exception into a message box and an empty result. A line with markers is held as a list of
 * pieces: markeSchritt swaps a marker for its replacement, later searches pass over finished HTML,
 * and schreiben escapes what is still plain. Lines for the page go through Seite into the buffer
 * of the environment, so the order of the calls is their order on the page.
 */
#include "common/datei_zeigen.h"
#include "common/html_funktionen.h"

#include "common/dateipipe.h"
#include "common/html_text.h"
#include "common/vorlagen.h"
#include "platform/codec.h"
#include "platform/components_stdctrls.h"
#include "platform/services.h"
#include "platform/textfile.h"

#include <QRegularExpression>

#include <stdexcept>

namespace common {

namespace {

const QChar kAuf(0x00AB);  // «
const QChar kZu(0x00BB);   // »

// A line of the page in pieces: plain text (escaped when written) or finished HTML.
struct Stueck {
    bool html = false;
    QString text;
};
using Zeile = QList<Stueck>;

// Characters outside ASCII as references, so the page reads the same in any charset.
QString nurAscii(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            out += c;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // Two UTF-16 units make one character here, so U+1F600 becomes the single reference
            // &#128512; and the low half is skipped below.
            out += HtmlZeichenReferenz(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (c.isSurrogate()) {
            out += QStringLiteral("&#65533;");
        } else {
            out += HtmlZeichenReferenz(c.unicode());
        }
    }
    return out;
}

// Escapes a cell that may already hold references: "&" only where it starts none.
QString zelleSicher(const QString& text) {
    // The longest reference accepted here, such as &#1234567; or &#x10FFFF;, has 10 characters, so
    // the 12 cut out below are enough. The anchor ties the match to the ampersand at hand.
    static const QRegularExpression referenz(QStringLiteral("^&(#[0-9]{1,7}|#x[0-9A-Fa-f]{1,6}|amp|lt|gt|quot|#39);"));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '"': out += QLatin1String("&quot;"); break;
            case '\'': out += QLatin1String("&#39;"); break;
            case '&':
                // Of "A &amp; B & C" the first ampersand stays and the second becomes &amp;, so a
                // cell that was escaped before is not escaped twice.
                if (referenz.match(text.mid(i, 12)).hasMatch())
                    out += c;
                else
                    out += QLatin1String("&amp;");
                break;
            default: out += c;
        }
    }
    return nurAscii(out);
}

QString schreiben(const Zeile& z) {
    QString out;
    for (const Stueck& s : z) out += s.html ? s.text : HtmlText(s.text);
    return out;
}

// Writes to the memo and to the list, whichever of them is set, and reads back from the list
// first. It keeps a reference to the environment, which has to outlive it.
class Seite {
public:
    explicit Seite(const HtmlUmgebung& u) : u_(u) {}
    void leeren() {
        if (u_.seite) u_.seite->Clear();
        if (u_.seitenZeilen) u_.seitenZeilen->clear();
    }
    void anhaengen(const QString& zeile) {
        if (u_.seite) u_.seite->AddLine(zeile);
        if (u_.seitenZeilen) u_.seitenZeilen->append(zeile);
    }
    QStringList zeilen() const {
        if (u_.seitenZeilen) return *u_.seitenZeilen;
        if (u_.seite) return u_.seite->Lines();
        return {};
    }

private:
    const HtmlUmgebung& u_;
};

// Finds the first "«" + keyword ... "»" in the plain pieces; the piece index, the
// opening and the closing position.
bool markeFinden(const Zeile& z, const QString& oeffnung, int& stueck, qsizetype& von, qsizetype& bis) {
    for (int i = 0; i < z.size(); ++i) {
        // Finished HTML is skipped, so brackets or keywords inside a link already made are not
        // taken for a marker.
        if (z[i].html) continue;
        const qsizetype a = z[i].text.indexOf(oeffnung);
        if (a < 0) continue;
        const qsizetype e = z[i].text.indexOf(kZu, a + oeffnung.size());
        if (e < 0) return false;
        stueck = i;
        von = a;
        bis = e;
        return true;
    }
    return false;
}

// The marker's place: text before, a blank, the replacement, a blank, text after.
void einsetzen(Zeile& z, int i, qsizetype von, qsizetype bis, const Zeile& ersatz) {
    // Copied first, since z.remove below drops the piece it comes from. The text on either side
    // goes back in as plain pieces, so a later step can still find other markers there.
    const QString t = z[i].text;
    Zeile neu;
    neu.append({false, t.left(von) + u' '});
    neu.append(ersatz);
    neu.append({false, u' ' + t.mid(bis + 1)});
    z.remove(i);
    for (int k = 0; k < neu.size(); ++k) z.insert(i + k, neu[k]);
}

QString blankAlsProzent(const QString& v) {
    QString out = v;
    return out.replace(u' ', QStringLiteral("%20"));
}

// Web addresses as typed: one without any scheme is taken as an http address.
QString webAdresse(const QString& v) {
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QString t = v.trimmed();
    // A scheme of its own is kept, even one that HtmlLink refuses; such an address then appears as
    // text without a link.
    return schema.match(t).hasMatch() ? t : QStringLiteral("http://") + t;
}

// One marker step (modes 4 to 9) on a line in pieces; false when the line has no such marker.
bool markeSchritt(const HtmlUmgebung& u, Seite& seite, int modus, const QString& schluessel, Zeile& z,
                  const QString& ganzeZeile) {
    // One call replaces one marker, the first that matches. i, von and bis describe its place in z
    // as it is now and are void once einsetzen has run.
    int i = 0;
    qsizetype von = 0, bis = 0;
    if (modus == 6) {
        // user stamp: the first bracket pair of the line that is still text, and " - " in the line
        if (!ganzeZeile.contains(QStringLiteral(" - "))) return false;
        // The bare opening bracket matches whatever marker is still text, so in the page this step
        // has to come after the link steps, or it would colour a link marker and take it away from
        // them.
        if (!markeFinden(z, QString(kAuf), i, von, bis)) return false;
        const QString stempel = z[i].text.mid(von, bis - von + 1);
        einsetzen(z, i, von, bis, {{true, QStringLiteral("<span style=\"color:#FF0000\">") + HtmlText(stempel) +
                                              QStringLiteral("</span>")}});
        return true;
    }
    if (!markeFinden(z, kAuf + schluessel, i, von, bis)) return false;
    // The value lies between the keyword and the closing bracket. In «file=a.txt» von is 0, bis is
    // 11 and the keyword is 5 long, so it is mid(6, 5), "a.txt".
    const QString wert = z[i].text.mid(von + 1 + schluessel.size(), bis - von - 1 - schluessel.size());
    Zeile ersatz;
    switch (modus) {
        case 4:
            // The link text is lower-cased, the address keeps its case. HtmlLink escapes but
            // leaves letters outside ASCII alone, so nurAscii has to follow.
            ersatz.append(
                {true, nurAscii(HtmlLink(QStringLiteral("file:///") + blankAlsProzent(wert), wert.toLower()))});
            break;
        case 5:
            ersatz.append({true, nurAscii(HtmlLink(QStringLiteral("mailto:") + wert.trimmed(), wert))});
            break;
        case 7: ersatz.append({true, nurAscii(HtmlLink(webAdresse(wert), wert.toLower()))}); break;
        case 8: {
            // These lines enter the buffer at once, while the line itself goes back to the caller,
            // so in the page they stand above it.
            seite.anhaengen(QStringLiteral("<br />"));
            seite.anhaengen(QStringLiteral("Image: ") + HtmlText(wert.toLower()));
            const QString datei = wert.mid(wert.lastIndexOf(u'\\') + 1).toLower();
            // Both values go in with one arg call, so a "%2" inside the path is not taken for the
            // second placeholder.
            const QString bild = QStringLiteral("<img src=\"%1\" vspace=\"0\" hspace=\"0\" align=\"top\" border=\"0\" "
                                                "alt=\"%2\" />")
                                     .arg(HtmlText(QStringLiteral("file:///") + blankAlsProzent(wert)),
                                          HtmlText(datei));
            ersatz.append({true, bild});
            if (u.debug)
                vcl::MsgBox(QStringLiteral("HTML_Funktionen  Grafiklink: \r\r") + ganzeZeile +
                                QStringLiteral("\r\rz3: ") + bild,
                            QString());
            break;
        }
        case 9: {
            seite.anhaengen(QStringLiteral("<br />"));
            seite.anhaengen(HtmlText(QStringLiteral("Gerät: ") + wert.toLower()));
            ersatz.append({false, wert});
            if (u.debug)
                vcl::MsgBox(QStringLiteral("HTML_Funktionen  Gerätelink: \r\r") + ganzeZeile +
                                QStringLiteral("\r\rz3: ") + wert,
                            QString());
            QString hinweis;
            // A missing connection check counts as connected; a missing geraet gives the same note
            // as a device without a record.
            if (u.verbunden && !u.verbunden()) {
                hinweis = QStringLiteral("  [Status: kein Datenbank Connect]");
            } else {
                const std::optional<QString> record = u.geraet ? u.geraet(wert) : std::nullopt;
                if (!record) {
                    hinweis = QStringLiteral("  [Status: Keine Gerätedaten in DB enthalten]");
                } else {
                    seite.anhaengen(QStringLiteral("<table border=\"1\" cellpadding=\"1\" cellspacing=\"1\" "
                                                   "style=\"font-family:arial; font-size:9px; color:black\">"));
                    for (int j = 1; j <= 22; ++j) {
                        // Title and value are paired by position: row j takes field j of both
                        // records, and an empty one becomes a no-break space so the cell is not
                        // left empty.
                        QString titel = DateiPipe(kPipeLesen, j, u.feldTitel).trimmed();
                        QString w = DateiPipe(kPipeLesen, j, *record).trimmed();
                        seite.anhaengen(QStringLiteral("<tr>"));
                        seite.anhaengen(QStringLiteral("<td bgcolor=\"#EEFFEE\">") +
                                        (titel.isEmpty() ? QStringLiteral("&#160;") : HtmlText(titel)) +
                                        QStringLiteral("</td>"));
                        seite.anhaengen(QStringLiteral("<td bgcolor=\"#FFFFFF\">") +
                                        (w.isEmpty() ? QStringLiteral("&#160;") : HtmlText(w)) +
                                        QStringLiteral("</td>"));
                        seite.anhaengen(QStringLiteral("</tr>"));
                    }
                    seite.anhaengen(QStringLiteral("</table>"));
                }
            }
            if (!hinweis.isEmpty()) {
                // the note goes to the end of the line
                einsetzen(z, i, von, bis, ersatz);
                z.append({false, hinweis});
                // Returns here because the marker is already replaced; the einsetzen below would
                // work with positions that no longer fit.
                return true;
            }
            break;
        }
        default: return false;
    }
    einsetzen(z, i, von, bis, ersatz);
    return true;
}

// An unknown code repeats the alignment of the column before, or gives left in the first column.
// Codes 1, 3, 2 give right, right, center.
QString ausrichtung(int code, const QString& vorher) {
    switch (code) {
        case 0: return QStringLiteral("left");
        case 1: return QStringLiteral("right");
        case 2: return QStringLiteral("center");
        default: return vorher.isEmpty() ? QStringLiteral("left") : vorher;
    }
}

QString kern(const HtmlUmgebung& u, int modus, int anzahl, const QString& text, const QString& schluessel,
             const QString& ausrichtungen) {
    if (anzahl == 0) anzahl = 1;
    Seite seite(u);
    switch (modus) {
        case 1: return HtmlText(text);
        case 10: return UmlauteAlsBuchstaben(text);
        case 2: {
            QString wort;
            // The leading "|" is added where it is missing, so "a|b" and "|a|b" give the same
            // fields to the loop, which counts from 1.
            const QString zeile = text.startsWith(u'|') ? text : u'|' + text;
            const QString ausr = ausrichtungen.startsWith(u'|') ? ausrichtungen : u'|' + ausrichtungen;
            for (int i = 1; i <= anzahl; ++i) {
                QString zelle = DateiPipe(kPipeLesen, i, zeile).trimmed();
                zelle = zelle.isEmpty() ? QStringLiteral("&#160;") : zelleSicher(zelle);
                QString code = DateiPipe(kPipeLesen, i, ausr).trimmed();
                if (code.isEmpty()) code = QStringLiteral("0");
                bool ok = false;
                int c = code.toInt(&ok);
                if (!ok) c = 0;
                wort = ausrichtung(c, wort);
                seite.anhaengen(QStringLiteral("  <td align=\"") + wort + QStringLiteral("\" nowrap=\"nowrap\"> ") +
                                zelle + QStringLiteral(" </td>"));
            }
            return wort;
        }
        case 4: case 5: case 6: case 7: case 8: case 9: {
            QString t = text;
            // Angle brackets are turned into guillemets first, because markeFinden looks for
            // those; a marker typed with angle brackets is found this way.
            t.replace(u'<', kAuf).replace(u'>', kZu);
            Zeile z{{false, t}};
            markeSchritt(u, seite, modus, modus == 6 ? QStringLiteral(" - ") : schluessel, z, t);
            return schreiben(z);
        }
        case 3: case 30: {
            // Comes before leeren, so a refusal leaves the buffer as it was. With no check set the
            // page is built.
            if (u.rechtHtml && !u.rechtHtml()) return QString();
            vcl::ProcessMessages();
            seite.leeren();
            const QString kopf = HtmlKopf(QStringLiteral("Auftragstext"), QStringLiteral("windows-1252"),
                                          QStringLiteral("body { background-color: #FFFFFF; }"));
            for (const QString& k : kopf.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) seite.anhaengen(k);
            QString t = text;
            t.replace(u'<', kAuf).replace(u'>', kZu);
            t = t.trimmed();
            if (u.debug) vcl::MsgBox(QStringLiteral("Übergabe HTML_Funktion: ") + t, QString());
            // The pair \r\n comes first in the choice, so a Windows line end counts as one break
            // and not as two.
            static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
            const QStringList zeilen = t.split(umbruch);
            struct Schritt {
                int modus;
                const char* schluessel;
            };
            static const Schritt schritte[] = {{4, "file="}, {4, "jpeg="}, {8, "image="}, {9, "geraet="},
                                               {5, "mail="}, {7, "web="},  {6, " - "}};
            for (const QString& zeile : zeilen) {
                QString html;
                if (zeile.trimmed().isEmpty()) {
                    html = QStringLiteral(" ");
                } else {
                    Zeile z{{false, zeile}};
                    for (const Schritt& s : schritte)
                        markeSchritt(u, seite, s.modus, QString::fromUtf8(s.schluessel), z, zeile);
                    html = schreiben(z);
                }
                seite.anhaengen(QStringLiteral("<br />"));
                seite.anhaengen(html);
            }
            for (const QString& k : HtmlFuss().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) seite.anhaengen(k);
            const QString pfad = VorlagenDatei(u.tempPfad, QString::fromLatin1(kHtmlSeite));
            QString fehler;
            // The lines are ASCII by now, so toAnsi meets nothing it would have to replace. A
            // failed write is thrown and reaches the user through the message box in
            // HtmlFunktionenKern.
            if (!vcl::WriteBytesAtomic(pfad, vcl::toAnsi(seite.zeilen().join(QStringLiteral("\r\n")) +
                                                         QStringLiteral("\r\n")),
                                       &fehler))
                throw std::runtime_error((QStringLiteral("Die Seite kann nicht geschrieben werden: ") + pfad +
                                          QStringLiteral("\r\r") + fehler)
                                             .toStdString());
            if (modus == 3) AusgabeZeigen(pfad);
            return QString();
        }
        default: return text;
    }
}

}  // namespace

QString HtmlText(const QString& text) {
    QString t = text;
    // Done before the escaping, so HtmlEscape finds no angle bracket left. nurAscii comes after
    // it, or the ampersands of its references would be escaped again: "a<b & c" becomes "a&#171;b
    // &amp; c".
    t.replace(u'<', kAuf).replace(u'>', kZu);
    return nurAscii(HtmlEscape(t));
}

QString UmlauteAlsBuchstaben(const QString& text) {
    QString t = text;
    const std::pair<const char*, const char*> paare[] = {{"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"},
                                                         {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"}};
    for (const auto& [von, zu] : paare) t.replace(QString::fromUtf8(von), QString::fromLatin1(zu));
    return t;
}

QString HtmlFunktionenKern(const HtmlUmgebung& u, int modus, int anzahl, const QString& text,
                           const QString& schluessel, const QString& ausrichtungen) {
    try {
        return kern(u, modus, anzahl, text, schluessel, ausrichtungen);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromStdString(e.what()), QStringLiteral("FunktionAllgemein: HTML_Funktionen()"),
                    vcl::mbOK);
        // Modes 3 and 30 give an empty string on success too, so for them the message box alone
        // tells of a failure.
        return QString();
    }
}

}  // namespace common
