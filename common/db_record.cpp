/*
 * Writes one pipe record into a table row, or deletes the row its key names. DB_RecordFunktion()
 * packs the order program's arguments, DB_RecordFunktionKern() checks the connection and turns
 * exceptions into log lines and boxes, and RecordSchreiben does the work between. A save reads the
 * table's columns, looks the key up where the mode asks for it, checks the values and only then
 * builds an INSERT or UPDATE. The steps share the main query lzQuery: its fields and last error
 * are read right after the statement they belong to, so no other statement may come between.
 */
#include "common/db_record.h"
#include "platform/zeichengrenze.h"

#include "common/datei_zeigen.h"
#include "common/pipefeld.h"
#include "common/db_befehle.h"
#include "common/db_connect.h"
#include "common/db_fehlerlage.h"
#include "common/db_lesen.h"
#include "common/maincontext.h"
#include "common/wertweg.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/sysutils.h"
#include "platform/textfile.h"

#include <cctype>
#include <exception>

namespace common {

using namespace common::db;

namespace {

const QString kRecordCaption = QStringLiteral("FunktionDatenbank::DB_RecordFunktion");
const QString kKopf = QStringLiteral("FunktionDatenbank::DB_RecordFunktion\r\r");

// Thrown when the order lacks its table or key; DB_RecordFunktionKern() catches it and shows
// `grund`. It leaves lauf() before anything is written.
struct RecordAbbruch {
    QString grund;
};

QString Name(const QString& name) { return vcl::SqlIdent(name); }

// The columns a record is paired with.
struct RecordSpalten {
    // The lists run in parallel: entry i of each describes the same column, whose value is field i
    // + 1 of the record. A column left out must be left out of all of them.
    QStringList namen;
    QList<bool> datum;  // date columns get 'dd.mm.yyyy' values in the server's form
    QStringList leer;   // what an empty field writes (LeerWert), "" for ''
    QList<int> laenge;  // characters a text column holds, 0 where no length applies
    QList<int> bytes;   // the order program's byte columns (0x form): the bytes they hold, 0 no limit; -1 text
    // Two columns A and B give "|A|B|"; no columns give a single "|".
    QString pipe() const { return namen.isEmpty() ? QStringLiteral("|") : u'|' + namen.join(u'|') + u'|'; }
};

// The key condition: one column with the value of field `index`, or every
// column of a key list with the field of the same number. `fremd` receives the
// lines naming key values a latin1 connection cannot carry (their '?' could
// match another row).
QString Bedingung(const RecordAuftrag& a, const QString& daten, int index, QString& fremd) {
    const vcl::TSQLConnection* bank = Main()->lzBank;
    QStringList teile, namen, werte;
    // A leading "|" marks a key list: "|NR|POS|" pairs NR with field 1 and POS with field 2, and
    // `index` is not used. A plain "NR" with index 3 takes field 3.
    if (a.schluessel.startsWith(u'|')) {
        for (int i = 1;; ++i) {
            const QString name = FeldGetrimmt(a.schluessel, i);
            // The first empty name ends the list; the loop has no other end.
            if (name.isEmpty()) break;
            namen << name;
            werte << FeldGetrimmt(daten, i);
        }
    } else if (!a.schluessel.trimmed().isEmpty()) {
        namen << a.schluessel.trimmed();
        werte << FeldGetrimmt(daten, index);
    }
    // Without a key the WHERE clause would have no condition, so the run is given up here.
    if (namen.isEmpty()) throw RecordAbbruch{QStringLiteral("Kein Schlüsselfeld angegeben")};
    for (int i = 0; i < namen.size(); ++i) teile << Name(namen[i]) + u'=' + vcl::SqlValue(bank, werte[i]);
    // The values are put into a record of their own because the check pairs name i with field i +
    // 1, while a single key's value may come from any field of `daten`.
    fremd = bank && bank->IsUnicode() ? QString() : FremdeZeichenWerte(namen, u'|' + werte.join(u'|') + u'|');
    return teile.join(QStringLiteral(" AND "));
}

// 50 characters of the start and 50 of the values: the editor's short form of a statement.
QString EditorKurz(const QString& sql) {
    // In an INSERT this finds the start of the value list, so the second piece shows values and
    // not more column names.
    qsizetype wert = sql.indexOf(QStringLiteral(" VALUE"));
    if (wert < 0) wert = 0;
    return sql.left(50) + QStringLiteral("...  ...") + sql.mid(wert, 50) + QStringLiteral("...");
}

// One object serves one order and keeps only a reference to it, so the order must outlive the
// object. daten_ is the record as lauf() prepared it; maske_ is the statement built last, which
// the error handling reads after an exception.
class RecordSchreiben {
public:
    RecordSchreiben(const RecordAuftrag& a, MainContext* m)
        : a_(a), m_(m), auftraege_(a.programm == Programm::Auftraege) {}
    int lauf();
    const QString& maske() const { return maske_; }
    // Shows why nothing was written, whatever the error-box switch says.
    void gescheitert(const QString& grund);

private:
    RecordSpalten spaltenLesen();
    int schreiben(const RecordSpalten& spalten, const QString& bedingung, bool neu);
    QString zuLang(const RecordSpalten& spalten) const;
    int loeschen(const QString& bedingung);
    // Refuses the record before anything is written: a status line and a message.
    int verweigern(const QString& text, const QString& logText);
    // The characters of the column the server refused as unstorable, named.
    QString verweigerteZeichen(const RecordSpalten& spalten) const;
    bool ausfuehren(const QString& ergebnisText);
    // The server's reason for the last failed statement, as a closing paragraph.
    QString grundText() const;
    void dump(bool lief);

