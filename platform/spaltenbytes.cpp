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

// One character as text. (QString::fromUcs4 reads a U+FEFF at the start as a byte
// order mark and drops it.)
QString EinZeichenText(char32_t z) { return QStringView(QChar::fromUcs4(z)).toString(); }

// A character named once in `fremd`.
void FremdNennen(QString& fremd, char32_t z) {
    const QString zeichen = EinZeichenText(z);
    if (!fremd.contains(zeichen)) fremd += zeichen;
}

// The bytes of typed characters `neu`: a character that stood in the replaced part of
// the stored value in exactly one form (`alteFormen`) keeps it, else the set's one
// form, else what the server makes of it, checked to read back as the character.
// Characters without such bytes go into `fremd`.
QHash<char32_t, QByteArray> FormenFinden(TSQLConnection& c, const std::shared_ptr<const TSQLConnection::CharTable>& t,
                                         const QByteArray& zeichensatz, const QList<char32_t>& neu,
                                         const QHash<char32_t, QSet<QByteArray>>& alteFormen, bool nurEindeutig,
                                         QString& fremd) {
    std::shared_ptr<const QHash<char32_t, QByteArray>> eindeutig;
    QHash<char32_t, QByteArray> form;
    QList<char32_t> fragen;  // characters the server converts
    for (const char32_t z : neu) {
        if (form.contains(z) || fragen.contains(z)) continue;
        if (const auto a = alteFormen.constFind(z); a != alteFormen.cend()) {
            // kept, or typed again: either way it reads as before; of two forms nobody can tell which
            if (a->size() == 1) form.insert(z, *a->cbegin());
            else FremdNennen(fremd, z);
            continue;
        }
        if (!eindeutig) eindeutig = EindeutigeFormen(t);
        if (const auto e = eindeutig->constFind(z); e != eindeutig->cend()) form.insert(z, *e);
        else if (nurEindeutig) FremdNennen(fremd, z);
        else fragen << z;
    }
    if (fragen.isEmpty()) return form;
    // what the server makes of each: it must read back as the character typed
    QStringList teile;
    for (const char32_t z : fragen)
        teile << "HEX(CONVERT(_utf8mb4 X'" + QString::fromLatin1(EinZeichenText(z).toUtf8().toHex()) +
                     "' USING " + QString::fromLatin1(zeichensatz) + "))";
    TSQLQuery q(&c);
    q.setSQL("SELECT " + teile.join(u','));
    if (!q.Open() || q.Eof() || q.FieldCount() != fragen.size()) {
        for (const char32_t z : fragen) FremdNennen(fremd, z);
        return form;
    }
    for (int i = 0; i < fragen.size(); ++i) {
        const QByteArray b = QByteArray::fromHex(q.Field(i).toLatin1());
        const char32_t z = fragen[i];
        // nothing is no form of a character
        if (!b.isEmpty() && CharTableText(*t, b) == EinZeichenText(z)) form.insert(z, b);
        else FremdNennen(fremd, z);
    }
    return form;
}

QList<char32_t> Zeichen(const QString& s, qsizetype von, qsizetype bis) {
    QList<char32_t> out;
    for (qsizetype k = von; k < bis;) {
        const char32_t z = CodeBei(s, k, bis);
        out << z;
        k += z > 0xFFFF ? 2 : 1;
    }
    return out;
}

// Where each character comes from: the stored character at unit `herkunft[k]` of
// `alt`, rising, the same character; false when it is not so.
bool HerkunftPasst(const QString& alt, const QString& text, const QList<int>& herkunft) {
    if (herkunft.size() != text.size()) return false;
    qsizetype zuletzt = -1;
    for (qsizetype k = 0; k < text.size();) {
        const char32_t z = CodeBei(text, k, text.size());
        const qsizetype w = z > 0xFFFF ? 2 : 1;
        const int h = herkunft[k];
        if (h >= 0) {
            if (h <= zuletzt || h + w > alt.size() || CodeBei(alt, h, alt.size()) != z ||
                (w == 2 && herkunft[k + 1] != h + 1) || (h > 0 && alt[h].isLowSurrogate()))
                return false;
            zuletzt = h + w - 1;
        } else if (w == 2 && herkunft[k + 1] >= 0) {
            return false;
        }
        k += w;
    }
    return true;
}

}  // namespace

