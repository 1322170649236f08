/*
 * Builds the SQL that finds and rewrites rows by the stored bytes of certain text columns.
 * SpalteEigeneBytes picks these columns out, and SchluesselWo uses it to choose the form of a key
 * condition. GespeicherteBytes takes such a condition, reads the bytes of the row it finds and
 * returns them along with exact conditions on them. EigeneBytesWert takes the stored bytes of one
 * column and the edited text and gives the literal to write.
 */
#include "editor/data/datensatz_bytes.h"

#include "common/db_protokoll.h"
#include "common/wertweg.h"
#include "editor/data/datensatz_stand.h"
#include "platform/db.h"
#include "platform/spaltenbytes.h"
#include "platform/sqltext.h"

namespace pelsamo {

// The set's name must be known as well, because EigeneBytesWert writes it in front of its literal.
bool SpalteEigeneBytes(const vcl::TFieldInfo& spalte) {
    return spalte.Coding == vcl::TFieldCoding::Table && common::SpalteText(spalte) &&
           !vcl::TSQLConnection::CharsetName(spalte.CharsetNr).isEmpty();
}

QString SchluesselWo(const vcl::TSQLConnection* c, const QString& name, const vcl::TFieldInfo& spalte, QStringView wert) {
    if (SpalteEigeneBytes(spalte) && !common::WertIstNull(wert)) return WieGelesenBedingung(c, name, spalte, wert);
    return vcl::SqlIdent(name) + common::WertBedingung(c, wert);
}

// Each index must be valid in both `namen` and `felder`. A result with `zeilen` 0 stands for no
// connection, no columns asked for, a failed query or no matching row alike.
ZeileBytes GespeicherteBytes(vcl::TSQLConnection* c, const QString& tabelle, const QString& wo,
                             const QStringList& namen, const std::vector<vcl::TFieldInfo>& felder,
                             const QStringList& gelesen, const QList<int>& indizes) {
    ZeileBytes z;
    if (!c || indizes.isEmpty()) return z;
    QStringList spalten, bedingungen{wo};
    for (const int i : indizes) {
        spalten << vcl::SqlIdent(namen[i]);
        // Each column must still read as it was read, so a row whose value has changed since then
        // is not found.
        bedingungen << WieGelesenBedingung(c, namen[i], felder[size_t(i)], gelesen.value(i));
    }
    vcl::TSQLQuery q(c);
    q.setSQL("SELECT " + spalten.join(", ") + " FROM " + vcl::SqlIdent(tabelle) + " WHERE " +
             bedingungen.join(" AND ") + " LIMIT 2");
    if (!q.Open() || q.Eof() || q.FieldCount() != indizes.size()) return z;
    // LIMIT 2 is enough to tell one row from several; with 2 the bytes below still come from a
    // single row.
    z.zeilen = q.RecordCount() > 1 ? 2 : 1;
    QStringList genau;
    for (int k = 0; k < indizes.size(); ++k) {
        // A NULL column gets no entry in either map and adds nothing to `bedingung`, which stays
        // empty when all columns are NULL.
        if (q.IsNull(k)) continue;
        const QByteArray b = q.FieldBytes(k).toByteArray();
        z.bytes[indizes[k]] = b;
        // Compared as binary, so collation rules such as equal upper and lower case play no part:
        // bytes A4 40 in column c give CAST(`c` AS BINARY) = X'a440'.
        z.genau[indizes[k]] = "CAST(" + spalten[k] + " AS BINARY) = X'" + QString::fromLatin1(b.toHex()) + "'";
        genau << z.genau[indizes[k]];
    }
    z.bedingung = genau.join(" AND ");
    q.Close();
    return z;
}

// `fehler` is written on refusal and otherwise left alone, so it must be empty before the call for
// a caller to tell the outcomes apart.
QString EigeneBytesWert(vcl::TSQLConnection* c, const vcl::TFieldInfo& spalte, const QString& name,
                        const QByteArray* gespeichert, const QString& text, QString& fehler,
                        const QList<int>* herkunft) {
    const QByteArray satz = vcl::TSQLConnection::CharsetName(spalte.CharsetNr);
    const std::optional<vcl::SpaltenBytes> b =
        c ? vcl::SpaltenBytesBilden(*c, satz, gespeichert, text, false, herkunft) : std::nullopt;
    if (!b) return vcl::SqlValue(c, text);  // a set the server gave no table for: as text, as before
    // Tested before `fremd` alone, since this case lists its characters in `fremd` too and would
    // otherwise get the wrong message.
    if (b->mehrdeutig) {
        fehler = "Das Feld >" + name + "< enthält gleich angezeigte Zeichen, die verschieden gespeichert sind (" +
                 QString::fromLatin1(satz) + "): " + common::db::ZeichenMitCode(b->fremd) +
                 ".\r\rWelches davon geändert wurde, ist am Wert allein nicht zu erkennen. Bitte ändern Sie den " +
                 "Wert in der Eingabe des Feldes (Doppelklick auf den Wert): dort bleibt jedes Zeichen, das Sie " +
                 "nicht ändern, wie es gespeichert ist.";
        return {};
    }
    if (!b->fremd.isEmpty() && b->nachSpur) {
        fehler = "Das Feld >" + name + "< kann diese eingegebenen Zeichen nicht so speichern, wie sie angezeigt " +
                 "werden (" + QString::fromLatin1(satz) + "): " + common::db::ZeichenMitCode(b->fremd) + ".";
        return {};
    }
    if (!b->fremd.isEmpty()) {
        fehler = "Das Feld >" + name + "< enthält Zeichen, die nicht so gespeichert werden können, wie sie " +
                 "angezeigt werden (" + QString::fromLatin1(satz) + "): " + common::db::ZeichenMitCode(b->fremd) +
                 ".\r\rIhr gespeicherter Wert ist nicht zu erkennen: ein Zeichen ohne Entsprechung, oder eines, das " +
                 "in mehreren Formen gespeichert ist. Bitte lassen Sie diese Zeichen unverändert, wo sie stehen.";
        return {};
    }
    // The introducer makes the server take the bytes as text already in that set, with no
    // conversion: _big5 X'a440'.
    return "_" + QString::fromLatin1(satz) + " X'" + QString::fromLatin1(b->bytes.toHex()) + "'";
}

}  // namespace pelsamo
