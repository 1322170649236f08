#include "orders/orders/auftragszeile.h"

#include "common/dateipipe.h"
#include "common/pipefeld.h"
#include "common/db_lesen.h"
#include "common/db_record.h"
#include "common/db_protokoll.h"
#include "common/db_wiederholen.h"
#include "common/wertweg.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragstabelle.h"
#include "orders/orders/historie.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/sqltext.h"
#include "platform/sysutils.h"

#include <QRegularExpression>

namespace kortavel {

namespace {

struct Spalte {
    QString name;
    bool datum = false;  // 'dd.mm.yyyy' values go in the server's form
    int laenge = 0;      // characters the column holds, 0 where no length applies
    QString leer;        // what an empty field writes (LeerWert), "" for ''
    int bytes = -1;      // a byte column read as 0x and hex digits: the bytes it holds (0: no limit); -1 text
};

// The columns of the table in their order, without FELD_ID: the record's fields pair with them.
bool SpaltenLesen(const SperrOrt& ort, QList<Spalte>& spalten, ZeilenErgebnis& e) {
    vcl::TSQLQuery q(ort.bank);
    e.maske =
        QStringLiteral("SELECT * FROM ") + vcl::SqlIdent(kAuftragsTabelle, ort.hochkomma) + QStringLiteral(" LIMIT 0");
    q.setSQL(e.maske);
    if (!q.Open()) {
        e.fehler = q.LastError().isEmpty() ? QStringLiteral("Lesefehler") : q.LastError();
        e.fehlerNummer = q.LastErrorNumber();
        return false;
    }
    for (const vcl::TFieldInfo& f : q.Fields()) {
        if (f.Name.compare(QStringLiteral("FELD_ID"), Qt::CaseInsensitive) == 0) continue;
        // the reader gives a byte column's values as 0x and hex digits (on the utf8mb4 connection)
        const bool bytes = ort.bank->IsUnicode() && common::SpalteBytes(f);
        spalten.append({f.Name,
                        f.DataType == vcl::TFieldType::Date || f.DataType == vcl::TFieldType::DateTime ||
                            f.DataType == vcl::TFieldType::TimeStamp,
                        bytes ? 0 : common::SpaltenLaenge(f), common::db::LeerWert(f),
                        bytes ? common::SpaltenLaenge(f) : -1});
    }
    if (spalten.isEmpty()) e.fehler = QStringLiteral("Keine Spalten in ") + kAuftragsTabelle;
    return !spalten.isEmpty();
}

// The record in its stored form: "\" kept as byte 166, fields trimmed.
QString Gespeichert(const QString& record) {
    QString r = record;
    r.replace(u'\\', QChar(166));
    return vcl::TrimCtl(r);
}

// A text as a literal of the server's UTF-8 in hex digits, for the expressions
// the server works out itself (the history's append, the character check).
QString Utf8Literal(const QString& text) {
    return QStringLiteral("_utf8mb4 X'") + QString::fromLatin1(text.toUtf8().toHex()) + u'\'';
}

QString Wert(const SperrOrt& ort, const QString& daten, int i, const Spalte& s) {
    QString w = common::DateiPipe(common::kPipeLesen, i + 1, daten, QStringLiteral("!!"));
    if (!s.leer.isEmpty() && w.trimmed().isEmpty()) return s.leer;
    if (s.bytes >= 0) return common::BytesLiteral(w);  // ByteWerteFehler checked it
    if (s.datum) w = common::db::DatumFuerServer(w);
    return vcl::SqlValue(ort.bank, w);
}

// The value a write sends for column i: the order text `text` whole where one is
// given (a record cannot carry its "|", nor tell its "\\" from byte 166), else the record's.
QString Gesendet(const SperrOrt& ort, const QString& daten, int i, const Spalte& s, const QString& text) {
    if (i + 1 != feld::Auftragstext || text.isNull() || s.bytes >= 0) return Wert(ort, daten, i, s);
    if (!s.leer.isEmpty() && text.trimmed().isEmpty()) return s.leer;
    return vcl::SqlValue(ort.bank, text);
}

// A value longer than its column is refused before anything is written, with a
// message naming the column (the strict session would refuse it less readably).
// So is a value of a byte column that is not the 0x form it is shown in: it would
// be stored as that text.
bool PasstAlles(const SperrOrt& ort, const QList<Spalte>& spalten, const QString& daten, ZeilenErgebnis& e) {
    QStringList namen;
    QList<int> laengen, bytes;
    for (const Spalte& s : spalten) {
        // the field as the user sees it where the titles name it, else its column
        const QString titel = common::FeldRoh(ort.titel, namen.size() + 1).trimmed();
        namen << (titel.isEmpty() ? s.name : titel);
        laengen << s.laenge;
        bytes << s.bytes;
    }
    e.fehler = common::ZuLangeWerte(namen, laengen, daten);
    const QString byteFehler = common::ByteWerteFehler(namen, bytes, daten);
    if (!byteFehler.isEmpty()) e.fehler += (e.fehler.isEmpty() ? QString() : QStringLiteral("\r")) + byteFehler;
    e.eigen = !e.fehler.isEmpty();
    return !e.eigen;
}

bool Verbunden(const SperrOrt& ort, ZeilenErgebnis& e) {
    if (ort.bank && ort.bank->Connected()) return true;
    e.fehler = QStringLiteral("Keine Datenbankverbindung");
    return false;
}

void ZeilenProtokoll(const SperrOrt& ort, const ZeilenErgebnis& e) {
    using namespace common::db;
    if (!ort.protokoll) return;
    if (e.art == ZeilenErgebnis::Fehler) {
        Zeile(ort.protokoll, 100, kRot, QStringLiteral("\tSQL Fehler => ") + kAuftragsTabelle);
        Zeile(ort.protokoll, 0, kRot, QStringLiteral("\t") + e.fehler);
    } else if (Protokollieren()) {
        Zeile(ort.protokoll, 100, kGruen, QStringLiteral("\tSQL-Befehl:"));
        Zeile(ort.protokoll, 0, kGruen, QStringLiteral("\t \t \t") + e.maske.left(200));
    }
}

// Connection, column list, the stored form of the record and the length check
// before either statement; false (logged) when the write cannot go ahead.
bool ZeileVorbereiten(const SperrOrt& ort, const QString& record, QList<Spalte>& spalten, QString& daten,
                      ZeilenErgebnis& e) {
    if (Verbunden(ort, e) && SpaltenLesen(ort, spalten, e)) {
        daten = Gespeichert(record);
        if (PasstAlles(ort, spalten, daten, e)) return true;
    }
    ZeilenProtokoll(ort, e);
    return false;
}

bool IstSchutz(const Spalte& s) { return s.name.compare(kAuftragsSchutzSpalte, Qt::CaseInsensitive) == 0; }

QString Tabelle(const SperrOrt& ort) { return AuftragsTabelle(ort); }

// The stand of a row: a fingerprint of every column but the lock, byte for byte
// (the columns' collations would ignore case and trailing blanks). Two saves in
// the same second differ in it as soon as any value differs. Each column is
// hashed on its own: a string built of the whole row (its hex) is NULL on a
// server whose max_allowed_packet is less than twice the row, and the check
// against a newer change would go unnoticed.
QString StandAusdruck(const QList<Spalte>& spalten) {
    QStringList teile;
    for (const Spalte& s : spalten)
        if (!IstSchutz(s)) teile << QStringLiteral("IFNULL(MD5(") + vcl::SqlIdent(s.name) + QStringLiteral("),'~')");
    return QStringLiteral("MD5(CONCAT_WS('|',") + teile.join(u',') + QStringLiteral("))");
}

// The stand of the row now and who stored it last; false when it has no row or the read failed.
bool StandJetzt(const SperrOrt& ort, const QList<Spalte>& spalten, const QString& nummer, QString& stand,
                QString& absender) {
    const QString von = spalten.size() >= feld::Absender ? vcl::SqlIdent(spalten[feld::Absender - 1].name)
                                                         : QStringLiteral("''");
    common::db::KausalLesen(ort.bank);
    vcl::TSQLQuery q(ort.bank);
    q.setSQL(QStringLiteral("SELECT ") + StandAusdruck(spalten) + u',' + von + QStringLiteral(" FROM ") + Tabelle(ort) +
             QStringLiteral(" WHERE ") + AuftragsNummerGleich(ort, nummer) + QStringLiteral(" LIMIT 1"));
    if (!q.Open() || q.IsEmpty() || q.RecNo() < 0) return false;
    stand = q.Field(0);
    absender = q.Field(1);
    return true;
}

// The column's history with `eintrag` appended on the server: the first `gehen`
// pieces go (HistorieWegfallendeTeile), what stays is closed by "°", then the
// entry and "°". Worked in UTF-8, so every stored character stays.
QString HistorieAnhang(const QString& spalte, const QString& eintrag, int gehen) {
    const QString grad = Utf8Literal(QString(kHistorieTrenner));
    const QString h = QStringLiteral("CONVERT(IFNULL(") + vcl::SqlIdent(spalte) + QStringLiteral(",'') USING utf8mb4)");
    const QString rest = gehen <= 0 ? h
                                    : QStringLiteral("SUBSTRING(") + h + QStringLiteral(", CHAR_LENGTH(SUBSTRING_INDEX(") +
                                          h + u',' + grad + u',' + QString::number(gehen) + QStringLiteral(")) + 1)");
    return QStringLiteral("CONCAT(IF(RIGHT(") + rest + QStringLiteral(", 1) = ") + grad +
           QStringLiteral(" COLLATE utf8mb4_bin, ") + rest + QStringLiteral(", CONCAT(") + rest + u',' + grad +
           QStringLiteral(")), ") + Utf8Literal(eintrag) + u',' + grad + u')';
}

// Does the column's history end with `eintrag` (and its "°")?
QString HistorieEndetMit(const QString& spalte, const QString& eintrag) {
    const QString ende = eintrag + kHistorieTrenner;
    return QStringLiteral("RIGHT(CONVERT(IFNULL(") + vcl::SqlIdent(spalte) + QStringLiteral(",'') USING utf8mb4), ") +
           QString::number(ende.toUcs4().size()) + QStringLiteral(") = ") + Utf8Literal(ende) +
           QStringLiteral(" COLLATE utf8mb4_bin");
}

// Does the column hold the value a write sent?
QString WieGesendet(const QString& spalte, const QString& wert) {
    return vcl::SqlIdent(spalte) + QStringLiteral(" <=> ") + wert;
}

// Does the row hold `daten` as a write sent it (the lock aside; with an
// `aenderung` the columns it wrote and the entry it appended)?
SchreibBefund Befund(const SperrOrt& ort, const QList<Spalte>& spalten, const QString& daten, QString* stand,
                     QString* fehler, const Aenderung* aenderung, const QString& text) {
    const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, daten, QStringLiteral("!!"));
    QString bedingung = AuftragsNummerGleich(ort, nummer);
    for (int i = 0; i < spalten.size(); ++i) {
        if (IstSchutz(spalten[i])) continue;
        if (aenderung && i + 1 == feld::Historie && !aenderung->felder.contains(i + 1) &&
            !aenderung->historieEintrag.isEmpty())
            bedingung += QStringLiteral(" AND ") + HistorieEndetMit(spalten[i].name, aenderung->historieEintrag);
        else if (!aenderung || aenderung->felder.contains(i + 1))
            bedingung += QStringLiteral(" AND ") + WieGesendet(spalten[i].name, Gesendet(ort, daten, i, spalten[i], text));
    }
    common::db::KausalLesen(ort.bank);
    vcl::TSQLQuery q(ort.bank);
    q.setSQL(QStringLiteral("SELECT ") + StandAusdruck(spalten) + QStringLiteral(" FROM ") + Tabelle(ort) +
             QStringLiteral(" WHERE ") + bedingung + QStringLiteral(" LIMIT 1"));
    if (!q.Open()) {
        if (fehler) *fehler = q.LastError().isEmpty() ? QStringLiteral("Lesefehler") : q.LastError();
        return SchreibBefund::Unbekannt;
    }
    if (q.IsEmpty() || q.RecNo() < 0) return SchreibBefund::Nein;
    if (stand) *stand = q.Field(0);
    return SchreibBefund::Ja;
}

// A write that lost its answer with the connection may have been stored: the
// table decides between written, failed and (when it cannot be asked) unknown.
void VerlorenPruefen(const SperrOrt& ort, const QList<Spalte>& spalten, const QString& daten, ZeilenErgebnis& e,
                     const Aenderung* aenderung, const QString& text) {
    if (!vcl::TSQLConnection::IsConnectionLoss(e.fehlerNummer)) return;
    // certain that it never reached the server: not written
    if (e.fehler.contains(vcl::TSQLConnection::LostNotRunText()) ||
        e.fehler.contains(vcl::TSQLConnection::LostTransactionText()))
        return;
    QString grund;
    switch (Befund(ort, spalten, daten, nullptr, &grund, aenderung, text)) {
    case SchreibBefund::Ja: e.art = ZeilenErgebnis::Geschrieben; break;
    case SchreibBefund::Nein: break;
    case SchreibBefund::Unbekannt:
        // why the table could not be asked is what the user can act on
        e.art = ZeilenErgebnis::Ungewiss;
        e.fehler = grund;
        e.fehlerNummer = 0;
        break;
    }
}

QStringList Felder(const QString& record) { return record.split(u'|'); }

}  // namespace