std::optional<SpaltenBytes> SpaltenBytesBilden(TSQLConnection& c, const QByteArray& zeichensatz,
                                               const QByteArray* gespeichert, const QString& text,
                                               bool nurEindeutig, const QList<int>* herkunft) {
    const std::shared_ptr<const TSQLConnection::CharTable> t = c.CharsetTable(zeichensatz);
    if (!t) return std::nullopt;
    QList<qsizetype> anfang{0};
    const QString alt = gespeichert ? CharTableText(*t, *gespeichert, &anfang) : QString();
    const qsizetype na = alt.size(), nn = text.size();
    SpaltenBytes out;

    if (gespeichert && herkunft && HerkunftPasst(alt, text, *herkunft)) {
        // each character kept stays as stored; only what was typed is converted
        out.nachSpur = true;
        QList<char32_t> getippt;
        for (qsizetype k = 0; k < nn;) {
            const char32_t z = CodeBei(text, k, nn);
            if ((*herkunft)[k] < 0) getippt << z;
            k += z > 0xFFFF ? 2 : 1;
        }
        const QHash<char32_t, QByteArray> form = FormenFinden(c, t, zeichensatz, getippt, {}, nurEindeutig, out.fremd);
        if (!out.fremd.isEmpty()) return out;
        for (qsizetype k = 0; k < nn;) {
            const char32_t z = CodeBei(text, k, nn);
            const qsizetype w = z > 0xFFFF ? 2 : 1;
            const int h = (*herkunft)[k];
            out.bytes += h < 0 ? form.value(z) : gespeichert->mid(anfang[h], anfang[h + w] - anfang[h]);
            k += w;
        }
        return out;
    }

    // Without a trail: the unchanged start and end are kept, never splitting a character of two units.
    // `p` and `s` as long as they go, from the start first or from the end first.
    const auto bauen = [&](bool vonVorn, QString& fremd) {
        qsizetype p = 0, s = 0;
        const auto vorn = [&] {
            while (p < na - s && p < nn - s && alt[p] == text[p]) ++p;
            if (p > 0 && p < nn && text[p - 1].isHighSurrogate()) --p;
        };
        const auto hinten = [&] {
            while (s < na - p && s < nn - p && alt[na - 1 - s] == text[nn - 1 - s]) ++s;
            if (s > 0 && text[nn - s].isLowSurrogate()) --s;
        };
        if (vonVorn) vorn(), hinten();
        else hinten(), vorn();
        // the forms the characters of the changed part of the stored value had
        QHash<char32_t, QSet<QByteArray>> alteFormen;
        for (qsizetype k = p; k < na - s;) {
            const char32_t z = CodeBei(alt, k, na - s);
            const qsizetype w = z > 0xFFFF ? 2 : 1;
            alteFormen[z].insert(gespeichert->mid(anfang[k], anfang[k + w] - anfang[k]));
            k += w;
        }
        const QList<char32_t> neu = Zeichen(text, p, nn - s);
        const QHash<char32_t, QByteArray> form = FormenFinden(c, t, zeichensatz, neu, alteFormen, nurEindeutig, fremd);
        QByteArray bytes;
        if (!fremd.isEmpty()) return bytes;
        if (gespeichert) bytes = gespeichert->left(anfang[p]);
        for (const char32_t z : neu) bytes += form.value(z);
        if (gespeichert) bytes += gespeichert->mid(anfang[na - s]);
        return bytes;
    };
    out.bytes = bauen(true, out.fremd);
    if (!out.fremd.isEmpty() || !gespeichert) return out;
    // A change inside a run of characters shown alike fits more than one place: where
    // the places give other bytes, which stored character it took cannot be told.
    QString fremdHinten;
    const QByteArray hinten = bauen(false, fremdHinten);
    if (fremdHinten.isEmpty() && hinten == out.bytes) return out;
    out.bytes.clear();
    out.mehrdeutig = true;
    qsizetype p = 0, s = 0;
    while (p < na && p < nn && alt[p] == text[p]) ++p;
    while (s < na && s < nn && alt[na - 1 - s] == text[nn - 1 - s]) ++s;
    // the characters of the run the change may stand in
    for (const char32_t z : Zeichen(alt, qMax<qsizetype>(0, qMin(p, na - s)), qMin(na, qMax(p, na - s))))
        FremdNennen(out.fremd, z);
    return out;
}

}  // namespace vcl
