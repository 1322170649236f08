/*
 * Carries database values through pipe records without losing what plain text cannot express:
 * NULL, raw bytes, zero dates and bars inside a value. WertGetragen and ZeileGetragen write this
 * form, with an escape character and a letter marking NULL and bytes. The readers turn a field
 * back into text, bytes, display text, separated values or SQL. Whether a grid holds such records
 * is kept as a property on the grid object itself.
 */
#include "common/wertweg.h"

#include "common/db_lesen.h"
#include "common/getrennte_werte.h"
#include "common/pipefeld.h"
#include "platform/db.h"
#include "platform/gridzelle.h"
#include "platform/sqltext.h"

#include <QObject>
#include <QVariant>

namespace common {

namespace {

constexpr int kTypBit = 16;  // the client library's MYSQL_TYPE_BIT
constexpr const char* kGetragenEigenschaft = "tkWerteGetragen";

bool SpalteDatum(const vcl::TFieldInfo& f) {
    return f.DataType == vcl::TFieldType::Date || f.DataType == vcl::TFieldType::DateTime ||
           f.DataType == vcl::TFieldType::TimeStamp;
}

bool Markiert(QStringView feld, char16_t art) {
    return feld.size() >= 2 && feld[0] == QChar(kPipeFlucht) && feld[1] == QChar(art);
}

}  // namespace

bool SpalteBit(const vcl::TFieldInfo& f) { return f.ServerType == kTypBit; }

// BIT columns count as bytes even without the Binary flag. The flag alone is not enough: a Memo
// column carrying it is still text.
bool SpalteBytes(const vcl::TFieldInfo& f) {
    if (SpalteBit(f)) return true;
    return f.Binary && (f.DataType == vcl::TFieldType::String || f.DataType == vcl::TFieldType::Graphic ||
                        f.DataType == vcl::TFieldType::Unknown);
}

bool SpalteText(const vcl::TFieldInfo& f) {
    return !SpalteBytes(f) && !f.EnumOrSet && (f.DataType == vcl::TFieldType::String || f.DataType == vcl::TFieldType::Memo ||
                               f.DataType == vcl::TFieldType::WideString);
}

// One flag per column in query order. ZeileGetragen indexes it by column number, so it has to come
// from the same query.
std::vector<bool> DatumSpalten(const vcl::TSQLQuery& q) {
    std::vector<bool> datum;
    for (const vcl::TFieldInfo& f : q.Fields()) datum.push_back(SpalteDatum(f));
    return datum;
}

QString WertNull() { return QString(QChar(kPipeFlucht)) + u'N'; }

// The bytes 0A FF become the escape character, "x" and "0AFF". Empty bytes become an empty field
// without a mark, just like an empty text.
QString WertAusBytes(QByteArrayView bytes) {
    if (bytes.isEmpty()) return QString();
    return QString(QChar(kPipeFlucht)) + u'x' + QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

namespace {

template <class Text>
QString Getragen(const vcl::TFieldInfo& f, bool null, QByteArrayView roh, Text text) {
    // NULL is tested first, as the raw bytes alone do not tell it from an empty value. text is a
    // callable, so the conversion runs only for values that reach the last line.
    if (null) return WertNull();
    if (SpalteBytes(f)) return WertAusBytes(roh);
    // a zero date is a value of its own, neither NULL nor empty
    if (SpalteDatum(f) && roh.startsWith("0000-00-00"))
        return QStringLiteral("00.00.0000") + (f.DataType == vcl::TFieldType::Date ? QString()
                                                                                   : QString::fromLatin1(roh.sliced(10)));
    return PipeWertGeschuetzt(text());
}

}  // namespace

QString WertGetragen(const vcl::TSQLQuery& q, int i) {
    return Getragen(q.FieldInfo(i), q.IsNull(i), q.FieldBytes(i), [&] { return q.Field(i); });
}

QString WertGetragen(const vcl::TSQLWerte& werte, int i, QByteArrayView roh, bool null) {
    return Getragen(werte.FieldInfo(i), null, roh, [&] { return werte.Text(i, roh); });
}

// Builds the record from column ab on. A row without special values is taken over in one go;
// otherwise each field is built singly by WertGetragen. datum needs an entry for every column.
QByteArray ZeileGetragen(const vcl::TSQLQuery& q, int ab, const std::vector<bool>& datum) {
    const int n = q.FieldCount();
    bool einfach = true;
    for (int i = ab; i < n && einfach; ++i) {
        if (q.IsNull(i)) einfach = false;
        else if (datum[size_t(i)]) einfach = !q.FieldBytes(i).startsWith("0000-00-00");
        else if (SpalteBytes(q.FieldInfo(i))) einfach = q.FieldBytes(i).isEmpty();
    }
    // most rows hold no NULL, no bytes, no bar and no escape character: the record as read
    if (einfach) {
        QByteArray roh = PipeZeileKompakt(q, ab, datum, false);
        const int felder = n - ab;
        if (!vcl::ZelleBreit(roh)) {
            // Two fields need three bars, as in "|a|b|". A further bar comes from inside a value,
            // and such a row must take the slow path to have it protected.
            if (vcl::ZelleTrenner(roh, felder + 2) < 0 && !roh.contains(char(kPipeFlucht))) return roh;
        } else {
            const QString text = vcl::ZelleText(roh);
            if (text.count(u'|') == felder + 1 && !text.contains(QChar(kPipeFlucht))) return roh;
        }
    }
    QString record = QStringLiteral("|");
    for (int i = ab; i < n; ++i) record += WertGetragen(q, i) + u'|';
    return vcl::ZelleKompakt(record);
}

// The length has to be exactly 2, as the mark for NULL carries nothing behind it.
bool WertIstNull(QStringView feld) { return feld.size() == 2 && Markiert(feld, u'N'); }

bool WertIstBytes(QStringView feld) { return Markiert(feld, u'x'); }

QByteArray WertBytes(QStringView feld) {
    if (!WertIstBytes(feld)) return {};
    // The two characters of the mark are cut off before the hex digits are decoded.
    return QByteArray::fromHex(feld.sliced(2).toLatin1());
}

QString WertText(QStringView feld) {
    QString puffer;
    // The view may point into puffer, so it is copied by toString() before puffer goes out of
    // scope.
    return PipeWertLesen(feld, puffer).toString();
}

QString TextGetrennt(const QString& text, bool null, QStringView trenn) {
    if (null) return {};
    // An empty text is written as two quotes, which keeps it apart from NULL, written as nothing.
    return text.isEmpty() ? QStringLiteral("\"\"") : WertGeschuetzt(text, trenn);
}

QString WertGetrennt(QStringView feld, QStringView trenn) {
    if (WertIstNull(feld)) return {};
    return TextGetrennt(WertText(feld), false, trenn);
}

QString WertAnzeige(QStringView feld) {
    if (WertIstNull(feld)) return kNullAnzeige;
    return WertText(feld);
}

QString RecordAnzeige(QStringView record) {
    // text, dates and bars look the same in both forms: only marked fields change
    if (!record.contains(QChar(kPipeFlucht))) return record.toString();
    QString out;
    out.reserve(record.size() + 16);
    qsizetype i = 0;
    while (i < record.size()) {
        const qsizetype bar = record.indexOf(u'|', i);
        if (bar < 0) {
            out += record.sliced(i);
            break;
        }
        // Copies up to and including the next bar, then looks at the field behind it. A marked
        // field is replaced and skipped; an unmarked one is left for the next round to copy. What
        // stands before the first bar is never treated as a field.
        out += record.sliced(i, bar + 1 - i);
        i = bar + 1;
        const qsizetype ende = record.indexOf(u'|', i);
        // A last field without a closing bar reaches to the end of the record.
        const QStringView feld = record.sliced(i, (ende < 0 ? record.size() : ende) - i);
        if (WertIstNull(feld) || WertIstBytes(feld)) {
            out += WertAnzeige(feld);
            i += feld.size();
        }
    }
    return out;
}

QString WertSql(const vcl::TSQLConnection* c, QStringView feld) {
    if (WertIstNull(feld)) return QStringLiteral("NULL");
    // Decoding and encoding again lets nothing but hex digits into the literal.
    if (WertIstBytes(feld)) return "X'" + QString::fromLatin1(WertBytes(feld).toHex()) + u'\'';
    return vcl::SqlValue(c, WertText(feld));
}

QString WertBedingung(const vcl::TSQLConnection* c, QStringView feld) {
    // In SQL a comparison "= NULL" is never true, so NULL needs its own form. Both forms begin
    // with a blank and can follow a column name directly.
    if (WertIstNull(feld)) return QStringLiteral(" IS NULL");
    return " = " + WertSql(c, feld);
}

void GitterWerteGetragen(QObject* gitter, bool getragen) {
    if (gitter) gitter->setProperty(kGetragenEigenschaft, getragen);
}

bool WerteGetragen(const QObject* gitter) {
    // A grid that was never marked has no such property; the invalid QVariant gives false, and its
    // records count as plain text.
    return gitter && gitter->property(kGetragenEigenschaft).toBool();
}

}  // namespace common