ZeilenStand AuftragStandLesen(const SperrOrt& ort, const QString& nummer) {
    ZeilenStand s;
    ZeilenErgebnis e;
    QList<Spalte> spalten;
    if (!Verbunden(ort, e) || !SpaltenLesen(ort, spalten, e)) {
        s.fehler = e.fehler;
        return s;
    }
    common::db::KausalLesen(ort.bank);
    QStringList records;
    if (!common::PipeRecordsAbfragen(*ort.bank,
                                     QStringLiteral("SELECT *, ") + StandAusdruck(spalten) + QStringLiteral(" FROM ") +
                                         Tabelle(ort) + QStringLiteral(" WHERE ") + AuftragsNummerGleich(ort, nummer) +
                                         QStringLiteral(" LIMIT 1"),
                                     records, &s.fehler))
        return s;
    s.gelesen = true;
    if (records.isEmpty()) return s;
    // "|...|stand|": the stand is the last field
    QString r = records.first();
    r.chop(1);
    const qsizetype ende = r.lastIndexOf(u'|');
    s.stand = r.mid(ende + 1);
    s.record = r.left(ende + 1);
    s.vorhanden = true;
    return s;
}

SchreibBefund AuftragZeileGeschrieben(const SperrOrt& ort, const QString& record, QString* stand, QString* fehler,
                                     const Aenderung* aenderung, const QString& text) {
    ZeilenErgebnis e;
    QList<Spalte> spalten;
    QString daten;
    if (!ZeileVorbereiten(ort, record, spalten, daten, e)) {
        if (fehler) *fehler = e.fehler;
        return SchreibBefund::Unbekannt;
    }
    return Befund(ort, spalten, daten, stand, fehler, aenderung, text);
}

