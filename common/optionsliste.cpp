/*
 * Holds an option file in memory as lines, each with its text, its raw bytes and its own line
 * break, and turns editor input into the text that field 9 stores. Laden splits the file and finds
 * the end marker; Aufbauen then builds the tree and refills field 9 through a callback, and
 * Speichern writes the lines back. Tree nodes and Suchen hand out line indexes, which are valid
 * until the next Laden replaces the lines. Lines from the end marker on are kept for writing but
 * take no part in the tree or in a search.
 */
#include "common/optionsliste.h"

#include <QFile>

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "platform/codec.h"
#include "platform/textfile.h"

namespace common {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

// Empty text, text with other characters such as "12a" and numbers too large for an int all give
// `standard`.
int Zahl(const QString& text, int standard) {
    bool ok = false;
    int n = text.trimmed().toInt(&ok);
    return ok ? n : standard;
}

}  // namespace

OptionsZeile OptionsZeile::Lesen(const QString& zeile) {
    // Quotes go before the fields are cut, so "12" in quotes reads as the number 12. The value
    // below is therefore taken from `zeile` and not from `z`.
    const QString z = QString(zeile).remove('"');
    OptionsZeile o;
    // The fallbacks keep a damaged line harmless: 998 lies outside 1 to 997, so IstOption is
    // false, and group 99 is not above 100, so the line does not become a heading.
    o.nummer = Zahl(FeldTrimmed(z, 1), kOptionKeineZahl);
    o.gruppe = Zahl(FeldTrimmed(z, 2), kGruppeKeineZahl);
    o.typ = Zahl(FeldTrimmed(z, 3), 0);
    o.titel = FeldTrimmed(z, 4);
    o.vorgabe = FeldTrimmed(z, 5);
    o.von = FeldTrimmed(z, 6);
    o.bis = FeldTrimmed(z, 7);
    o.info = FeldTrimmed(z, 8);
    // the value is the program's own copy of a setting: as typed, quotes and blanks at its ends kept
    o.wert = FeldRoh(zeile, 9);
    return o;
}

// 7 gives "007"; a number of more than three digits is not cut.
QString OptionsNummer(int nummer) { return QStringLiteral("%1").arg(nummer, 3, 10, QChar('0')); }

bool OptionsSchalter(const QString& text, bool standard, bool* ok) {
    const QString t = text.trimmed();
    bool zahl = false;
    // Read as long long, so that a number beyond the int range still counts as true.
    const long long n = t.toLongLong(&zahl);
    bool gelesen = true;
    bool wert = standard;
    if (zahl)
        wert = n != 0;
    else if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        wert = true;
    else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        wert = false;
    else
        gelesen = false;
    if (ok) *ok = gelesen;
    return wert;
}

QStringList OptionsZahlen(const OptionsZeile& zeile) {
    bool ok1 = false, ok2 = false;
    const int von = zeile.von.toInt(&ok1);
    const int bis = zeile.bis.toInt(&ok2);
    QStringList liste;
    if (!ok1 || !ok2) return liste;
    // The end is exclusive: from "1" to "4" gives 1, 2, 3. A start at or above the end gives an
    // empty list.
    for (long long i = von; i < bis; ++i) liste << QString::number(i);
    return liste;
}

QStringList OptionsAuswahl(const OptionsZeile& zeile) {
    QStringList liste;
    for (const QString& teil : zeile.von.split(',')) {
        // "a,b,,c" gives a and b. The parts are not trimmed, so a part of one blank is a choice
        // and does not end the list. An empty field splits into one empty part and gives no
        // choices.
        if (teil.isEmpty() || liste.size() >= kMaxAuswahl) break;
        liste << teil;
    }
    return liste;
}

QString OptionsAnzeige(const OptionsTypen& typen, const OptionsZeile& zeile) {
    // A type number missing from `typen` yields a default OptionsTyp, whose kind is FalscherTyp,
    // so its value is shown as it is.
    const OptionsArt art = typen.value(zeile.typ).art;
    if ((art == OptionsArt::Zahlen || art == OptionsArt::Auswahl) && zeile.wert.isEmpty()) return zeile.vorgabe;
    return zeile.wert;
}

bool OptionsWert(const OptionsTypen& typen, const OptionsZeile& zeile, const QString& eingabe, QString& wert) {
    // Cleared before `eingabe` is read, so the two must not be the same object. After a refusal
    // `wert` is empty, not the former value.
    wert.clear();
    switch (typen.value(zeile.typ).art) {
    case OptionsArt::Keine:
    case OptionsArt::FalscherTyp:
        return true;
    case OptionsArt::Schalter: {
        bool ok = false;
        const bool an = OptionsSchalter(eingabe, false, &ok);
        if (!ok) return false;
        wert = OptionsSchalterText(an);
        return true;
    }
    case OptionsArt::Zahlen:
        // Compared as text, not as a number: with a range from 1 to 10, " 7 " is accepted, but
        // "07" and "+7" are refused.
        if (!OptionsZahlen(zeile).contains(eingabe.trimmed())) return false;
        wert = eingabe.trimmed();
        return true;
    default:
        // one line, one field: a separator or line break would shift the fields after it
        if (eingabe.contains('|') || eingabe.contains('\r') || eingabe.contains('\n')) return false;
        wert = eingabe;
        return true;
    }
}

