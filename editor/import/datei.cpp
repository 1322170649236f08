#include "editor/import/datei.h"

#include "platform/codec.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <array>

#include <sys/mman.h>

namespace pelsamo::import {

namespace {

// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
// Stops at the first byte that does not fit: a Windows-1252 file fails on its
// first umlaut instead of being decoded in full for nothing.
bool utf8Sauber(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int folge;
        uchar lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            folge = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folge = 2;
            if (b == 0xE0) lo = 0xA0;
            if (b == 0xED) hi = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            folge = 3;
            if (b == 0xF0) lo = 0x90;
            if (b == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (i + folge >= n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (int k = 2; k <= folge; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        i += folge + 1;
    }
    return true;
}

// Asks for huge pages behind a big buffer before it is first written: a
// file of many megabytes otherwise costs one page fault per 4 KiB.
void grosseSeiten(void* p, qsizetype bytes) {
#ifdef MADV_HUGEPAGE
    constexpr quintptr kSeite = 2u << 20;
    const quintptr a = (quintptr(p) + kSeite - 1) & ~(kSeite - 1);
    const quintptr e = (quintptr(p) + quintptr(bytes)) & ~(kSeite - 1);
    if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

// Windows-1252 bytes as vcl::fromAnsi decodes them, through a table: a file
// of many megabytes is decoded in one tight pass.
QString ansiText(const QByteArray& bytes) {
    static const auto tafel = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) t[b] = vcl::ansiChar(uchar(b)).unicode();
        return t;
    }();
    QString out(bytes.size(), Qt::Uninitialized);
    grosseSeiten(out.data(), out.size() * 2);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* s = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) d[i] = tafel[s[i]];
    return out;
}

}  // namespace

TextDatei TextLesen(const QString& pfad) {
    TextDatei d;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return d;
    QByteArray bytes;
    const qint64 groesse = f.size();
    if (groesse > (1 << 24)) {
        bytes = QByteArray(groesse, Qt::Uninitialized);
        grosseSeiten(bytes.data(), bytes.size());
        const qint64 gelesen = f.read(bytes.data(), groesse);
        bytes.truncate(qMax<qint64>(gelesen, 0));
        bytes += f.readAll();  // grown meanwhile
    } else {
        bytes = f.readAll();
    }
    d.ok = true;
    // the same choice as vcl::fromAnsiOrUtf8, without decoding a file twice
    if (bytes.startsWith("\xEF\xBB\xBF"))
        d.text = vcl::fromAnsiOrUtf8(bytes);
    else if (utf8Sauber(bytes))
        d.text = QString::fromUtf8(bytes);
    else
        d.text = ansiText(bytes);
    // the codec says UTF-8 by dropping the BOM or by decoding multibyte sequences:
    // either way the text is shorter than the bytes
    d.utf8 = d.text.size() != bytes.size();
    return d;
}

QStringList Zeilen(const QString& text) {
    QStringList z;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != '\r' && c != '\n') continue;
        z << text.mid(start, i - start);
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) z << text.mid(start);
    return z;
}

QList<Satz> SaetzeLesen(const QString& text, QChar trenn) {
    QList<Satz> saetze;
    SatzLeser leser(text, trenn);
    Satz s;
    while (leser.Naechster(s)) saetze << s;
    return saetze;
}

bool SatzLeser::Naechster(Satz& s) {
    const QString& text = text_;
    const QChar trenn = trenn_;
    const qsizetype n = text.size();
    qsizetype& i = i_;
    int& zeile = zeile_;
    if (i >= n) return false;
    s = Satz();
    {
        s.zeile = zeile;
        QString feld;
        bool ende = false;
        bool imFeld = false;  // something has been read for the current record
        while (!ende) {
            // one field
            feld.clear();
            // blanks in front of an opening quote do not count
            qsizetype q = i;
            while (q < n && text[q] == ' ') ++q;
            if (q < n && text[q] == '"') i = q;
            if (i < n && text[i] == '"') {
                ++i;
                bool zu = false;
                while (i < n) {
                    const QChar c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            feld += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        zu = true;
                        break;
                    }
                    if (c == '\n' || (c == '\r' && !(i + 1 < n && text[i + 1] == '\n'))) ++zeile;
                    feld += c;
                    ++i;
                }
                if (!zu) s.offen = true;
                // text behind the closing quote up to the separator belongs to the field, blanks alone do not
                const qsizetype a = i;
                while (i < n && text[i] != trenn && text[i] != '\r' && text[i] != '\n') ++i;
                const QString rest = text.mid(a, i - a);
                if (!rest.trimmed().isEmpty()) feld += rest;
                imFeld = true;
            } else {
                const qsizetype a = i;
                while (i < n && text[i] != trenn && text[i] != '\r' && text[i] != '\n') ++i;
                feld = text.mid(a, i - a).trimmed();
                if (i > a) imFeld = true;
            }
            s.felder << feld;
            if (i < n && text[i] == trenn) {
                ++i;
                imFeld = true;
                continue;
            }
            // end of line or of text
            if (i < n && text[i] == '\r') ++i;
            if (i < n && text[i] == '\n') ++i;
            ++zeile;
            ende = true;
        }
        s.leer = !imFeld;
        if (trenn == '|' && s.felder.size() >= 2) {
            if (s.felder.first().isEmpty()) s.felder.removeFirst();
            if (s.felder.size() >= 2 && s.felder.last().isEmpty()) s.felder.removeLast();
        }
    }
    return true;
}

QChar TrennzeichenErkennen(const QString& ersteZeile) {
    for (const QChar c : {QChar('\t'), QChar('|'), QChar(';'), QChar(',')})
        if (ersteZeile.contains(c)) return c;
    return QChar();
}

QString SpaltenName(const QString& titel) {
    static const QList<QPair<QString, QString>> tafel = {
        {" ", "_"},  {"ö", "oe"}, {"ä", "ae"}, {"ü", "ue"}, {"Ö", "OE"}, {"Ä", "AE"},
        {"Ü", "UE"}, {"ß", "ss"}, {"`", ""},   {"´", ""},   {"/", ""},
    };
    QString s = titel.trimmed();
    for (const auto& [alt, neu] : tafel) s.replace(alt, neu);
    return s.trimmed();
}

QStringList SpaltenNamen(const QStringList& titel, int n) {
    QStringList namen;
    for (int k = 1; k <= n; ++k) {
        const QString name = k <= titel.size() ? SpaltenName(titel[k - 1]) : QString();
        namen << (name.isEmpty() ? "Feld_" + QString::number(k) : name);
    }
    return namen;
}

QString DoppelterName(const QStringList& namen) {
    QSet<QString> gesehen;
    for (const QString& n : namen) {
        const QString k = n.toLower();
        if (gesehen.contains(k)) return n;
        gesehen.insert(k);
    }
    return QString();
}

}  // namespace pelsamo::import