    const RecordAuftrag& a_;
    MainContext* m_;
    bool auftraege_;
    QString daten_;
    QString maske_;
};

// Returns 1 when the row was written or deleted, and 0 when the record was refused or a statement
// failed. Mode 1 looks the key up and then inserts or updates, mode 101 inserts without looking,
// mode 5 deletes.
int RecordSchreiben::lauf() {
    daten_ = a_.daten;
    // Stored format of the order program: a backslash is kept as byte 166.
    if (auftraege_) daten_.replace(u'\\', QChar(166));
    daten_ = vcl::TrimCtl(daten_);
    // The editor's single key is in field 1; the order program may name another field, and 0 or
    // less falls back to 1.
    const int index = auftraege_ && a_.schluesselIndex > 0 ? a_.schluesselIndex : 1;

    if (DebugModus())
        Debug(kKopf + QStringLiteral("Tabelle zTable: ") + a_.tabelle + QStringLiteral("\r\rFeldname zFName: ") +
              a_.schluessel + QStringLiteral("\r\rDaten zData:\r") + daten_.left(100) + QStringLiteral("..."));

    const bool einfuegen = a_.modus == 1 || (auftraege_ && a_.modus == 101);
    // Any other mode ends here with 1 and touches no table; this includes 101 when it comes from
    // the editor.
    if (!einfuegen && a_.modus != 5) return 1;
    if (a_.tabelle.trimmed().isEmpty()) throw RecordAbbruch{QStringLiteral("Keine Tabelle angegeben")};

    QString fremd;
    // A delete needs only the key, so it is settled before the column list is read.
    if (a_.modus == 5) {
        const QString bedingung = Bedingung(a_, daten_, index, fremd);
        if (!fremd.isEmpty()) return verweigern(FremdeZeichenText(fremd), fremd);
        return loeschen(bedingung);
    }

    const RecordSpalten spalten = spaltenLesen();
    // An empty list means the columns could not be read. Without names the fields cannot be
    // paired, so nothing is written.
    if (spalten.namen.isEmpty()) {
        if (auftraege_) m_->zEintragNr.clear();
        gescheitert(LetzterLeseFehler());
        return 0;
    }
    // Handed over before the checks below, so the caller has the column list even when the record
    // is then refused.
    if (a_.spalten) *a_.spalten = spalten.pipe();
    // Needs no key and does not ask whether such a row exists; the condition stays empty because
    // an INSERT has none.
    if (a_.modus == 101) return schreiben(spalten, QString(), true);

    const QString bedingung = Bedingung(a_, daten_, index, fremd);
    if (!fremd.isEmpty()) return verweigern(FremdeZeichenText(fremd), fremd);
    const QString abfrage =
        QStringLiteral("SELECT * FROM ") + Name(a_.tabelle) + QStringLiteral(" WHERE ") + bedingung + QStringLiteral(" LIMIT 1");
    if (DebugModus()) {
        const QString zWhere = QStringLiteral("WHERE ") + bedingung + QStringLiteral(" LIMIT 1");
        Debug((auftraege_ ? QStringLiteral("zWhere: ") + zWhere + QStringLiteral("\r\r") : QString()) +
              QStringLiteral("Bedingung z2: \r\r") + abfrage);
    }
    LeseArt art;
    // Both forms begin a record with the separator. A found row whose fields are all empty
    // therefore still gives a text with "|", and only a missing row gives the empty answer that
    // `neu` is taken from.
    art.lieferung = auftraege_ ? Lieferung::AlleRecords : Lieferung::LetzterRecord;
    const QString antwort = DB_TabelleLesenKern(art, 0, abfrage, QStringLiteral("|"), a_.ziel).trimmed();
    // A failed look-up is no found row: nothing is written.
    if (IstLeseFehler(antwort)) {
        gescheitert(LetzterLeseFehler());
        return 0;
    }
    const bool neu = antwort.isEmpty();
    if (DebugModus())
        Debug(kKopf + QStringLiteral("Anfrage Prüfung z2:\r") + abfrage + QStringLiteral("\r\rRückgabewert z1 (Len z1=%1):\r>")
                                                                              .arg(antwort.size()) +
              antwort + QStringLiteral("<\r\rErgebnis oNeu: ") + (neu ? QStringLiteral("-1") : QStringLiteral("0")));
    return schreiben(spalten, bedingung, neu);
}

RecordSpalten RecordSchreiben::spaltenLesen() {
    // Only the names are needed: no rows are fetched.
    maske_ = QStringLiteral("SELECT * FROM ") + Name(a_.tabelle) + QStringLiteral(" LIMIT 0");
    LeseArt art;
    art.lieferung = Lieferung::Feldnamen;
    const QString antwort = DB_TabelleLesenKern(art, 0, maske_, QStringLiteral("|"), StatusLog());
    RecordSpalten spalten;
    // The empty list tells lauf() of the failure; the reason is fetched there with
    // LetzterLeseFehler().
    if (IstLeseFehler(antwort)) return spalten;
    // The reader leaves the query open with the result's fields.
    for (const vcl::TFieldInfo& f : m_->lzQuery->Fields()) {
        // The record has no field for the identifier: with the columns FELD_ID, A and B, field 1
        // belongs to A. Skipping it here also keeps it out of the INSERT and the UPDATE.
        if (f.Name.compare(QStringLiteral("FELD_ID"), Qt::CaseInsensitive) == 0) continue;
        spalten.namen << f.Name;
        spalten.datum << (f.DataType == vcl::TFieldType::Date || f.DataType == vcl::TFieldType::DateTime ||
                          f.DataType == vcl::TFieldType::TimeStamp);
        // A longer value is refused with its column named (the strict session would refuse it less readably).
        // The result's metadata gives the declared length in characters (the
        // connection's latin1).
        // The order program reads a byte column as 0x and hex digits (on the utf8mb4 connection).
        const bool bytes = auftraege_ && m_->lzBank && m_->lzBank->IsUnicode() && SpalteBytes(f);
        // Each column is measured by one check only. A byte column of 16 gets length 0 and bytes
        // 16, a text column of 50 gets length 50 and bytes -1; 0 and -1 make the other check pass
        // over it.
        spalten.laenge << (bytes ? 0 : SpaltenLaenge(f));
        spalten.bytes << (bytes ? SpaltenLaenge(f) : -1);
        spalten.leer << LeerWert(f);
    }
    if (DebugModus())
        Debug(kKopf + QStringLiteral("Feldbezeichnungen zFeld:\r") + spalten.pipe().left(100) +
              QStringLiteral("...\r\rDaten zData:\r") + daten_.left(100) + QStringLiteral("..."));
    if (a_.still != 1) {
        Zeile(a_.ziel, 101, kGruen, QStringLiteral("\tSQL-Befehl:"));
        Zeile(a_.ziel, 1, kGruen, QStringLiteral("\t \t \t") + maske_);
    }
    return spalten;
}

// Joins the complaints of both checks, with a line break only when both have something to say. An
// empty result means that all values fit.
QString RecordSchreiben::zuLang(const RecordSpalten& spalten) const {
    const QString text = ZuLangeWerte(spalten.namen, spalten.laenge, daten_);
    const QString bytes = ByteWerteFehler(spalten.namen, spalten.bytes, daten_);
    return text.isEmpty() || bytes.isEmpty() ? text + bytes : text + u'\r' + bytes;
}

int RecordSchreiben::schreiben(const RecordSpalten& spalten, const QString& bedingung, bool neu) {
    const vcl::TSQLConnection* bank = m_->lzBank;
    // Refused before anything is written: a value is never cut to fit.
    const QString zuLangText = zuLang(spalten);
    if (!zuLangText.isEmpty())
        return verweigern(zuLangText + QStringLiteral("\r\rDer Datensatz wurde nicht gespeichert."), zuLangText);
    // latin1 would store '?' for them
    const QString fremd = bank->IsUnicode() ? QString() : FremdeZeichenWerte(spalten.namen, daten_);
    if (!fremd.isEmpty()) return verweigern(FremdeZeichenText(fremd), fremd);
    QStringList werte;
    for (int i = 0; i < spalten.namen.size(); ++i) {
        QString wert = FeldGetrimmt(daten_, i + 1);
        // Comes before the quoting: NULL must stand bare in the statement, and through SqlValue()
        // it would become a text. Columns without an empty form go on and take ''.
        if (!spalten.leer[i].isEmpty() && wert.trimmed().isEmpty()) {
            werte << spalten.leer[i];
            continue;
        }
        // BytesLiteral() gives an empty text for a malformed value, which would leave a hole in
        // the statement. The check at the start has already refused such a record, so it must stay
        // ahead of this loop.
        if (spalten.bytes[i] >= 0) {
            werte << BytesLiteral(wert);
            continue;
        }
        // A value that is not in the 'dd.mm.yyyy' form passes unchanged and is left to the server
        // to judge.
        if (spalten.datum[i]) wert = DatumFuerServer(wert);
        werte << vcl::SqlValue(bank, wert);
    }
    const QString tabelle = Name(a_.tabelle);
    if (neu) {
        QStringList namen;
        for (const QString& n : spalten.namen) namen << Name(n);
        // Names the columns, so the identifier left out of the list gets whatever the table itself
        // provides for it.
        maske_ = QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" (") + namen.join(u',') +
                 QStringLiteral(") VALUES (") + werte.join(u',') + u')';
    } else {
        // Assigns every listed column, changed or not, so an empty field in the record overwrites
        // what the row held. LIMIT 1 keeps the change to one row even if the key matches several.
        QStringList zuweisungen;
        for (int i = 0; i < spalten.namen.size(); ++i) zuweisungen << Name(spalten.namen[i]) + u'=' + werte[i];
        maske_ = QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ") + zuweisungen.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE ") + bedingung + QStringLiteral(" LIMIT 1");
    }
    // The text passed is logged only when the statement ran but did not change exactly one row.
    const bool lief = ausfuehren(neu ? QStringLiteral("\tDatensatz nicht eingefügt => ")
                                     : QStringLiteral("\tDatensatz nicht gefunden, nichts geändert => "));
    if (auftraege_) {
        if (DebugModus() || !lief) dump(lief);
        m_->zEintragNr.clear();
    }
    if (lief) return 1;
    const QString kopf = QStringLiteral("Ändern des Datensatzes (Record) NICHT erfolgreich.\r\r") +
                         QStringLiteral("Sie finden weitere Informationen in der Statusanzeige des DB-Panels.\r\rzMaske:\r");
    // The reason and the refused characters come from the query's last error, so this text must be
    // put together before another statement runs.
    Hinweis(kopf + (auftraege_ ? maske_ : EditorKurz(maske_)) + grundText() + verweigerteZeichen(spalten));
    return 0;
}