bool OptionsListe::Laden(const QString& pfad, QString* fehler) {
    QFile datei(pfad);
    if (!datei.exists() || !datei.open(QIODevice::ReadOnly)) {
        if (fehler) *fehler = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(pfad);
        return false;
    }
    QByteArray bytes = datei.readAll();
    const bool utf8 = bytes.startsWith(kBom);
    // Left in, the mark would become part of field 1 of the first line and spoil its number.
    // Speichern puts it back.
    if (utf8) bytes.remove(0, kBom.size());

    QList<Eintrag> zeilen;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype i = start;
        while (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') ++i;
        Eintrag e;
        e.roh = bytes.mid(start, i - start);
        qsizetype ende = i;
        // CR LF is one break of two bytes, a lone CR or LF one of a single byte. "A\r\nB" gives A
        // with "\r\n" and B with an empty ending; a break at the end of the file adds no further
        // line.
        if (ende < bytes.size()) ende += (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        e.ende = bytes.mid(i, ende - i);
        e.text = utf8 ? vcl::utf8Text(e.roh) : vcl::fromAnsi(e.roh);
        zeilen << e;
        start = ende;
    }

    // The members are replaced only here, after the file has been read and split. The old tree
    // goes too, since its line indexes belong to the old lines.
    m_zeilen = zeilen;
    m_utf8 = utf8;
    m_baum.clear();
    m_ende = -1;
    // The first line with number 999 counts; later ones are ordinary lines behind the end.
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (OptionsZeile::Lesen(m_zeilen[i].text).nummer == kOptionEnde) {
            m_ende = i;
            break;
        }
    return true;
}

bool OptionsListe::Aufbauen(const std::function<QString(int)>& wert, QString* fehler) {
    m_baum.clear();
    const int ende = m_ende < 0 ? int(m_zeilen.size()) : m_ende;
    for (int i = 0; i < ende; ++i) {
        const OptionsZeile o = OptionsZeile::Lesen(m_zeilen[i].text);
        if (o.IstUeberschrift()) {
            m_baum << OptionsKnoten{i, o.titel, {}};
            continue;
        }
        // Lines without a usable number are passed over, even before the first heading.
        if (!o.IstOption()) continue;
        // This can only happen at the first option met, so on failure the tree is empty and no
        // line has been refilled yet.
        if (m_baum.isEmpty()) {
            if (fehler)
                *fehler = QStringLiteral("Option %1 in Zeile %2 steht vor der ersten Überschrift.")
                              .arg(OptionsNummer(o.nummer))
                              .arg(i + 1);
            return false;
        }
        m_baum.last().optionen << i;
        // Without a callback every option gets an empty field 9.
        const QString neu = DateiPipe(kPipeErsetzen, 9, m_zeilen[i].text, wert ? wert(o.nummer) : QString());
        // Only a real difference marks the line, so Speichern can write the others from their raw
        // bytes.
        if (neu != m_zeilen[i].text) {
            m_zeilen[i].text = neu;
            m_zeilen[i].geaendert = true;
        }
    }
    return true;
}

bool OptionsListe::Speichern(const QString& pfad, QString* fehler) const {
    QByteArray bytes;
    if (m_utf8) bytes += kBom;
    for (const Eintrag& e : m_zeilen) {
        // Raw bytes avoid a decode and encode round trip, which might not restore every byte. A
        // changed line is encoded as the file was read, and its own line break follows in both
        // cases.
        if (!e.geaendert)
            bytes += e.roh;
        else
            bytes += m_utf8 ? e.text.toUtf8() : vcl::toAnsi(e.text);
        bytes += e.ende;
    }
    return vcl::WriteBytesAtomic(pfad, bytes, fehler);
}

QStringList OptionsListe::Zeilen() const {
    QStringList liste;
    for (const Eintrag& e : m_zeilen) liste << e.text;
    return liste;
}

int OptionsListe::Suchen(int nummer) const {
    const int ende = m_ende < 0 ? int(m_zeilen.size()) : m_ende;
    for (int i = 0; i < ende; ++i) {
        const OptionsZeile o = OptionsZeile::Lesen(m_zeilen[i].text);
        // A heading may carry the same number as an option and is skipped. Of two options with one
        // number the first is found.
        if (o.nummer == nummer && !o.IstUeberschrift()) return i;
    }
    return -1;
}

// Changes the line in memory only; the file follows with the next Speichern. Setting the value
// already there returns true but leaves the line unmarked.
bool OptionsListe::WertSetzen(int nummer, const QString& wert) {
    const int i = Suchen(nummer);
    if (i < 0) return false;
    Eintrag& e = m_zeilen[i];
    const QString neu = DateiPipe(kPipeErsetzen, 9, e.text, wert);
    if (neu != e.text) {
        e.text = neu;
        e.geaendert = true;
    }
    return true;
}

}  // namespace common