GanzeWerte GespeicherteWerte(const SperrOrt& ort, const QString& nummer, bool* gelesen, int nurFeld) {
    if (gelesen) *gelesen = false;
    ZeilenErgebnis e;
    QList<Spalte> spalten;
    GanzeWerte werte;
    if (!Verbunden(ort, e) || !SpaltenLesen(ort, spalten, e)) return werte;
    if (nurFeld > 0) {
        if (nurFeld > spalten.size()) return werte;
        spalten = {spalten[nurFeld - 1]};
    }
    // every column whole and as stored (no ends trimmed, no mapping): the hex of its UTF-8;
    // beside it the column itself, for a value whose hex is longer than the server's
    // max_allowed_packet (the server gives NULL for it), decoded by its character set
    QStringList teile, roh;
    for (const Spalte& s : spalten) {
        teile << QStringLiteral("HEX(CONVERT(") + vcl::SqlIdent(s.name) + QStringLiteral(" USING utf8mb4))");
        roh << vcl::SqlIdent(s.name);
    }
    common::db::KausalLesen(ort.bank);
    vcl::TSQLQuery q(ort.bank);
    q.setSQL(QStringLiteral("SELECT ") + teile.join(u',') + u',' + roh.join(u',') + QStringLiteral(" FROM ") +
             Tabelle(ort) + QStringLiteral(" WHERE ") + AuftragsNummerGleich(ort, nummer) + QStringLiteral(" LIMIT 1"));
    if (!q.Open() || q.IsEmpty() || q.RecNo() < 0) return werte;
    const int n = int(spalten.size());
    for (int i = 0; i < n; ++i) {
        if (IstSchutz(spalten[i])) continue;
        // NULL as the null text, every stored value (the empty one too) as a text that is not null
        QString wert;
        if (!q.IsNull(i)) {
            wert = vcl::utf8Text(QByteArray::fromHex(q.Field(i).toLatin1()));
            if (wert.isNull()) wert = QStringLiteral("");
        } else if (!q.IsNull(n + i)) {
            wert = q.FieldBytesText(n + i, q.FieldBytes(n + i));
            if (wert.isNull()) wert = QStringLiteral("");
        }
        werte.append(qMakePair(nurFeld > 0 ? nurFeld : i + 1, wert));
    }
    if (gelesen) *gelesen = true;
    return werte;
}