// Returns 0 so that callers can return the call itself. In the log the line breaks become blanks,
// which keeps the reason on one line.
int RecordSchreiben::verweigern(const QString& text, const QString& logText) {
    if (auftraege_) m_->zEintragNr.clear();
    Zeile(StatusLog(), 100, kRot, QStringLiteral("\tDatensatz nicht geschrieben => ") + a_.tabelle);
    Zeile(StatusLog(), 0, kRot, QStringLiteral("\t") + QString(logText).replace(u'\r', u' '));
    Hinweis(text);
    return 0;
}

QString RecordSchreiben::verweigerteZeichen(const RecordSpalten& spalten) const {
    // 1366: a value the column's character set cannot hold
    if (m_->lzQuery->LastErrorNumber() != 1366) return {};
    // The column's name is taken from the server's message and searched in the list; no match ends
    // the loop at -1, and the box then goes without this paragraph.
    const QString spalte = VerweigerteSpalte(m_->lzQuery->LastError());
    qsizetype i = spalten.namen.size() - 1;
    while (i >= 0 && spalten.namen[i].compare(spalte, Qt::CaseInsensitive) != 0) --i;
    if (i < 0) return {};
    const QString fremd = vcl::ansiFremdeZeichen(FeldGetrimmt(daten_, int(i) + 1));
    if (fremd.isEmpty()) return {};
    return QStringLiteral("\r\rDas Feld '") + spalten.namen[i] + QStringLiteral("' kann diese Zeichen nicht speichern: ") +
           ZeichenMitCode(fremd);
}

