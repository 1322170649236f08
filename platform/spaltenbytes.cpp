#include "platform/spaltenbytes.h"

#include "platform/db.h"

#include <QHash>
#include <QSet>

#include <mutex>
#include <vector>

namespace vcl {

namespace {

char32_t CodeBei(const QString& s, qsizetype k, qsizetype ende) {
    if (s[k].isHighSurrogate() && k + 1 < ende && s[k + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[k], s[k + 1]);
    return s[k].unicode();
}

QByteArray SequenzBytes(quint32 key) {
    QByteArray b;
    for (int shift = 16; shift >= 0; shift -= 8)
        if (key >> shift || !b.isEmpty() || shift == 0) b += char(key >> shift);
    return b;
}

// Per character, the one sequence the table reads as it; characters read from
// several sequences have none. A lone byte read as '?' or U+FFFD (a lead byte
// alone, a byte without a character) is no form of these.
QHash<char32_t, QByteArray> FormenBilden(const TSQLConnection::CharTable& t) {
    QHash<char32_t, QByteArray> form;
    QSet<char32_t> mehrfach;
    const auto dazu = [&](char32_t c, const QByteArray& b) {
        if (mehrfach.contains(c)) return;
        if (form.contains(c)) {
            form.remove(c);
            mehrfach.insert(c);
            return;
        }
        form.insert(c, b);
    };
    for (int b = 0; b < 256; ++b) {
        const char16_t c = t.ch[b];
        if (b >= 0x80 && (c == u'?' || c == 0xFFFD)) continue;
        dazu(c, QByteArray(1, char(b)));
    }
    for (const auto& [key, c] : t.multi) dazu(c, SequenzBytes(key));
    return form;
}

// The same, made once per table (a bulk function asks for every key).
std::shared_ptr<const QHash<char32_t, QByteArray>> EindeutigeFormen(
    const std::shared_ptr<const TSQLConnection::CharTable>& t) {
    struct Gemacht {
        std::weak_ptr<const TSQLConnection::CharTable> tabelle;
        std::shared_ptr<const QHash<char32_t, QByteArray>> formen;
    };
    static std::mutex sperre;
    static std::vector<Gemacht> gemacht;
    const std::lock_guard<std::mutex> halten(sperre);
    std::erase_if(gemacht, [](const Gemacht& g) { return g.tabelle.expired(); });
    for (const Gemacht& g : gemacht)
        if (g.tabelle.lock() == t) return g.formen;
    auto formen = std::make_shared<const QHash<char32_t, QByteArray>>(FormenBilden(*t));
    gemacht.push_back({t, formen});
    return formen;
}

}  // namespace

std::optional<SpaltenBytes> SpaltenBytesBilden(TSQLConnection& c, const QByteArray& zeichensatz,
                                               const QByteArray* gespeichert, const QString& text,
                                               bool nurEindeutig) {
    const std::shared_ptr<const TSQLConnection::CharTable> t = c.CharsetTable(zeichensatz);
    if (!t) return std::nullopt;
    QList<qsizetype> anfang{0};
    const QString alt = gespeichert ? CharTableText(*t, *gespeichert, &anfang) : QString();
    const qsizetype na = alt.size(), nn = text.size();
    // the unchanged start and end, never splitting a character of two units
    qsizetype p = 0;
    while (p < na && p < nn && alt[p] == text[p]) ++p;
    if (p > 0 && p < nn && text[p - 1].isHighSurrogate()) --p;
    qsizetype s = 0;
    while (s < na - p && s < nn - p && alt[na - 1 - s] == text[nn - 1 - s]) ++s;
    if (s > 0 && text[nn - s].isLowSurrogate()) --s;

    // the forms the characters of the changed part of the stored value had
    QHash<char32_t, QSet<QByteArray>> alteFormen;
    for (qsizetype k = p; k < na - s;) {
        const char32_t z = CodeBei(alt, k, na - s);
        const qsizetype w = z > 0xFFFF ? 2 : 1;
        alteFormen[z].insert(gespeichert->mid(anfang[k], anfang[k + w] - anfang[k]));
        k += w;
    }

    SpaltenBytes out;
    QList<char32_t> neu;
    for (qsizetype k = p; k < nn - s;) {
        const char32_t z = CodeBei(text, k, nn - s);
        neu << z;
        k += z > 0xFFFF ? 2 : 1;
    }
    std::shared_ptr<const QHash<char32_t, QByteArray>> eindeutig;
    QHash<char32_t, QByteArray> form;
    QList<char32_t> fragen;  // characters the server converts
    const auto fremd = [&out](char32_t z) {
        const QString zeichen = QString::fromUcs4(&z, 1);
        if (!out.fremd.contains(zeichen)) out.fremd += zeichen;
    };
    for (const char32_t z : neu) {
        if (form.contains(z) || fragen.contains(z)) continue;
        if (const auto a = alteFormen.constFind(z); a != alteFormen.cend()) {
            // kept, or typed again: either way it reads as before; of two forms nobody can tell which
            if (a->size() == 1) form.insert(z, *a->cbegin());
            else fremd(z);
            continue;
        }
        if (!eindeutig) eindeutig = EindeutigeFormen(t);
        if (const auto e = eindeutig->constFind(z); e != eindeutig->cend()) form.insert(z, *e);
        else if (nurEindeutig) fremd(z);
        else fragen << z;
    }
    if (!fragen.isEmpty()) {
        // what the server makes of each: it must read back as the character typed
        QStringList teile;
        for (const char32_t z : fragen)
            teile << "HEX(CONVERT(_utf8mb4 X'" + QString::fromLatin1(QString::fromUcs4(&z, 1).toUtf8().toHex()) +
                         "' USING " + QString::fromLatin1(zeichensatz) + "))";
        TSQLQuery q(&c);
        q.setSQL("SELECT " + teile.join(u','));
        if (!q.Open() || q.Eof() || q.FieldCount() != fragen.size()) {
            for (const char32_t z : fragen) fremd(z);
        } else {
            for (int i = 0; i < fragen.size(); ++i) {
                const QByteArray b = QByteArray::fromHex(q.Field(i).toLatin1());
                const char32_t z = fragen[i];
                if (CharTableText(*t, b) == QString::fromUcs4(&z, 1)) form.insert(z, b);
                else fremd(z);
            }
        }
    }
    if (!out.fremd.isEmpty()) return out;
    if (gespeichert) out.bytes = gespeichert->left(anfang[p]);
    for (const char32_t z : neu) out.bytes += form.value(z);
    if (gespeichert) out.bytes += gespeichert->mid(anfang[na - s]);
    return out;
}

}  // namespace vcl