bool NichtFassbareZeichen(const SperrOrt& ort, const QString& record, QList<QPair<int, QString>>& fremd,
                          QString* fehler) {
    fremd.clear();
    // the characters Windows-1252 lacks, by field: all others every column of the table takes
    QList<QPair<int, QString>> fraglich;
    for (int n = 1; n <= feld::Anzahl; ++n) {
        const QString zeichen = vcl::ansiFremdeZeichen(common::DateiPipe(common::kPipeLesen, n, record));
        if (!zeichen.isEmpty()) fraglich.append(qMakePair(n, zeichen));
    }
    if (fraglich.isEmpty()) return true;
    ZeilenErgebnis e;
    if (!Verbunden(ort, e)) {
        if (fehler) *fehler = e.fehler;
        return false;
    }
    // the character set of each column, in the table's order without FELD_ID
    QStringList zeichensaetze;
    {
        vcl::TSQLQuery q(ort.bank);
        q.setSQL(QStringLiteral("SHOW FULL COLUMNS FROM ") + Tabelle(ort));
        if (!q.Open()) {
            if (fehler) *fehler = q.LastError().isEmpty() ? QStringLiteral("Lesefehler") : q.LastError();
            return false;
        }
        for (; !q.Eof(); q.Next()) {
            if (q.Field(0).compare(QStringLiteral("FELD_ID"), Qt::CaseInsensitive) == 0) continue;
            // a collation's name begins with its character set's
            const QString sortierung = q.Field(2);
            zeichensaetze << sortierung.left(sortierung.indexOf(u'_'));
        }
    }
    // each character asked once per column: does it come back whole from the column's set?
    static const QRegularExpression satzName(QStringLiteral("^[A-Za-z0-9]+$"));
    QStringList teile;
    QList<QPair<int, QString>> gefragt;
    for (const auto& [n, zeichen] : fraglich) {
        const QString satz = zeichensaetze.value(n - 1);
        if (!satzName.match(satz).hasMatch()) continue;  // no text column: the server judges
        for (const uint punkt : zeichen.toUcs4()) {
            const QString z = QString::fromUcs4(reinterpret_cast<const char32_t*>(&punkt), 1);
            teile << QStringLiteral("CONVERT(CONVERT(") + Utf8Literal(z) + QStringLiteral(" USING ") + satz +
                         QStringLiteral(") USING utf8mb4) = ") + Utf8Literal(z) + QStringLiteral(" COLLATE utf8mb4_bin");
            gefragt.append(qMakePair(n, z));
        }
    }
    if (teile.isEmpty()) return true;
    vcl::TSQLQuery q(ort.bank);
    q.setSQL(QStringLiteral("SELECT ") + teile.join(u','));
    if (!q.Open() || q.IsEmpty() || q.RecNo() < 0) {
        if (fehler) *fehler = q.LastError().isEmpty() ? QStringLiteral("Lesefehler") : q.LastError();
        return false;
    }
    for (int i = 0; i < gefragt.size(); ++i) {
        if (q.Field(i) == QStringLiteral("1")) continue;
        const auto& [n, z] = gefragt[i];
        if (fremd.isEmpty() || fremd.last().first != n) fremd.append(qMakePair(n, QString()));
        fremd.last().second += z;
    }
    return true;
}