int RecordSchreiben::loeschen(const QString& bedingung) {
    // LIMIT 1 removes one row at most, even where the key matches several.
    maske_ = QStringLiteral("DELETE FROM ") + Name(a_.tabelle) + QStringLiteral(" WHERE ") + bedingung + QStringLiteral(" LIMIT 1");
    if (DebugModus()) Debug(kKopf + QStringLiteral("Lösche Datensatz...\r\r") + maske_);
    if (ausfuehren(QStringLiteral("\tDatensatz nicht gefunden, nichts gelöscht => "))) return 1;
    const QString hinweis = auftraege_ ? QStringLiteral("Sie finden weitere Informationen im Reiter 'Status'.")
                                       : QStringLiteral("Sie finden weitere Informationen in der Statusanzeige des DB-Panels.");
    Hinweis(QStringLiteral("Löschen des Datensatzes (Record) NICHT erfolgreich.\r\r") + hinweis +
            QStringLiteral("\r\rzMaske:\r") + maske_ + grundText());
    return 0;
}

// Runs the statement once; it counts only when it changed exactly one row.
bool RecordSchreiben::ausfuehren(const QString& keineZeile) {
    // Starts at a count that is no success: if the call leaves it unset, the statement counts as
    // not having changed its row.
    qint64 betroffen = -1;
    if (!DB_TabelleFunktionenKern(a_.programm, 1, a_.tabelle, maske_, StatusLog(), &betroffen)) return false;
    if (betroffen == 1) return true;
    Zeile(StatusLog(), 100, kRot, keineZeile + a_.tabelle);
    return false;
}

