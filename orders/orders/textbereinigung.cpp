// The stored form of typed text in the order text and the pipe fields.

#include "orders/orders/textbereinigung.h"

#include <vector>

#include "orders/orders/auftragstext_stempel.h"
#include "platform/codec.h"
#include "platform/textherkunft.h"

namespace kortavel {

QString WertBereinigen(const QString& text, Bereinigung art) {
    // Only the stored form of a pipe field is made here: apostrophes and typed
    // backslash texts stay as written, the data layer escapes values.
    const bool alles = art == Bereinigung::Auftragstext;
    QString s = text;
    s.replace(QChar('|'), vcl::ansiChar(166));
    s.remove(QChar(8));
    if (alles) {
        s.replace(QChar('\\'), vcl::ansiChar(166));
        s.replace(QChar('\n'), vcl::ansiChar(143));
        s.replace(QChar('\r'), vcl::ansiChar(144));
        s.replace(vcl::ansiChar(133), QStringLiteral("..."));
    }
    return s;
}

QString TextAusRecord(const QString& wert) {
    QString t = wert;
    for (QChar& c : t) {
        if (c == vcl::ansiChar(166))
            c = u'|';
        else if (c == u'\\')
            c = vcl::ansiChar(166);
    }
    return t;
}

namespace {

bool IstCR(QChar c) { return c == QChar(0x90) || c == u'\r'; }
bool IstLF(QChar c) { return c == QChar(0x8F) || c == u'\n'; }
// characters the editors show as a line break of their own
bool EditorUmbruch(char16_t c) { return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1; }

// How the editors show a stored character: byte 166 as "\", a "|" as byte 166 (WertImRecord).
QChar Gezeigt(QChar c) {
    if (c == vcl::ansiChar(166)) return u'\\';
    if (c == u'|') return vcl::ansiChar(166);
    return c;
}

// The loaded text in the units the editors show, each with its stored form: a line
// break (CR LF, a CR or an LF alone, in bytes 144/143 or as they are) one '\n', each
// "&#N;" in a stamp's name the character it stands for, every other character
// itself. Unit k is stored as roh[rohGrenzen[k], rohGrenzen[k+1]) and shown at
// positions [stellen[k], stellen[k+1]) of the loaded text.
struct Einheiten {
    QString roh;
    QList<qsizetype> rohGrenzen{0}, stellen{0};