QString AufGespeichertenStand(const QString& eingabe, const QString& basis, const QString& gespeichert) {
    const QStringList e = Felder(eingabe), b = Felder(basis);
    QStringList s = Felder(gespeichert);
    // "|f1|...|fn|": item i is field i
    for (int i = 1; i + 1 < s.size(); ++i)
        if (i == feld::Schutz || e.value(i) != b.value(i)) s[i] = e.value(i);
    return s.join(u'|');
}

namespace {

// Fields a save writes for itself, or whose written and read forms differ.
bool EigenesFeld(int i) { return i == feld::Leseflag || (i >= feld::DateAenderung && i <= feld::Schutz); }

}  // namespace

bool AnderswoGeaendert(const QString& eingabe, const QString& basis, const QString& gespeichert) {
    const QStringList e = Felder(eingabe), b = Felder(basis), s = Felder(gespeichert);
    for (int i = 1; i + 1 < std::max(e.size(), s.size()); ++i) {
        if (EigenesFeld(i)) continue;
        if (e.value(i) == b.value(i) && e.value(i) != s.value(i)) return true;
    }
    return false;
}

QList<int> BeidseitsGeaendert(const QString& eingabe, const QString& basis, const QString& gespeichert) {
    const QStringList e = Felder(eingabe), b = Felder(basis), s = Felder(gespeichert);
    QList<int> felder;
    for (int i = 1; i + 1 < std::max(e.size(), s.size()); ++i) {
        if (EigenesFeld(i)) continue;
        if (e.value(i) != b.value(i) && s.value(i) != b.value(i) && e.value(i) != s.value(i)) felder.append(i);
    }
    return felder;
}