QString RecordSchreiben::grundText() const {
    const QString grund = m_->lzQuery->LastError();
    // Empty when the statement ran without an error but met no row; the box then shows no reason,
    // and the line in the status log tells it.
    return grund.isEmpty() ? QString() : QStringLiteral("\r\r") + grund;
}

void RecordSchreiben::gescheitert(const QString& grund) {
    const QString kopf = a_.modus == 5 ? QStringLiteral("Löschen des Datensatzes (Record) NICHT erfolgreich.")
                                       : QStringLiteral("Ändern des Datensatzes (Record) NICHT erfolgreich.");
    Hinweis(kopf + (grund.isEmpty() ? QString() : QStringLiteral("\r\r") + grund));
}

void RecordSchreiben::dump(bool lief) {
    if (m_->zTempPfad.isEmpty()) return;
    // The name is appended directly, so zTempPfad has to end with a path separator. The file holds
    // the masked statement and is shown only if it could be written.
    const QString datei = m_->zTempPfad + QStringLiteral("DB_RecordFunktion.txt");
    const QStringList zeilen = {Maskiert(maske_), QStringLiteral(" "), QStringLiteral("Table: ") + a_.tabelle,
                                QStringLiteral(" "), QStringLiteral("Ergebnis: ") + (lief ? QStringLiteral("-1") : QStringLiteral("0"))};
    if (vcl::WriteOwnLinesAtomic(datei, zeilen)) AusgabeZeigen(datei);
}

}  // namespace

