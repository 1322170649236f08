#include "platform/rtf_vorlage.h"

#include "platform/codec.h"
#include "platform/rtfwriter.h"

#include <QList>

#include <algorithm>
#include <QSet>

namespace vcl {

namespace {

// One character the document shows and the bytes [von, bis) it came from.
struct Zeichen {
    QChar ch;
    int von = 0;
    int bis = 0;
    bool nachWort = false;  // right behind a control word that ended without a blank
    bool kopf = false;      // inside a header or footer
    int uc = 1;             // the fallback characters each \uN takes here (\ucN)
};

bool istBuchstabe(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool istZiffer(char c) { return c >= '0' && c <= '9'; }

int hexWert(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Groups whose content a reader does not show.
const QSet<QByteArray>& versteckteZiele() {
    static const QSet<QByteArray> ziele{
        "fonttbl",   "colortbl",  "stylesheet",        "info",          "pict",      "object",   "objdata",
        "listtable", "listoverridetable", "rsidtbl",   "generator",     "themedata", "datastore", "latentstyles",
        "xmlnstbl",  "filetbl",   "revtbl",            "colorschememapping", "fldinst", "bkmkstart", "bkmkend",
        "nonshppict", "shpinst",  "pntext",            "pntxta",        "pntxtb",    "mmathPr",  "defchp",
        "defpap",    "pgdsctbl",  "userprops",         "docvar",        "template",  "fchars",   "lchars"};
    return ziele;
}

bool istKopfZiel(const QByteArray& w) {
    return w.startsWith("header") || w.startsWith("footer");
}

// Characters that control words stand for.
std::optional<QChar> wortZeichen(const QByteArray& w) {
    if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row") return QChar(u'\n');
    if (w == "tab" || w == "cell") return QChar(u'\t');
    if (w == "emdash") return QChar(0x2014);
    if (w == "endash") return QChar(0x2013);
    if (w == "lquote") return QChar(0x2018);
    if (w == "rquote") return QChar(0x2019);
    if (w == "ldblquote") return QChar(0x201C);
    if (w == "rdblquote") return QChar(0x201D);
    if (w == "bullet") return QChar(0x2022);
    return std::nullopt;
}

// Reads the RTF bytes into the characters it shows.
QList<Zeichen> rtfLesen(const QByteArray& b) {
    struct Zustand {
        bool versteckt = false;
        bool kopf = false;
        int uc = 1;
    };
    QList<Zeichen> out;
    QList<Zustand> stapel;
    Zustand z;
    bool gruppeAnfang = false;  // no token yet in the group just opened
    bool sternGruppe = false;   // "\*" opened this group
    bool nachWort = false;
    const int n = int(b.size());
    auto zeichen = [&](QChar ch, int von, int bis) {
        if (!z.versteckt) out.append({ch, von, bis, nachWort, z.kopf, z.uc});
    };
    // The bytes the \uN fallback takes: `anzahl` characters from `i`, not crossing a group.
    auto ersatzUeberspringen = [&](int i, int anzahl) {
        while (anzahl > 0 && i < n) {
            const char c = b[i];
            if (c == '{' || c == '}') break;
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c == '\\') {
                if (i + 3 < n && b[i + 1] == '\'') {
                    i += 4;
                } else {
                    break;
                }
            } else {
                ++i;
            }
            --anzahl;
        }
        return i;
    };

    int i = 0;
    while (i < n) {
        const char c = b[i];
        if (c == '{') {
            stapel.append(z);
            gruppeAnfang = true;
            sternGruppe = false;
            nachWort = false;
            ++i;
            continue;
        }
        if (c == '}') {
            if (!stapel.isEmpty()) z = stapel.takeLast();
            gruppeAnfang = false;
            nachWort = false;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            // a line break is no text, but it ends a control word in front as a blank does:
            // what follows needs no blank of its own
            nachWort = false;
            ++i;
            continue;
        }
        if (c != '\\') {
            zeichen(ansiChar(uchar(c)), i, i + 1);
            gruppeAnfang = false;
            nachWort = false;
            ++i;
            continue;
        }
        // a backslash: control word or control symbol
        const int start = i;
        if (i + 1 >= n) break;
        const char d = b[i + 1];
        if (istBuchstabe(d)) {
            int j = i + 1;
            while (j < n && istBuchstabe(b[j])) ++j;
            const QByteArray wort = b.mid(i + 1, j - i - 1);
            int k = j;
            if (k < n && b[k] == '-') ++k;
            while (k < n && istZiffer(b[k])) ++k;
            const bool hatWert = k > j && !(k == j + 1 && b[j] == '-');
            const int wert = hatWert ? b.mid(j, k - j).toInt() : 0;
            if (!hatWert) k = j;
            bool begrenzt = false;
            if (k < n && b[k] == ' ') {
                ++k;
                begrenzt = true;
            }
            i = k;
            const bool erstes = gruppeAnfang;
            gruppeAnfang = false;
            if (wort == "bin" && hatWert && wert > 0) {
                i = std::min(n, i + wert);
                nachWort = false;
                continue;
            }
            if (erstes && (sternGruppe || versteckteZiele().contains(wort))) z.versteckt = true;
            if (erstes && istKopfZiel(wort)) z.kopf = true;
            if (wort == "uc" && hatWert) z.uc = std::max(0, wert);
            if (wort == "u" && hatWert) {
                const int ende = ersatzUeberspringen(i, z.uc);
                zeichen(QChar(char16_t(wert < 0 ? wert + 65536 : wert)), start, ende);
                nachWort = ende == i && !begrenzt;
                i = ende;
                continue;
            }
            if (const auto ch = wortZeichen(wort)) {
                zeichen(*ch, start, i);
                nachWort = !begrenzt;
                continue;
            }
            nachWort = !begrenzt;
            continue;
        }
        // control symbols
        if (d == '\'' && i + 3 < n && hexWert(b[i + 2]) >= 0 && hexWert(b[i + 3]) >= 0) {
            zeichen(ansiChar(uchar(hexWert(b[i + 2]) * 16 + hexWert(b[i + 3]))), start, i + 4);
            i += 4;
        } else if (d == '*') {
            if (gruppeAnfang) sternGruppe = true;
            i += 2;
            nachWort = false;
            continue;  // the group still waits for its destination word
        } else if (d == '\\' || d == '{' || d == '}') {
            zeichen(QChar(QLatin1Char(d)), start, i + 2);
            i += 2;
        } else if (d == '~') {
            zeichen(QChar(0x00A0), start, i + 2);
            i += 2;
        } else if (d == '_') {
            zeichen(QChar(u'-'), start, i + 2);
            i += 2;
        } else if (d == '\r' || d == '\n') {
            zeichen(QChar(u'\n'), start, i + 2);
            i += 2;
        } else {
            i += 2;  // \- optional hyphen, \: index entries and the like show nothing
        }
        gruppeAnfang = false;
        nachWort = false;
    }
    return out;
}

bool istUtf8(const QByteArray& b) {
    if (b.startsWith("\xEF\xBB\xBF")) return true;
    bool hoch = false;
    for (char c : b)
        if (uchar(c) >= 0x80) {
            hoch = true;
            break;
        }
    if (!hoch) return false;
    // invalid sequences come back as U+FFFD and no longer give the same bytes
    return QString::fromUtf8(b).toUtf8() == b;
}

// Finds the placeholder that starts at index k of `text`: its code, or nothing.
template <typename Text>
std::optional<QString> platzhalterBei(const Text& text, qsizetype k, int codeLaenge) {
    const qsizetype ende = k + codeLaenge + 1;
    if (ende >= qsizetype(text.size())) return std::nullopt;
    if (text[k] != u'<' || text[ende] != u'>') return std::nullopt;
    QString code;
    code.reserve(codeLaenge);
    for (qsizetype j = k + 1; j < ende; ++j) code += text[j];
    return code;
}

struct ZeichenText {
    const QList<Zeichen>& z;
    qsizetype size() const { return z.size(); }
    QChar operator[](qsizetype i) const { return z[i].ch; }
};

QByteArray textErsetzen(const QByteArray& vorlage, int codeLaenge, const PlatzhalterWert& wert, int* anzahl) {
    const QString out = TextPlatzhalterErsetzen(TextVorlageLesen(vorlage), codeLaenge, wert, anzahl);
    if (!istUtf8(vorlage)) return toAnsi(out);
    return (vorlage.startsWith("\xEF\xBB\xBF") ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + out.toUtf8();
}

}  // namespace

bool TextVorlageUtf8(const QByteArray& vorlage) { return istUtf8(vorlage); }

QString TextVorlageLesen(const QByteArray& vorlage) {
    if (!istUtf8(vorlage)) return fromAnsi(vorlage);
    return utf8Text(vorlage.startsWith("\xEF\xBB\xBF") ? QByteArrayView(vorlage).sliced(3) : QByteArrayView(vorlage));
}

QString TextPlatzhalterErsetzen(const QString& text, int codeLaenge, const PlatzhalterWert& wert, int* anzahl) {
    QString out;
    out.reserve(text.size());
    int treffer = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            if (const auto code = platzhalterBei(text, i, codeLaenge)) {
                if (const auto w = wert(*code)) {
                    out += *w;
                    ++treffer;
                    i += codeLaenge + 2;
                    continue;
                }
            }
        }
        out += text[i];
        ++i;
    }
    if (anzahl) *anzahl = treffer;
    return out;
}

QString GefuellterText(const QByteArray& vorlage, const QByteArray& gefuellt) {
    if (!istUtf8(vorlage)) return fromAnsi(gefuellt);
    return utf8Text(gefuellt.startsWith("\xEF\xBB\xBF") ? QByteArrayView(gefuellt).sliced(3) : QByteArrayView(gefuellt));
}

bool IstRtf(const QByteArray& bytes) {
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t')) ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

QByteArray PlatzhalterErsetzen(const QByteArray& vorlage, bool rtf, int codeLaenge, const PlatzhalterWert& wert,
                               int* anzahl) {
    if (!rtf) return textErsetzen(vorlage, codeLaenge, wert, anzahl);

    const QList<Zeichen> zeichen = rtfLesen(vorlage);
    const ZeichenText text{zeichen};
    QByteArray out;
    out.reserve(vorlage.size() + vorlage.size() / 8);
    int kopiertBis = 0;  // bytes of the template up to here are in `out`
    int treffer = 0;
    // the bytes of one shown character give way to `ersatz`; a blank keeps a control word in front apart
    auto ersetzen = [&](const Zeichen& z, const QByteArray& ersatz) {
        out += vorlage.mid(kopiertBis, z.von - kopiertBis);
        if (z.nachWort) out += ' ';
        out += ersatz;
        kopiertBis = z.bis;
    };
    qsizetype k = 0;
    while (k < zeichen.size()) {
        if (zeichen[k].ch == u'<') {
            if (const auto code = platzhalterBei(text, k, codeLaenge)) {
                if (const auto w = wert(*code)) {
                    // each \uN of the value brings one '?' for readers without Unicode; where the
                    // template counts another number of them, the value says its own count
                    QByteArray esc = RtfEscape(*w);
                    if (zeichen[k].uc != 1 && esc.contains("\\u")) esc = "{\\uc1 " + esc + '}';
                    ersetzen(zeichen[k], esc);
                    for (qsizetype j = k + 1; j <= k + codeLaenge + 1; ++j) ersetzen(zeichen[j], QByteArray());
                    ++treffer;
                    k += codeLaenge + 2;
                    continue;
                }
            }
        }
        ++k;
    }
    out += vorlage.mid(kopiertBis);
    if (anzahl) *anzahl = treffer;
    return out;
}

QString RtfText(const QByteArray& rtf) {
    const QList<Zeichen> zeichen = rtfLesen(rtf);
    QString out;
    out.reserve(zeichen.size());
    for (const Zeichen& z : zeichen)
        if (!z.kopf) out += z.ch;
    return out;
}

}  // namespace vcl