ZeilenErgebnis AuftragZeileEinfuegen(const SperrOrt& ort, const QString& record, const GanzeWerte& ganz,
                                     const QString& quelle, const QString& text) {
    ZeilenErgebnis e;
    QList<Spalte> spalten;
    QString daten;
    if (!ZeileVorbereiten(ort, record, spalten, daten, e)) return e;
    QStringList namen, werte, ausQuelle;
    for (int i = 0; i < spalten.size(); ++i) {
        namen << vcl::SqlIdent(spalten[i].name);
        werte << Gesendet(ort, daten, i, spalten[i], text);
        ausQuelle << werte.last();
        for (const auto& [n, wert] : ganz)
            if (n == i + 1 && (n != feld::Auftragstext || text.isNull())) {
                werte.last() = wert.isNull() ? QStringLiteral("NULL") : vcl::SqlValue(ort.bank, wert);
                // the original's bytes as stored: no conversion to text and back
                ausQuelle.last() = n == feld::Historie ? werte.last() : QStringLiteral("q.") + namen.last();
            }
    }
    const QString ziel = QStringLiteral("INSERT INTO ") + vcl::SqlIdent(kAuftragsTabelle, ort.hochkomma) +
                         QStringLiteral(" (") + namen.join(u',') + u')';
    common::db::Ausfuehrung a;
    if (!quelle.isEmpty() && !ganz.isEmpty()) {
        e.maske = ziel + QStringLiteral(" SELECT ") + ausQuelle.join(u',') + QStringLiteral(" FROM ") + Tabelle(ort) +
                  QStringLiteral(" AS q WHERE q.") + vcl::SqlIdent(kAuftragsNummerSpalte) + u'=' +
                  vcl::SqlValue(ort.bank, quelle) + QStringLiteral(" LIMIT 1");
        a = common::db::AusfuehrenWiederholt(ort.bank, e.maske);
    }
    // without an original (or with it gone meanwhile) the values as read
    if (quelle.isEmpty() || ganz.isEmpty() || (a.ok && a.zeilen == 0)) {
        e.maske = ziel + QStringLiteral(" VALUES (") + werte.join(u',') + u')';
        a = common::db::AusfuehrenWiederholt(ort.bank, e.maske);
    }
    if (a.ok && a.zeilen == 1) {
        e.art = ZeilenErgebnis::Geschrieben;
    } else if (!a.ok && (a.fehlerNummer == common::db::kDoppelterSchluessel || a.fehlerNummer == common::db::kDeadlock)) {
        e.art = ZeilenErgebnis::NummerVergeben;
    } else {
        e.fehler = a.ok ? QStringLiteral("Datensatz nicht eingefügt") : a.fehler;
        e.fehlerNummer = a.fehlerNummer;
        VerlorenPruefen(ort, spalten, daten, e, nullptr, text);
    }
    ZeilenProtokoll(ort, e);
    return e;
}