// The declared size counts for text and blob types only; numbers, dates and the rest give 0, which
// the length checks read as no limit.
int SpaltenLaenge(const vcl::TFieldInfo& f) {
    const bool text = f.DataType == vcl::TFieldType::String || f.DataType == vcl::TFieldType::Memo ||
                      f.DataType == vcl::TFieldType::Graphic;
    return text ? f.Size : 0;
}

qsizetype ZeichenZahl(QStringView text) { return vcl::ZeichenZahl(text); }

QString ZuLangeWerte(const QStringList& namen, const QList<int>& laengen, const QString& daten) {
    QStringList zeilen;
    // Stops at the shorter list. With 5 allowed, "abcde" passes and "abcdef" is named with 6
    // characters; the trimmed value is counted, so blanks at the ends do not matter.
    for (int i = 0; i < namen.size() && i < laengen.size(); ++i) {
        const int erlaubt = laengen[i];
        if (erlaubt <= 0) continue;
        const qsizetype n = ZeichenZahl(FeldGetrimmt(daten, i + 1));
        if (n > erlaubt)
            zeilen << QStringLiteral("Der Wert für das Feld '%1' ist zu lang (%2 Zeichen, erlaubt sind %3).")
                          .arg(namen[i])
                          .arg(n)
                          .arg(erlaubt);
    }
    return zeilen.join(QStringLiteral("\r"));
}

// One line for each field with such characters, in the form "- 'NAME': → (U+2192)". An empty
// result means there are none, which is how the callers ask.
QString FremdeZeichenWerte(const QStringList& namen, const QString& daten) {
    QStringList zeilen;
    for (int i = 0; i < namen.size(); ++i) {
        const QString fremd = vcl::ansiFremdeZeichen(FeldGetrimmt(daten, i + 1));
        if (!fremd.isEmpty()) zeilen << QStringLiteral("- '") + namen[i] + QStringLiteral("': ") + ZeichenMitCode(fremd);
    }
    return zeilen.join(u'\r');
}

// Turns the shown form into an SQL literal: "0x4954" becomes X'4954', and an empty value or a bare
// "0x" becomes X''. An empty result means the text is no such form, so callers must tell it from
// X''.
QString BytesLiteral(QStringView wert) {
    if (wert.isEmpty()) return QStringLiteral("X''");
    // The prefix is two characters long, so an even total means whole bytes: "0x495" has five
    // characters and is refused.
    if (!wert.startsWith(u"0x") || wert.size() % 2) return QString();
    // isxdigit() is defined only for the values of an unsigned char; characters from 0x80 on are
    // passed as 0, which is no hex digit, and are refused.
    for (const QChar c : wert.sliced(2))
        if (!isxdigit(c.unicode() < 0x80 ? c.unicode() : 0)) return QString();
    return QStringLiteral("X'") + wert.sliced(2).toString() + u'\'';
}

