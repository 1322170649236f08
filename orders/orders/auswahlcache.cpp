/*
 * Builds the selection list of an order field and keeps a copy of it in a text file per field.
 * AuswahlListeLaden takes the status texts from its caller and other lists from the database,
 * through ListeLesen, which picks a list table or a stored text that AuswahlAusInhalt splits. A
 * fresh list goes to the file first and is then read back from it, so a fresh and an offline list
 * reach the caller by the same path.
 */
#include "orders/orders/auswahlcache.h"

#include <QFileInfo>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/maincontext.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

constexpr int kMaxCacheEintraege = 499;

// The list table of a field, empty for the fields whose texts stand in table auswahltexte.
QString ListenTabelle(int feldNr) {
    // An empty name sends ListeLesen to auswahltexte, so a field that gets its own table needs a
    // case here.
    switch (feldNr) {
    case feld::Prio: return QStringLiteral("prioritaeten");
    case feld::Meldungsart: return QStringLiteral("meldungsart");
    case feld::Zeitaufwand:
    case feld::Ausfallzeiten: return QStringLiteral("zeitaufwand");
    case feld::Kategorie: return QStringLiteral("kategorien");
    case feld::Eskalation: return QStringLiteral("eskalation");
    default: return {};
    }
}

// Reads the list of a field from the database; false when the read failed.
bool ListeLesen(int feldNr, QStringList& eintraege) {
    eintraege.clear();
    const QString tabelle = ListenTabelle(feldNr);
    if (!tabelle.isEmpty()) {
        QStringList zeilen;
        const QString r =
            common::DB_TabelleLesen(67, 1, "SELECT * FROM " + vcl::SqlIdent(tabelle), QStringLiteral("|"), &zeilen);
        if (common::IstLeseFehler(r)) return false;
        for (const QString& z : zeilen) {
            eintraege << z.trimmed();
            // Checked after appending, so up to 499 rows are kept; unlike AuswahlAusInhalt, no
            // empty item is put in front and blank rows stay.
            if (eintraege.size() >= kMaxCacheEintraege) break;
        }
        return true;
    }
    const common::MainContext* haupt = common::Main();
    const QString zeile = common::DB_TabelleLesen(
        5, 1,
        "SELECT * FROM auswahltexte WHERE " + vcl::SqlIdent(QStringLiteral("01_Auswahltext")) + "=" +
            vcl::SqlValue(haupt ? haupt->lzBank : nullptr, "auswahltext_" + QString::number(feldNr)) + " LIMIT 1",
        QStringLiteral("|"), nullptr);
    if (common::IstLeseFehler(zeile)) return false;
    eintraege = AuswahlAusInhalt(common::DateiPipe(common::kPipeLesen, 3, zeile));
    return true;
}

}  // namespace

QString AuswahlCachePfad(const QString& konfigPfad, int feldNr) {
    return konfigPfad + "Auswahltext_" + QString::number(feldNr) + ".txt";
}

// "A\r\nB\r\n\r\nC" gives "", "A", "B": with the LFs gone, the empty part between two CRs ends the
// list and C is dropped. Blank content gives just the empty item.
QStringList AuswahlAusInhalt(const QString& inhalt) {
    QString text = inhalt.trimmed();
    text.remove(u'\n');
    QStringList eintraege{QString()};
    for (const QString& teil : text.split(u'\r')) {
        const QString e = teil.trimmed();
        if (e.isEmpty() || eintraege.size() >= kMaxCacheEintraege) break;
        eintraege << e;
    }
    return eintraege;
}

bool AuswahlInQuellOrdnung(int feldNr) {
    return feldNr == feld::Status || feldNr == feld::Zeitaufwand || feldNr == feld::Ausfallzeiten;
}

AuswahlLaden AuswahlListeLaden(int feldNr, const QString& cachePfad, bool datenbankLesen,
                               const QStringList& statusTexte) {
    AuswahlLaden ergebnis;
    QStringList neu;
    bool schreiben = false;
    if (feldNr == feld::Status) {
        neu = statusTexte;
        schreiben = true;
    } else if (datenbankLesen) {
        schreiben = ListeLesen(feldNr, neu);
        // A failed read leaves schreiben false, which keeps the old file from being overwritten
        // with an empty list.
        ergebnis.leseFehler = !schreiben;
    }
    // Keeps the first of equal texts, compared case-sensitively, and does not sort.
    if (schreiben && !AuswahlInQuellOrdnung(feldNr)) neu.removeDuplicates();
    if (cachePfad.isEmpty()) {  // no configuration folder: the list as read, nothing kept
        ergebnis.eintraege = neu;
        ergebnis.ausDatenbank = schreiben && feldNr != feld::Status;
        return ergebnis;
    }
    if (schreiben) {
        // When writing fails, the list in memory is returned, not the outdated file, and
        // ausDatenbank stays false.
        if (!vcl::WriteOwnLinesAtomic(cachePfad, neu, &ergebnis.fehler)) {
            if (ergebnis.fehler.isEmpty()) ergebnis.fehler = "Die Datei " + cachePfad + " kann nicht geschrieben werden.";
            ergebnis.eintraege = neu;
            return ergebnis;
        }
        ergebnis.ausDatenbank = feldNr != feld::Status;
    }
    // Also reached without a fresh list, when the file from an earlier run serves.
    if (QFileInfo::exists(cachePfad)) vcl::ReadLines(cachePfad, ergebnis.eintraege);
    return ergebnis;
}

}  // namespace kortavel