ZeilenErgebnis AuftragZeileAendern(const SperrOrt& ort, const QString& record, const QString& benutzer,
                                   const QString& computer, const QString& stand, const Aenderung* aenderung,
                                   const QString& text) {
    ZeilenErgebnis e;
    QList<Spalte> spalten;
    QString daten;
    if (!ZeileVorbereiten(ort, record, spalten, daten, e)) return e;
    const QString nummer = common::DateiPipe(common::kPipeLesen, feld::Auftragnummer, daten, QStringLiteral("!!"));
    QList<bool> schreiben(spalten.size(), true);
    if (aenderung)
        for (int i = 0; i < spalten.size(); ++i) schreiben[i] = aenderung->felder.contains(i + 1);
    const Aenderung mitEintrag = aenderung ? *aenderung : Aenderung{};
    e.historie = mitEintrag.historieEintrag;
    const QString schutz = vcl::SqlIdent(kAuftragsSchutzSpalte);
    QStringList zuweisungen;
    for (int i = 0; i < spalten.size(); ++i) {
        const QString name = vcl::SqlIdent(spalten[i].name);
        if (IstSchutz(spalten[i])) {
            // our edit lock ends with this save; a permanent protection stays as it stands
            zuweisungen << name + QStringLiteral(" = IF(") + vcl::SqlUtf8Bytes(schutz) + QStringLiteral(" LIKE BINARY ") +
                               vcl::SqlValue(ort.bank, u'%' + vcl::SqlLike(kSperrMarke) + u'%') +
                               QStringLiteral(", '', ") + schutz + u')';
        } else if (aenderung && i + 1 == feld::Historie && !schreiben[i]) {
            if (!mitEintrag.historieEintrag.isEmpty())
                zuweisungen << name + u'=' +
                                   HistorieAnhang(spalten[i].name, mitEintrag.historieEintrag,
                                                  HistorieWegfallendeTeile(
                                                      common::DateiPipe(common::kPipeLesen, feld::Historie, record),
                                                      mitEintrag.historieMax));
        } else if (schreiben[i]) {
            zuweisungen << name + u'=' + Gesendet(ort, daten, i, spalten[i], text);
        }
    }
    e.maske = QStringLiteral("UPDATE ") + vcl::SqlIdent(kAuftragsTabelle, ort.hochkomma) + QStringLiteral(" SET ") +
              zuweisungen.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
              vcl::SqlIdent(kAuftragsNummerSpalte) + u'=' + vcl::SqlValue(ort.bank, nummer) + QStringLiteral(" AND ") +
              SperreFreiOderUnsere(ort, benutzer, computer) +
              (stand.isEmpty() ? QString()
                               : QStringLiteral(" AND ") + StandAusdruck(spalten) + u'=' + vcl::SqlValue(ort.bank, stand)) +
              QStringLiteral(" LIMIT 1");
    const QString eigene = SperrInhaber(benutzer, computer);
    bool geaendert = false;
    const SperrErgebnis ergebnis = BedingtSchreiben(
        ort, nummer,
        [&]() -> qint64 {
            const common::db::Ausfuehrung a = common::db::AusfuehrenWiederholt(ort.bank, e.maske);
            if (a.ok) return a.zeilen;
            e.fehler = a.fehler;
            e.fehlerNummer = a.fehlerNummer;
            return -1;
        },
        // the statement's own condition: free, or a lock or protection of ours, and the row as read
        [&](const QString& steht) {
            if (!SperreLeer(steht) && !steht.contains(eigene)) return false;
            QString jetzt;
            // unchanged (or not readable): the lock moved meanwhile, the write goes again
            if (stand.isEmpty() || !StandJetzt(ort, spalten, nummer, jetzt, e.absender) || jetzt == stand) return true;
            geaendert = true;
            return false;
        },
        &e.sperre, &e.fehler);
    switch (ergebnis) {
    case SperrErgebnis::Erhalten: e.art = ZeilenErgebnis::Geschrieben; break;
    case SperrErgebnis::Belegt: e.art = geaendert ? ZeilenErgebnis::Geaendert : ZeilenErgebnis::Belegt; break;
    case SperrErgebnis::KeineZeile: e.art = ZeilenErgebnis::KeineZeile; break;
    case SperrErgebnis::Fehler:
        e.art = ZeilenErgebnis::Fehler;
        VerlorenPruefen(ort, spalten, daten, e, aenderung ? &mitEintrag : nullptr, text);
        break;
    }
    ZeilenProtokoll(ort, e);
    return e;
}

}  // namespace kortavel