// The form is checked first, then the length: "0x49542D31" has 10 characters, and (10 - 2) / 2
// gives 4 bytes. An empty value passes, since its count comes out as -1. A limit of 0 checks the
// form alone, and -1 skips the column.
QString ByteWerteFehler(const QStringList& namen, const QList<int>& bytes, const QString& daten) {
    QStringList zeilen;
    for (int i = 0; i < namen.size() && i < bytes.size(); ++i) {
        if (bytes[i] < 0) continue;
        const QString wert = FeldGetrimmt(daten, i + 1);
        if (BytesLiteral(wert).isEmpty())
            zeilen << QStringLiteral("Das Feld '%1' hält Bytes und zeigt sie als 0x mit zwei Hexziffern je Byte "
                                     "(z. B. 0x49542D31 für IT-1); >%2< ist keine solche Angabe.")
                          .arg(namen[i], wert.left(60));
        else if (bytes[i] > 0 && (wert.size() - 2) / 2 > bytes[i])
            zeilen << QStringLiteral("Der Wert für das Feld '%1' ist zu lang (%2 Bytes, erlaubt sind %3).")
                          .arg(namen[i])
                          .arg((wert.size() - 2) / 2)
                          .arg(bytes[i]);
    }
    return zeilen.join(QStringLiteral("\r"));
}

QString FremdeZeichenText(const QString& zeilen) {
    return QStringLiteral("Folgende Angaben enthalten Zeichen, die die Datenbank nicht speichern kann:\r\r") + zeilen +
           QStringLiteral("\r\rBitte ersetzen Sie diese Zeichen. Der Datensatz wurde nicht gespeichert.");
}

int DB_RecordFunktionKern(const RecordAuftrag& auftrag) {
    MainContext* m = Main();
    if (!m || !DB_ConnectPruefen(0) || !m->lzQuery) return 0;
    // Stands outside the try block because the handling below still asks it for the last statement
    // and for its failure message.
    RecordSchreiben schreiben(auftrag, m);
    // Stays empty for an exception of unknown type; the log line and the boxes then go without a
    // reason.
    QString grund;
    try {
        return schreiben.lauf();
    } catch (const RecordAbbruch& a) {
        grund = a.grund;
    } catch (const std::exception& e) {
        grund = QString::fromUtf8(e.what());
    } catch (...) {
    }
    // Reached only after an exception, since a normal run has returned its result above. The
    // column reader leaves the query open, so it is closed here.
    m->lzQuery->Close();
    const bool auftraege = auftrag.programm == Programm::Auftraege;
    Zeile(StatusLog(), 100, kRot, QStringLiteral("\tSQL Fehler => ") + (auftraege ? schreiben.maske() : auftrag.tabelle));
    if (!grund.isEmpty()) Zeile(StatusLog(), 0, kRot, QStringLiteral("\t") + grund);
    // The detail box may be switched off; that nothing was written is said all the same.
    if (FehlerboxenAus()) schreiben.gescheitert(grund);
    if (auftraege) {
        // A lost connection gets its own box without the statement; only other failures show the
        // SQL text.
        if (!VerbindungsverlustMelden(grund, kRecordCaption,
                                      QStringLiteral("Der Datensatz wurde nicht gespeichert.")))
            SqlWarnung(QStringLiteral("Form1 -> SQL Fehler!\r\rSQL: ") + schreiben.maske(), grund, kRecordCaption);
    } else {
        SqlWarnung(QStringLiteral("Form1 -> SQL Fehler!\r\rp1: %1\r\rzTable: ").arg(auftrag.modus) + auftrag.tabelle +
                       QStringLiteral("   zFName: ") + auftrag.schluessel + QStringLiteral("\r\rzData:\r") + auftrag.daten,
                   grund, kRecordCaption);
    }
    return 0;
}

// The order program's way in. The order lives on this stack frame for the whole call, which the
// reference kept by RecordSchreiben relies on.
int DB_RecordFunktion(int modus, int still, int schluesselIndex, const QString& tabelle, const QString& schluessel,
                      const QString& daten, QObject* ziel) {
    RecordAuftrag a;
    a.programm = Programm::Auftraege;
    a.modus = modus;
    a.still = still;
    a.schluesselIndex = schluesselIndex;
    a.tabelle = tabelle;
    a.schluessel = schluessel;
    a.daten = daten;
    a.ziel = ziel;
    return DB_RecordFunktionKern(a);
}

}  // namespace common