    QStringView rohVon(qsizetype einheit) const {
        return QStringView(roh).mid(rohGrenzen[einheit], rohGrenzen[einheit + 1] - rohGrenzen[einheit]);
    }
};

// The units of the stored text `gespeichert`; false when it is not what `geladen` shows.
bool EinheitenVon(const QString& gespeichert, const QString& geladen, Einheiten& e) {
    const QList<StempelZeichen> formen = StempelZeichenVon(gespeichert);
    qsizetype form = 0, g = 0;
    const auto zeigt = [&](QStringView was) { return QStringView(geladen).mid(g, was.size()) == was; };
    const QChar umbruch(u'\n');
    for (qsizetype i = 0; i < gespeichert.size();) {
        const QChar c = gespeichert[i];
        qsizetype roh = 1, breite = 1;
        if (form < formen.size() && formen[form].stelle.von == i) {
            const StempelZeichen& z = formen[form++];
            const bool bruch = z.zeichen.size() == 1 && EditorUmbruch(z.zeichen[0].unicode());
            roh = z.stelle.bis - i;
            breite = bruch ? 1 : z.zeichen.size();
            if (!zeigt(bruch ? QStringView(&umbruch, 1) : QStringView(z.zeichen))) return false;
        } else if (IstCR(c) || IstLF(c) || EditorUmbruch(c.unicode())) {
            if (IstCR(c) && i + 1 < gespeichert.size() && IstLF(gespeichert[i + 1])) roh = 2;
            if (!zeigt(QStringView(&umbruch, 1))) return false;
        } else if (c.isHighSurrogate() && i + 1 < gespeichert.size() && gespeichert[i + 1].isLowSurrogate()) {
            roh = breite = 2;
            if (!zeigt(QStringView(gespeichert).mid(i, 2))) return false;
        } else {
            const QChar z = Gezeigt(c);
            if (!zeigt(QStringView(&z, 1))) return false;
        }
        i += roh;
        g += breite;
        e.rohGrenzen << i;
        e.stellen << g;
    }
    e.roh = gespeichert;
    return g == geladen.size();
}

// The units of a loaded text without its stored form: the stored format's own marks
// ("|" and "\" as byte 166, a line break as bytes 144 143), character for character.
Einheiten EinheitenGezeigt(const QString& geladen) {
    Einheiten e;
    for (qsizetype i = 0; i < geladen.size();) {
        const QChar c = geladen[i];
        qsizetype breite = 1;
        if (c == u'\n') {
            e.roh += vcl::ansiChar(144);
            e.roh += vcl::ansiChar(143);
        } else if (c == u'|' || c == u'\\') {
            e.roh += vcl::ansiChar(166);
        } else {
            if (c.isHighSurrogate() && i + 1 < geladen.size() && geladen[i + 1].isLowSurrogate()) breite = 2;
            e.roh += QStringView(geladen).mid(i, breite);
        }
        i += breite;
        e.rohGrenzen << e.roh.size();
        e.stellen << i;
    }
    return e;
}

}  // namespace

QString TextGetipptBereinigen(const QString& text, const QList<int>& herkunft, const QString& geladen,
                              const QString& gespeichert, const std::function<QString(const QString&)>& namen) {
    Einheiten e;
    if (gespeichert.isNull() || !EinheitenVon(gespeichert, geladen, e)) e = EinheitenGezeigt(geladen);
    // the unit each loaded position belongs to
    std::vector<qsizetype> einheitVon(size_t(geladen.size()), -1);
    for (qsizetype k = 0; k + 1 < e.stellen.size(); ++k)
        for (qsizetype p = e.stellen[k]; p < e.stellen[k + 1]; ++p) einheitVon[size_t(p)] = k;

    // per character of the text: the loaded unit that begins there whole (a record that
    // does not fit the text counts as typed)
    const qsizetype anzahl = text.size();
    const bool passt = herkunft.size() == anzahl;
    std::vector<qsizetype> einheit(size_t(anzahl), -1);
    for (qsizetype j = 0; passt && j < anzahl;) {
        const int h = herkunft[j];
        const qsizetype k = h >= 0 && h < geladen.size() ? einheitVon[size_t(h)] : -1;
        qsizetype breite = 1;
        if (k >= 0 && e.stellen[k] == h) {
            breite = e.stellen[k + 1] - h;
            bool ganz = j + breite <= anzahl;
            for (qsizetype m = 0; ganz && m < breite; ++m)
                ganz = herkunft[j + m] == h + m && text[j + m] == geladen[h + m];
            if (ganz) einheit[size_t(j)] = k;
            else breite = 1;
        }
        j += breite;
    }
    // the characters standing in a stamp's name
    std::vector<bool> imNamen(size_t(anzahl), false);
    if (namen)
        for (const StempelStelle& s : StempelVon(text))
            for (qsizetype j = s.name.von; j < s.name.bis; ++j) imNamen[size_t(j)] = true;
    // how a character not loaded goes in: 0 cleaned, 1 cleaned and named
    const auto art = [&](qsizetype j) {
        return namen && (imNamen[size_t(j)] || (passt && herkunft[j] == vcl::TextHerkunft::kEigen)) ? 1 : 0;
    };

    QString neu;
    neu.reserve(text.size() + text.size() / 8);
    const auto anhaengen = [&neu](QStringView teil) {
        // a CR alone meeting an LF alone would read as one line break: the CR takes its own
        if (!teil.isEmpty() && !neu.isEmpty() && IstCR(neu.back()) && IstLF(teil.front()))
            neu += neu.back() == u'\r' ? QChar(u'\n') : QChar(0x8F);
        neu += teil;
    };
    for (qsizetype j = 0; j < anzahl;) {
        const qsizetype k = einheit[size_t(j)];
        if (k >= 0) {
            anhaengen(e.rohVon(k));
            j += e.stellen[k + 1] - e.stellen[k];
            continue;
        }
        const int a = art(j);
        qsizetype bis = j + 1;
        while (bis < anzahl && einheit[size_t(bis)] < 0 && art(bis) == a) ++bis;
        // a typed line break is stored as CR LF
        QString teil = text.mid(j, bis - j);
        teil.replace(u'\n', QStringLiteral("\r\n"));
        const QString getippt = WertBereinigen(teil);
        anhaengen(a == 1 ? namen(getippt) : getippt);
        j = bis;
    }
    return neu;
}

}  // namespace kortavel
