/*
 * Builds, reads, writes and explains the lock text that an order's row carries in one column. The
 * text helpers and the SQL conditions share the same owner part and marker, so both sides have to
 * change together, and texts already stored must still match. Lock writes test and change the row
 * in a single UPDATE run by Ausfuehren; where the caller needs to know why nothing matched,
 * SperrTextLesen then tells a missing row from another lock. The second half touches no database:
 * it turns an order record into display values or a refusal text, which the caller shows. No state
 * is kept between calls; the connection comes in through SperrOrt.
 */
#include "orders/orders/auftragssperre.h"

#include "common/dateipipe.h"
#include "common/db_protokoll.h"
#include "common/db_wiederholen.h"
#include "common/namensform.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstabelle.h"
#include "platform/components_graphics.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"

namespace kortavel {

// The quote character comes from `ort`, while the column names in this code use a fixed quoting.
QString AuftragsTabelle(const SperrOrt& ort) { return vcl::SqlIdent(kAuftragsTabelle, ort.hochkomma); }

// Gives a bare comparison without brackets or WHERE, so callers can join further conditions to it
// with AND. VerbleibLesen uses it on the archive table too, which therefore needs the same number
// column.
QString AuftragsNummerGleich(const SperrOrt& ort, const QString& nummer) {
    return vcl::SqlIdent(kAuftragsNummerSpalte) + u'=' + vcl::SqlValue(ort.bank, nummer);
}

namespace {

// Both column names carry their backticks already and go into the statements as they are; they
// must not pass through SqlIdent again.
const QString kNummerIdent = QStringLiteral("`01_Auftragnummer`");
const QString kSchutzIdent = QStringLiteral("`35_SCHUTZ`");

QString SperrTabelle(const SperrOrt& ort) { return AuftragsTabelle(ort); }

// Our edit lock: the owner part and the marker, compared byte for byte (the
// column's collation would ignore case).
QString UnsereSperre(const SperrOrt& ort, const QString& benutzer, const QString& computer) {
    // The outer % signs are added after SqlLike has treated the text, so they stay wildcards: the
    // first covers the stamp, the last the two closing blanks. A permanent protection has no
    // marker and therefore never matches here.
    return vcl::SqlUtf8Bytes(kSchutzIdent) + QStringLiteral(" LIKE BINARY ") +
           vcl::SqlValue(ort.bank, "%" + vcl::SqlLike(SperrInhaber(benutzer, computer) + kSperrMarke) + "%");
}

// Exactly the lock text `genau` (LIKE compares its trailing blanks too); without
// one, any edit lock of this user and computer.
QString GenauOderUnsere(const SperrOrt& ort, const QString& genau, const QString& benutzer, const QString& computer) {
    // An empty `genau` widens the condition to any edit lock of this workstation, so a caller that
    // means one particular lock must pass its full text.
    if (genau.isEmpty()) return UnsereSperre(ort, benutzer, computer);
    // Without % signs the whole field has to equal the text, stamp included. A lock that another
    // copy on the same computer wrote with a different stamp stays untouched.
    return vcl::SqlUtf8Bytes(kSchutzIdent) + QStringLiteral(" LIKE BINARY ") + vcl::SqlValue(ort.bank, vcl::SqlLike(genau));
}

// Runs one UPDATE (tried again while a cluster or deadlock rolls it back) and
// gives its matched rows, -1 on failure. The lock writes are conditional on the
// lock being free or ours, so sending one again after a lost connection (a node
// restart) cannot take another's lock: the reopened connection gets it once more.
// `ungewiss` becomes true when a failed try may have run all the same.
// `transaktion`: in a transaction of its own, so a write the program stopped (it
// ended while the server kept it waiting) is not stored when the server runs it later.
qint64 Ausfuehren(const SperrOrt& ort, const QString& sql, QString* fehler, QString* maske, bool* ungewiss = nullptr,
                  bool transaktion = false) {
    // Set before the connection is checked, so the caller can show the statement in its error box
    // even when it was never sent.
    if (maske) *maske = sql;
    if (!ort.bank || !ort.bank->Connected()) {
        if (fehler) *fehler = QStringLiteral("Keine Datenbankverbindung");
        return -1;
    }
    if (ort.protokoll && common::db::Protokollieren()) {
        common::db::Zeile(ort.protokoll, 100, common::db::kGruen, QStringLiteral("\tTabellen-Befehl:"));
        common::db::Zeile(ort.protokoll, 0, common::db::kGruen, QStringLiteral("\t \t \t") + sql);
    }
    // By default no separate transaction is asked for; of the callers here only
    // BearbeitungsSperreSetzen does so, because a lock stored late would have nobody left to
    // release it.
    const common::db::Ausfuehrung a = common::db::AusfuehrenWiederholt(ort.bank, sql, true, transaktion);
    // The flag is only ever raised here, never reset. BedingtSchreiben may come through several
    // times, and a doubtful earlier try must not be forgotten after a later clear one; the caller
    // sets it to false beforehand.
    if (ungewiss && a.ungewiss) *ungewiss = true;
    if (!a.ok) {
        if (ort.protokoll) {
            common::db::Zeile(ort.protokoll, 100, common::db::kRot,
                              QStringLiteral("\tTabellenfunktion Fehler => ") + kAuftragsTabelle);
            common::db::Zeile(ort.protokoll, 0, common::db::kRot, QStringLiteral("\t") + a.fehler);
        }
        if (fehler) *fehler = a.fehler;
        return -1;
    }
    // Zero is a valid answer and not a failure: the statement ran, but its condition matched no
    // row. Callers must keep it apart from -1.
    return a.zeilen;
}

}  // namespace

// An empty text gives true, since the loop finds nothing to object to. Only the plain blank is
// skipped; a tab or any other character makes the text a lock.
bool SperreLeer(const QString& sperrText) {
    for (const QChar c : sperrText)
        if (c != u' ') return false;
    return true;
}

// The marker decides wherever it stands in the text, whoever the owner is. Only a text of length
// zero is Frei here.
SperrArt SperrArtVon(const QString& sperrText) {
    if (sperrText.isEmpty()) return SperrArt::Frei;
    return sperrText.contains(kSperrMarke) ? SperrArt::Bearbeitung : SperrArt::Dauerhaft;
}

// User anna on PC7 gives " > anna  (PC: PC7)". The leading " > " and the closing bracket delimit
// the names, so a search for this part does not hit user hanna or computer PC70. Changing a single
// blank would make locks already stored look like somebody else's.
QString SperrInhaber(const QString& benutzer, const QString& computer) {
    // the names in the one form both the write and every comparison use: the stock
    // latin1 column holds it, so a name beyond Windows-1252 takes the lock too
    return " > " + common::NamensForm(benutzer) + "  (PC: " + common::NamensForm(computer) + ")";
}

// With stamp S, anna and PC7 this gives "S > anna  (PC: PC7) - wird zur Zeit bearbeitet  ". The
// closing blanks belong to the text: an exact release compares them, so keep the string as written
// and do not trim it.
QString BearbeitungsSperreText(const QString& stempel, const QString& benutzer, const QString& computer) {
    return stempel + SperrInhaber(benutzer, computer) + kSperrMarke + "  ";
}

// The missing marker is the whole difference from an edit lock: SperrArtVon reads the result as
// Dauerhaft, and the release conditions, which ask for the marker or an exact text, pass over it.
QString DauerSchutzText(const QString& stempel, const QString& benutzer, const QString& computer) {
    return stempel + SperrInhaber(benutzer, computer);
}

// Looks for the owner part only, so an edit lock and a permanent protection both count. The
// comparison is case-sensitive, like the LIKE BINARY in the statements.
bool IstEigeneSperre(const QString& sperrText, const QString& benutzer, const QString& computer) {
    return sperrText.contains(SperrInhaber(benutzer, computer));
}

// Wider than UnsereSperre: the marker is not asked for, so our own permanent protection passes as
// well. IS NULL is needed because NULL = '' is not true in SQL, and the outer brackets keep the
// ORs together when a caller adds AND.
QString SperreFreiOderUnsere(const SperrOrt& ort, const QString& benutzer, const QString& computer) {
    return "(" + kSchutzIdent + " = '' OR " + kSchutzIdent + " IS NULL OR " + vcl::SqlUtf8Bytes(kSchutzIdent) + " LIKE BINARY " +
           vcl::SqlValue(ort.bank, "%" + vcl::SqlLike(SperrInhaber(benutzer, computer)) + "%") + ")";
}

// On false `sperrText` keeps its old value; the lock function relies on this when it presets the
// text from the record and ignores the result.
bool SperrTextLesen(const SperrOrt& ort, const QString& nummer, QString& sperrText, QString* fehler) {
    // Cleared first because an empty `fehler` together with false means that the row does not
    // exist. An old text left in it would turn a missing order into a read error.
    if (fehler) fehler->clear();
    if (!ort.bank || !ort.bank->Connected()) {
        if (fehler) *fehler = QStringLiteral("Keine Datenbankverbindung");
        return false;
    }
    // Has to come before the query is opened, or a cluster node could answer with a lock text that
    // another workstation has already changed.
    common::db::KausalLesen(ort.bank);
    vcl::TSQLQuery q(ort.bank);
    q.setSQL("SELECT " + kSchutzIdent + " FROM " + SperrTabelle(ort) + " WHERE " + AuftragsNummerGleich(ort, nummer) +
             " LIMIT 1");
    if (!q.Open()) {
        // The substitute text matters when the driver gives no reason: an empty `fehler` would be
        // taken for a missing row.
        if (fehler) *fehler = q.LastError().isEmpty() ? QStringLiteral("Lesefehler") : q.LastError();
        return false;
    }
    // Here `fehler` stays empty on purpose; BedingtSchreiben and BearbeitungsSperreFreigeben turn
    // that into KeineZeile.
    if (q.IsEmpty() || q.RecNo() < 0) return false;
    sperrText = q.Field(0);
    return true;
}

// `schreiben` and `passt` must express the same rule, one in SQL and one on the text read back. If
// `passt` accepted a text that the statement refuses, the loop would use up its tries and end in
// Fehler; the other way round, a lock we could take would be reported as Belegt.
SperrErgebnis BedingtSchreiben(const SperrOrt& ort, const QString& nummer, const std::function<qint64()>& schreiben,
                               const std::function<bool(const QString&)>& passt, QString* vorhanden, QString* fehler) {
    // The first write plus kWiederholungen repeats: a value of 2 would allow three writes.
    for (int versuch = 0; versuch <= common::db::kWiederholungen; ++versuch) {
        const qint64 zeilen = schreiben();
        // The reason is not set here: `schreiben` has to fill the caller's `fehler` itself, as the
        // lambda in BearbeitungsSperreSetzen does.
        if (zeilen < 0) return SperrErgebnis::Fehler;
        if (zeilen > 0) return SperrErgebnis::Erhalten;
        QString text, grund;
        // The reason goes into `grund` first, so that a missing row leaves the caller's `fehler`
        // alone.
        if (!SperrTextLesen(ort, nummer, text, &grund)) {
            if (grund.isEmpty()) return SperrErgebnis::KeineZeile;
            if (fehler) *fehler = grund;
            return SperrErgebnis::Fehler;
        }
        if (!passt(text)) {
            if (vorhanden) *vorhanden = text;
            return SperrErgebnis::Belegt;
        }
        // free for us by now: the lock changed between write and read, or this
        // cluster node had not yet applied another workstation's release
    }
    // Reached only when each write matched nothing and each read then showed a text that `passt`
    // accepts.
    if (fehler) *fehler = QStringLiteral("Der Schutz des Auftrags hat sich bei jedem Versuch geändert.");
    return SperrErgebnis::Fehler;
}

// Looks only into the archive, not into the order table. Geloescht therefore just means "not
// archived", and the answer makes sense only after the caller has found that the order's row is
// gone.
Verbleib VerbleibLesen(const SperrOrt& ort, const QString& nummer, QString* fehler) {
    if (fehler) fehler->clear();
    if (!ort.bank || !ort.bank->Connected()) {
        if (fehler) *fehler = QStringLiteral("Keine Datenbankverbindung");
        return Verbleib::Unbekannt;
    }
    common::db::KausalLesen(ort.bank);
    vcl::TSQLQuery q(ort.bank);
    q.setSQL("SELECT 1 FROM " + vcl::SqlIdent(QStringLiteral("archiv"), ort.hochkomma) + " WHERE " +
             AuftragsNummerGleich(ort, nummer) + " LIMIT 1");
    if (!q.Open()) {
        // 1146: this database keeps no archive
        if (q.LastErrorNumber() == 1146) return Verbleib::Geloescht;
        if (fehler) *fehler = q.LastError().isEmpty() ? QStringLiteral("Lesefehler") : q.LastError();
        return Verbleib::Unbekannt;
    }
    // No row in the archive is an answer and not an error, so `fehler` stays empty.
    return q.IsEmpty() || q.RecNo() < 0 ? Verbleib::Geloescht : Verbleib::Archiviert;
}

QString VerschwundenText(const QString& nummer, Verbleib verbleib, bool listeNeu) {
    // Unbekannt falls through to the wording that names both possibilities, so a failed archive
    // read never claims one of them.
    const QString wie = verbleib == Verbleib::Archiviert  ? QStringLiteral("archiviert")
                        : verbleib == Verbleib::Geloescht ? QStringLiteral("gelöscht")
                                                           : QStringLiteral("archiviert oder gelöscht");
    return "Der Auftrag >" + nummer + "< ist nicht mehr in der Tabelle 'auftraege' vorhanden:\r" +
           "er wurde inzwischen " + wie + " und kann daher nicht\r" + "mehr bearbeitet werden.\r\r" +
           (listeNeu ? QStringLiteral("Die Auftragsliste wird neu gelesen.")
                     : QStringLiteral("Bitte aktualisieren Sie die Auftragsliste."));
}

SperrErgebnis BearbeitungsSperreSetzen(const SperrOrt& ort, const QString& nummer, const QString& sperrText,
                                       const QString& benutzer, const QString& computer, QString* vorhanden,
                                       QString* fehler, QString* maske, bool* vielleichtGeschrieben) {
    if (vielleichtGeschrieben) *vielleichtGeschrieben = false;
    // The test for a free lock sits in the UPDATE itself. With a separate read beforehand, two
    // workstations could both see an empty field and both write. Our own edit lock also matches,
    // so taking it again replaces the old stamp with the new one.
    const QString sql = "UPDATE " + SperrTabelle(ort) + " SET " + kSchutzIdent + " = " +
                        vcl::SqlValue(ort.bank, sperrText) + " WHERE " + AuftragsNummerGleich(ort, nummer) + " AND (" +
                        kSchutzIdent + " = '' OR " + kSchutzIdent + " IS NULL OR " +
                        UnsereSperre(ort, benutzer, computer) + ") LIMIT 1;";
    // The counterpart of UnsereSperre for the text read back. The marker is part of it, so our own
    // permanent protection comes out as Belegt; the lock function then asks DarfBearbeiten, which
    // permits the edit.
    const QString unsere = SperrInhaber(benutzer, computer) + kSperrMarke;
    // The statement is built once and sent unchanged on each try, so the stamp stored is the one
    // in `sperrText` however many tries it took.
    return BedingtSchreiben(
        ort, nummer, [&] { return Ausfuehren(ort, sql, fehler, maske, vielleichtGeschrieben, true); },
        [&](const QString& steht) { return SperreLeer(steht) || steht.contains(unsere); }, vorhanden, fehler);
}

// Does not go through BedingtSchreiben: when a release matches nothing, the field is often already
// empty, which is success and needs no second write.
SperrErgebnis BearbeitungsSperreFreigeben(const SperrOrt& ort, const QString& nummer, const QString& benutzer,
                                          const QString& computer, QString* vorhanden, QString* fehler,
                                          QString* maske, const QString& genau) {
    const QString sql = "UPDATE " + SperrTabelle(ort) + " SET " + kSchutzIdent + " = '' WHERE " +
                        AuftragsNummerGleich(ort, nummer) + " AND " + GenauOderUnsere(ort, genau, benutzer, computer) +
                        " LIMIT 1;";
    const qint64 zeilen = Ausfuehren(ort, sql, fehler, maske);
    if (zeilen < 0) return SperrErgebnis::Fehler;
    if (zeilen > 0) return SperrErgebnis::Erhalten;
    // nothing matched: not our lock, already free, or no row
    QString steht, grund;
    if (!SperrTextLesen(ort, nummer, steht, &grund)) {
        if (grund.isEmpty()) return SperrErgebnis::KeineZeile;
        if (fehler) *fehler = grund;
        return SperrErgebnis::Fehler;
    }
    // Filled for an already free field too, so the result and not this text tells whether another
    // lock stands.
    if (vorhanden) *vorhanden = steht;
    // If `genau` names our lock with stamp S1 and the row now holds one with stamp S2, nothing was
    // cleared and the result is Belegt, even though user and computer are the same.
    return SperreLeer(steht) ? SperrErgebnis::Erhalten : SperrErgebnis::Belegt;
}


SperrErgebnis SperreGenauFreigeben(const SperrOrt& ort, const QString& nummer, const QString& sperrText,
                                   const QString& benutzer, const QString& computer, QString* fehler) {
    const QString sql = "UPDATE " + SperrTabelle(ort) + " SET " + kSchutzIdent + " = '' WHERE " +
                        AuftragsNummerGleich(ort, nummer) + " AND " + GenauOderUnsere(ort, sperrText, benutzer, computer) +
                        " LIMIT 1;";
    // Zero matched rows count as success without reading the row again, so unlike
    // BearbeitungsSperreFreigeben this cannot report Belegt or KeineZeile. That is enough for a
    // leftover lock, where it only matters that this text no longer stands.
    return Ausfuehren(ort, sql, fehler, nullptr) < 0 ? SperrErgebnis::Fehler : SperrErgebnis::Erhalten;
}

// Reads the order numbers first and clears the locks afterwards. `nummern` shows the state at the
// read, so a lock added in between is cleared without being listed. `fehler` is not emptied at the
// start: go by the return value.
bool ArbeitsplatzSperrenFreigeben(const SperrOrt& ort, const QString& benutzer, const QString& computer,
                                  QStringList& nummern, QString* fehler, const QStringList& ausser) {
    nummern.clear();
    if (!ort.bank || !ort.bank->Connected()) {
        if (fehler) *fehler = QStringLiteral("Keine Datenbankverbindung");
        return false;
    }
    // The same condition serves the SELECT and the UPDATE; anything that narrows it has to be
    // added before both are built.
    QString unsere = UnsereSperre(ort, benutzer, computer);
    // An empty list must add nothing, because NOT IN () is a syntax error in MySQL.
    if (!ausser.isEmpty()) {
        QStringList werte;
        for (const QString& nummer : ausser) werte << vcl::SqlValue(ort.bank, nummer);
        unsere += " AND " + kNummerIdent + " NOT IN (" + werte.join(u',') + ")";
    }
    common::db::KausalLesen(ort.bank);
    vcl::TSQLQuery q(ort.bank);
    q.setSQL("SELECT " + kNummerIdent + " FROM " + SperrTabelle(ort) + " WHERE " + unsere);
    if (!q.Open()) {
        if (fehler) *fehler = q.LastError().isEmpty() ? QStringLiteral("Lesefehler") : q.LastError();
        return false;
    }
    for (; !q.Eof(); q.Next()) nummern << q.Field(0);
    q.Close();
    // Nothing to release is success, and no UPDATE is sent.
    if (nummern.isEmpty()) return true;
    // one statement for all: a lock taken between the read and the write is one of ours too
    const QString sql = "UPDATE " + SperrTabelle(ort) + " SET " + kSchutzIdent + " = '' WHERE " + unsere + ";";
    if (Ausfuehren(ort, sql, fehler, nullptr) >= 0) return true;
    // Emptied again so that the caller does not take the orders read for released ones.
    nummern.clear();
    return false;
}
}  // namespace kortavel

// ---- Display and may-edit decision -------------------------------------------

namespace kortavel {

namespace {

// Red and blue are both EE, so the number is the same whichever of the two comes first in the
// colour value.
constexpr int kSperrHellgruen = 15663086;  // EEFFEE
const QString kFreiText = QStringLiteral("Kein Auftragsschutz vorhanden.");

// `ergebnis` and `tag` keep their default 0, which stands for free. SchlossNachSchreiben starts
// from this state too and overrides both.
SchlossAnzeige Frei() {
    SchlossAnzeige a;
    a.panelFarbe = kSperrHellgruen;
    a.schriftFarbe = vcl::clGreen;
    a.bild = 18;
    a.caption = kFreiText;
    a.hinweis = kSchlossHinweisFrei;
    return a;
}

}  // namespace

// Mode 0 trusts the flag `schutz`, mode 1 derives the protection from the record. The checks run
// from the status lock over the free state to the kind of lock text, and the first that fits
// decides the display.
SchlossAnzeige SchlossZustand(int modus, bool schutz, const QString& record, const QString& benutzer,
                              const QString& computer, bool debug) {
    using common::DateiPipe;
    const QString nummer = DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
    const QString status = DateiPipe(common::kPipeLesen, feld::Status, record);
    const QString sperre = DateiPipe(common::kPipeLesen, feld::Schutz, record);
    // the holder's names as typed, not in the form the column stores them
    const QString gezeigt = common::NameAusForm(sperre);

    // Applies only without a lock text: if one stands, it is shown instead, because it names the
    // holder. `tag` stays 0 here although `ergebnis` is -1.
    if (modus == 1 && status == QStringLiteral("Gesperrt") && sperre.isEmpty()) {
        SchlossAnzeige a;
        a.ergebnis = -1;
        a.panelFarbe = vcl::clOlive;
        a.schriftFarbe = vcl::clOlive;
        a.bild = 55;
        a.caption = QStringLiteral("Auftrag durch Feld 'Status' gesperrt.");
        a.hinweis = a.caption;
        return a;
    }
    // In mode 1 a record without an order number counts as protected, so an empty record is never
    // displayed as free.
    const bool geschuetzt = modus == 0 ? schutz : (nummer.isEmpty() || !sperre.isEmpty());
    if (!geschuetzt) return Frei();

    SchlossAnzeige a;
    // the hint keeps the text as stored: a failed release shows it again from there
    a.hinweis = sperre.isEmpty() ? kSchlossHinweisFrei : sperre;
    // Frei ends up here as well as Dauerhaft: with the flag set in mode 0 but no lock text, or in
    // mode 1 without an order number. The caption then ends after "Auftrag gesperrt: ".
    if (SperrArtVon(sperre) != SperrArt::Bearbeitung) {
        a.ergebnis = a.tag = 1;
        a.panelFarbe = a.schriftFarbe = vcl::clRed;
        a.bild = 116;
        a.caption = QStringLiteral("Auftrag gesperrt: ") + gezeigt;
        return a;
    }
    a.ergebnis = a.tag = 2;
    a.bild = 117;
    a.caption = gezeigt;
    // Our own edit lock gets a lime panel, with green writing in debug mode and grey otherwise;
    // somebody else's is red throughout.
    if (IstEigeneSperre(sperre, benutzer, computer)) {
        a.panelFarbe = vcl::clLime;
        a.schriftFarbe = debug ? vcl::clGreen : vcl::clGray;
    } else {
        a.panelFarbe = a.schriftFarbe = vcl::clRed;
    }
    return a;
}

// `ergebnis` is 1 and `tag` is 2 after taking as well as after releasing; only colours, image and
// texts differ. On a release `sperrText` is not used. The lock function takes just the display
// from here and returns its own result.
SchlossAnzeige SchlossNachSchreiben(bool gesetzt, const QString& sperrText) {
    SchlossAnzeige a = Frei();
    a.tag = 2;
    if (gesetzt) {
        a.panelFarbe = vcl::clLime;
        a.schriftFarbe = vcl::clGray;
        a.bild = 117;
        a.caption = common::NameAusForm(sperrText);
        a.hinweis = sperrText;
    }
    a.ergebnis = 1;
    return a;
}

BearbeitenEntscheid AndereKopieBearbeitet(const QString& nummer, const QString& sperrText, const QString& benutzer,
                                          const QString& computer) {
    // For a blank `sperrText` the box shows the owner that is about to appear, such as "wird
    // soeben gesetzt > anna  (PC: PC7)". NameAusForm runs over either text, because SperrInhaber
    // delivers the names in their stored form.
    BearbeitenEntscheid e;
    e.erlaubt = false;
    e.flags = vcl::mbIconInformation;
    // the other copy has named the order and is writing its lock: whose it will be is known
    const QString schutz = common::NameAusForm(SperreLeer(sperrText) ? "wird soeben gesetzt" + SperrInhaber(benutzer, computer)
                                                                      : sperrText);
    e.meldung = QStringLiteral("Der Auftrag wird zur Zeit in einer anderen Kopie des\r") +
                "Programms an diesem Arbeitsplatz bearbeitet und kann\r" + "daher hier nicht bearbeitet werden.\r\r" +
                "Auftrag\t: " + nummer + "\r\r" + "Schutz \t: " + schutz + "\r";
    return e;
}

// `aufheben` changes only the middle part of the message; the decision is a refusal either way.
// The file's own error comes first, as the reason for what follows.
BearbeitenEntscheid KopienUnbekannt(const QString& nummer, const QString& dateiFehler, bool aufheben) {
    BearbeitenEntscheid e;
    e.erlaubt = false;
    e.flags = vcl::mbIconWarning;
    e.meldung = dateiFehler + "\r\r" +
                (aufheben ? QStringLiteral("Daher ist nicht bekannt, ob der Schreibschutz des Auftrags einer\r") +
                                "anderen Kopie des Programms an diesem Arbeitsplatz gehört:\r" +
                                "er bleibt bestehen."
                          : QStringLiteral("Daher ist nicht bekannt, ob eine andere Kopie des Programms an\r") +
                                "diesem Arbeitsplatz den Auftrag bearbeitet: er kann hier zur Zeit\r" +
                                "nicht bearbeitet werden.") +
                "\r\rAuftrag\t: " + nummer + "\r";
    return e;
}

// The order of the checks is the rule: our own lock, then the status, then other locks. The result
// starts as permitted, so each early return of an untouched `e` is a yes.
BearbeitenEntscheid DarfBearbeiten(const QString& record, const QString& benutzer, const QString& computer,
                                   bool administrator) {
    using common::DateiPipe;
    const QString nummer = DateiPipe(common::kPipeLesen, feld::Auftragnummer, record);
    const QString status = DateiPipe(common::kPipeLesen, feld::Status, record);
    const QString annahme = DateiPipe(common::kPipeLesen, feld::Annahme, record);
    const QString sperre = DateiPipe(common::kPipeLesen, feld::Schutz, record);

    BearbeitenEntscheid e;
    // Comes before the status check, so whoever already holds the order, by edit lock or permanent
    // protection, may go on even if its status is "Gesperrt" and he is no administrator.
    if (IstEigeneSperre(sperre, benutzer, computer)) return e;
    // An administrator passes only this check; another user's lock still stops him in the switch
    // below.
    if (status == QStringLiteral("Gesperrt") && !administrator) {
        // The user named in the Annahme field may edit despite the status, but only while no lock
        // text stands. With a foreign lock he gets the status message below and not the one about
        // the lock.
        if (sperre.isEmpty() && annahme == benutzer) return e;
        e.erlaubt = false;
        e.flags = vcl::mbIconWarning;
        e.meldung = QStringLiteral("Der Auftrag ist durch das Feld 'Status' gesperrt\r") +
                    "und kann daher von Ihnen nicht bearbeitet werden.\r\r" + "Auftrag \t: " + nummer + "\r\r" +
                    "Annahme \t: " + annahme + "\r" + "Benutzer\t: " + benutzer + "\r\r" +
                    "Nur ein Benutzer mit Administratorrecht oder\r" + "Auftragsanleger kann diesen bearbeiten.";
        return e;
    }
    // Our own locks have already returned above, so both refusals below concern another user or
    // another computer.
    switch (SperrArtVon(sperre)) {
    case SperrArt::Frei:
        return e;
    case SperrArt::Bearbeitung:
        e.flags = vcl::mbIconInformation;
        e.meldung = QStringLiteral("Der Auftrag wird zur Zeit durch einen anderen\r") +
                    "User bearbeitet und kann daher von Ihnen nicht\r" + "bearbeitet werden.\r\r" + "Auftrag\t: " +
                    nummer + "\r\r" + "Schutz \t: " + common::NameAusForm(sperre) + "\r";
        break;
    case SperrArt::Dauerhaft:
        e.flags = vcl::mbIconError;
        e.meldung = QStringLiteral("Der Auftrag ist dauerhaft geschützt und kann zur\r") +
                    "Zeit daher von Ihnen nicht bearbeitet werden.\r\r" + "Auftrag\t: " + nummer + "\r\r" +
                    "Schutz \t: " + common::NameAusForm(sperre) + "\r";
        break;
    }
    // Reached only through the two breaks; Frei has returned before. A new kind of lock that
    // leaves the switch by break is refused as well.
    e.erlaubt = false;
    return e;
}

}  // namespace kortavel
