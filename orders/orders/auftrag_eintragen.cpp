#include "orders/orders/auftrag_eintragen.h"

#include "common/dateipipe.h"
#include "common/db_connect.h"
#include "common/db_fehlerlage.h"
#include "common/db_lesen.h"
#include "common/db_protokoll.h"
#include "common/db_wiederholen.h"
#include "common/pipefeld.h"
#include "common/pipefeld_schreiben.h"
#include "common/serverzeit.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftrag_zeichen.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/auftragstabelle.h"
#include "orders/orders/auftragszeile.h"
#include "orders/orders/historie.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/textbereinigung.h"
#include "orders/reports/berichtfunktionen.h"
#include "orders/reports/extern_uebergabe.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/sysutils.h"

#include <QRegularExpression>

#include <exception>
#include <optional>

namespace kortavel {

namespace {

const QChar kCR = vcl::ansiChar(144);
const QChar kGrad = vcl::ansiChar(176);
const QString kSchluessel = QStringLiteral("01_Auftragnummer");

bool Nein(const QString& text, const QString& caption) {
    return vcl::MsgBox(text, caption, vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2) != vcl::idYes;
}

// "dd.mm.yyyy" -> "yyyy-mm-dd"; any other text stays (a date already in the server's form, or none).
QString ErzeugtFuerServer(const QString& datum) {
    if (datum.size() < 10 || datum[2] != u'.' || datum[5] != u'.') return datum;
    return datum.mid(6, 4) + u'-' + datum.mid(3, 2) + u'-' + datum.left(2);
}

SperrOrt Ort(const TForm1& f) { return SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status, f.zTAuftrag}; }

// What the table holds for an order number before the write.
struct Bestand {
    bool gelesen = false;  // false: the look-up failed (`fehler`)
    bool vorhanden = false;
    QString sperre;
    QString fehler;
};

Bestand BestandLesen(const SperrOrt& ort, const QString& nummer) {
    Bestand b;
    b.vorhanden = SperrTextLesen(ort, nummer, b.sperre, &b.fehler);
    b.gelesen = b.vorhanden || b.fehler.isEmpty();
    return b;
}

// Whether a number is taken: a row in `auftraege`, or an order the archive
// holds (an archived number never comes back into the table by a save).
Bestand NummerLesen(const SperrOrt& ort, const QString& nummer) {
    Bestand b = BestandLesen(ort, nummer);
    if (!b.gelesen || b.vorhanden) return b;
    switch (VerbleibLesen(ort, nummer, &b.fehler)) {
    case Verbleib::Archiviert: b.vorhanden = true; break;
    case Verbleib::Unbekannt: b.gelesen = false; break;
    case Verbleib::Geloescht: break;
    }
    return b;
}

// The number after the run of taken numbers that starts at `nummer` (numbers of
// the same length, counted as numbers), "" when there is none to find this way.
QString NachDerReihe(const SperrOrt& ort, const QString& nummer) {
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,18}$"));
    if (!ziffern.match(nummer).hasMatch()) return QString();
    const QString spalte = vcl::SqlIdent(kSchluessel);
    const QString tabelle = vcl::SqlIdent(kAuftragsTabelle, ort.hochkomma);
    const QString laenge = QString::number(nummer.size());
    // the first taken number of the run whose successor is free
    vcl::TSQLQuery q(ort.bank);
    q.setSQL(QStringLiteral("SELECT a.") + spalte + QStringLiteral(" FROM ") + tabelle + QStringLiteral(" a WHERE a.") +
             spalte + QStringLiteral(" >= ") + vcl::SqlValue(ort.bank, nummer) + QStringLiteral(" AND CHAR_LENGTH(a.") +
             spalte + QStringLiteral(") = ") + laenge + QStringLiteral(" AND a.") + spalte +
             QStringLiteral(" REGEXP '^[0-9]+$' AND NOT EXISTS (SELECT 1 FROM ") + tabelle + QStringLiteral(" b WHERE b.") +
             spalte + QStringLiteral(" = LPAD(CAST(a.") + spalte + QStringLiteral(" AS UNSIGNED) + 1, ") + laenge +
             QStringLiteral(", '0')) ORDER BY a.") + spalte + QStringLiteral(" LIMIT 1"));
    if (!q.Open() || q.IsEmpty() || q.RecNo() < 0) return QString();
    const QString neu = QString::number(q.Field(0).toLongLong() + 1).rightJustified(nummer.size(), u'0');
    return neu.size() == nummer.size() ? neu : QString();
}

// A number not used yet: a new one from the number source; while it is taken,
// the one after the run of taken numbers. "" when none was found (`fehler` says
// why when the table could not be read).
QString FrischeNummer(const SperrOrt& ort, const QString& vergeben, QString* fehler) {
    QString nummer = Form1->AuftragNummerNeu();
    for (int versuch = 0; versuch < 20; ++versuch) {
        if (nummer != vergeben) {
            const Bestand b = NummerLesen(ort, nummer);
            if (!b.gelesen) {
                if (fehler) *fehler = b.fehler;
                return QString();
            }
            if (!b.vorhanden) return nummer;
        }
        const QString weiter = NachDerReihe(ort, nummer);
        nummer = weiter.isEmpty() ? nummer + QStringLiteral("1") : weiter;
    }
    return QString();
}

void NummerVergebenMelden(const QString& alt, const QString& neu) {
    vcl::MsgBox(QStringLiteral("Die Auftragsnummer >") + alt + QStringLiteral("< ist bereits vergeben.\r\r") +
                    QStringLiteral("Der Auftrag wird daher unter der neuen Nummer >") + neu +
                    QStringLiteral("< eingetragen."),
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
}

// Outcome of the write: the stored record, or why nothing was stored.
struct Speicherung {
    QString record;  // "" when nothing was written
    QString grund;
    QString schluss{};   // what the user can do, when F6 alone would not do
    QString ungewiss{};  // the record sent when its answer was lost and the table could not be asked
    QString ungewissText{};  // and the order text sent with it whole (AuftragZeileAendern's `text`)
};

QString Datenbankfehler(const QString& fehler, unsigned nummer) {
    using common::db::Fehlerlage;
    // the connection's own texts and a cluster node's raw WSREP text are told in words
    switch (common::db::FehlerlageVon(nummer, fehler)) {
    case Fehlerlage::NichtBereit:
    case Fehlerlage::ClusterGetrennt:
    case Fehlerlage::NichtErreichbar: return common::db::FehlerlageText(common::db::FehlerlageVon(nummer, fehler));
    case Fehlerlage::Wiederhergestellt:
        // a save told so was not stored: it did not run, or the table was asked
        return QStringLiteral("Die Verbindung zur Datenbank war unterbrochen und ist wiederhergestellt.");
    case Fehlerlage::Sonstige: break;
    }
    if (Form1->lzBank && !Form1->lzBank->Connected())
        return common::db::FehlerlageText(Fehlerlage::NichtErreichbar);
    // a statement longer than the server takes is refused here before it goes out
    if (common::db::ZuLangFuerServer(nummer, fehler))
        return QStringLiteral("Der Auftrag ist zu groß, um ihn an die Datenbank zu senden: ") +
               common::db::ServerGrundWorte(nummer, fehler);
    // in German words where the server's number is known, its own text behind
    return QStringLiteral("Die Datenbank meldet einen Fehler:\r\r") + common::db::ServerGrund(nummer, fehler);
}

// A save the server refused: a refusal that comes again at every try (a right the
// database user lacks, a statement longer than the server takes) gets no advice to
// press F6 again, but what can help.
Speicherung Fehlschlag(const QString& fehler, unsigned nummer) {
    Speicherung s{QString(), Datenbankfehler(fehler, nummer)};
    if (common::db::Dauerhaft(nummer, fehler)) {
        const QString rat = common::db::DauerhaftRat(nummer, fehler);
        s.schluss = QStringLiteral("Ihre Eingaben bleiben erhalten.") + (rat.isEmpty() ? QString() : u'\r' + rat);
    }
    return s;
}

// A write that failed: a record the program refused itself (a value its column
// cannot hold) names the fields and asks for them to be corrected.
Speicherung Fehlschlag(const ZeilenErgebnis& e) {
    if (!e.eigen) return Fehlschlag(e.fehler, e.fehlerNummer);
    return {QString(), e.fehler,
            QStringLiteral("Ihre Eingaben bleiben erhalten. Bitte berichtigen Sie die genannten Felder.")};
}

QString SperreGrund(const QString& sperre) {
    if (SperrArtVon(sperre) == SperrArt::Bearbeitung)
        return QStringLiteral("Der Auftrag wird zur Zeit durch einen anderen\rUser bearbeitet.\r\rSchutz \t: ") + sperre;
    return QStringLiteral("Der Auftrag ist dauerhaft geschützt.\r\rSchutz \t: ") + sperre;
}

// A write whose answer was lost, while the table cannot be asked whether it was
// stored (`fehler`: why it cannot): the next save asks first.
Speicherung Ungewiss(const QString& gesendet, const QString& fehler, unsigned nummer = 0,
                     const QString& text = QString()) {
    // why the table cannot be asked, as every save failure says it (never a claim that the
    // connection is still down when it is back)
    return {QString(),
            QStringLiteral("Die Verbindung zur Datenbank wurde unterbrochen, nachdem der Auftrag\rgesendet war; ") +
                QStringLiteral("ob er gespeichert ist, konnte noch nicht nachgesehen werden:\r\r") +
                Datenbankfehler(fehler, nummer),
            QString(), gesendet, text};
}

// A first save: inserts only. A number that is taken (before or during the
// insert) is replaced by a fresh one and the user told. `text`: the order text
// whole, as AuftragZeileEinfuegen takes it.
Speicherung ZeileEinfuegen(const SperrOrt& ort, QString r, const GanzeWerte& ganz, const QString& quelle,
                           const QString& text) {
    for (int versuch = 0; versuch < 10; ++versuch) {
        const QString nummer = common::FeldGetrimmt(r, feld::Auftragnummer);
        const Bestand b = NummerLesen(ort, nummer);
        if (!b.gelesen) return Fehlschlag(b.fehler, ort.bank ? ort.bank->LastErrorNumber() : 0);
        if (b.vorhanden) {
            QString fehler;
            const QString neu = FrischeNummer(ort, nummer, &fehler);
            if (neu.isEmpty())
                return {QString(), fehler.isEmpty() ? QStringLiteral("Es wurde keine freie Auftragsnummer gefunden.")
                                                    : Datenbankfehler(fehler, 0)};
            NummerVergebenMelden(nummer, neu);
            r = common::FeldErsetzt(r, feld::Auftragnummer, neu);
        }
        const ZeilenErgebnis e = AuftragZeileEinfuegen(ort, r, ganz, quelle, text);
        if (e.art == ZeilenErgebnis::Geschrieben) return {r, QString()};
        if (e.art == ZeilenErgebnis::Ungewiss) return Ungewiss(r, e.fehler, e.fehlerNummer, text);
        // taken between the look-up and the insert by another workstation: once more
        if (e.art != ZeilenErgebnis::NummerVergeben) return Fehlschlag(e);
    }
    return {QString(), QStringLiteral("Es wurde keine freie Auftragsnummer gefunden.")};
}

// A later save whose row has gone: an archived order stays in the archive and
// the save is refused; a deleted one is stored again.
Speicherung ZeileFehlt(const SperrOrt& ort, const QString& r, const QString& text) {
    const QString nummer = common::FeldGetrimmt(r, feld::Auftragnummer);
    QString fehler;
    switch (VerbleibLesen(ort, nummer, &fehler)) {
    case Verbleib::Archiviert: return {QString(), VerschwundenText(nummer, Verbleib::Archiviert)};
    case Verbleib::Unbekannt: return Fehlschlag(fehler, ort.bank ? ort.bank->LastErrorNumber() : 0);
    case Verbleib::Geloescht: break;
    }
    return ZeileEinfuegen(ort, r, {}, {}, text);
}

// Writes the completed record. A first save inserts only; a later save updates
// only while the lock is free or ours, with an `aenderung` only its fields and
// its history entry appended to the stored history (`r` holds the whole history
// for an insert). Whether the order has a row is the table's answer, not the
// window's: a deleted order is inserted again, an archived one never. `ganz`:
// the values a first save takes with every stored character; `text` the order text
// whole (AuftragZeileAendern), null where field 20 of `r` is written as it is.
Speicherung AuftragSchreiben(QString r, bool erstEintrag, std::optional<Aenderung> aenderung, const GanzeWerte& ganz,
                             const QString& text) {
    TForm1& f = *Form1;
    if (!common::DB_ConnectPruefen(0)) return {QString(), QStringLiteral("Keine Datenbankverbindung.")};
    const SperrOrt ort = Ort(f);
    // the row as read when the edit began: nothing stored since then is overwritten
    QString stand = f.zStandNr == common::FeldGetrimmt(r, feld::Auftragnummer) ? f.zStand : QString();
    if (!f.zUngewiss.isEmpty()) {
        // an earlier try of this save lost its answer: stored after all, it is the row to update
        QString fehler;
        const Aenderung gesendet{f.zUngewissFelder, f.zUngewissHistorie};
        const bool update = !f.zUngewissFelder.isEmpty();
        switch (AuftragZeileGeschrieben(ort, f.zUngewiss, &stand, &fehler, update ? &gesendet : nullptr,
                                        f.zUngewissText)) {
        case SchreibBefund::Unbekannt: return Ungewiss(f.zUngewiss, fehler, 0, f.zUngewissText);
        case SchreibBefund::Ja:
            r = common::FeldErsetzt(r, feld::Auftragnummer, common::FeldGetrimmt(f.zUngewiss, feld::Auftragnummer));
            // an inserted row holds the whole record sent; an update appended its entry already
            if (erstEintrag) aenderung.reset();
            if (aenderung) aenderung->historieEintrag.clear();
            erstEintrag = false;
            break;
        case SchreibBefund::Nein: break;
        }
        f.zUngewiss.clear();
        f.zUngewissFelder.clear();
        f.zUngewissHistorie.clear();
        f.zUngewissText.clear();
    }
    // a copy's untouched values come from its original's stored row, byte for byte
    if (erstEintrag)
        return ZeileEinfuegen(ort, r, ganz,
                              ganz.isEmpty() ? QString() : common::FeldGetrimmt(f.zKopieGelesen, feld::Auftragnummer),
                              text);

    const QString nummer = common::FeldGetrimmt(r, feld::Auftragnummer);
    const Bestand b = BestandLesen(ort, nummer);
    if (!b.gelesen) return Fehlschlag(b.fehler, ort.bank ? ort.bank->LastErrorNumber() : 0);
    if (!b.vorhanden) return ZeileFehlt(ort, r, text);
    // an update appends to the history as read when the edit began: the record carries that one
    const QString gelesen = common::FeldRoh(f.zStandRecord, feld::Historie);
    const bool anhaengen = aenderung && !aenderung->felder.contains(feld::Historie);
    if (aenderung && !anhaengen) aenderung->historieEintrag.clear();
    const QString senden = anhaengen ? common::FeldErsetzt(r, feld::Historie, gelesen) : r;
    const ZeilenErgebnis e =
        AuftragZeileAendern(ort, senden, common::FeldGetrimmt(f.zBenutzerAktuell, 1), f.frm1_lblPCName->Caption(),
                            stand, aenderung ? &*aenderung : nullptr, text);
    if (aenderung) {
        if (anhaengen && !aenderung->historieEintrag.isEmpty())
            r = common::FeldErsetzt(r, feld::Historie,
                                    HistorieAngehaengt(gelesen, aenderung->historieEintrag, aenderung->historieMax));
        if (e.art == ZeilenErgebnis::Ungewiss) {
            // the next save asks whether these fields and this entry are stored
            f.zUngewissFelder = aenderung->felder;
            f.zUngewissHistorie = e.historie;
        }
    }
    switch (e.art) {
    case ZeilenErgebnis::Geschrieben:
        // the row keeps a permanent protection; the record shows what was stored
        return {SperrArtVon(b.sperre) == SperrArt::Dauerhaft ? common::FeldErsetzt(r, feld::Schutz, b.sperre) : r,
                QString()};
    case ZeilenErgebnis::Belegt:
        return {QString(), SperreGrund(e.sperre)};
    case ZeilenErgebnis::Geaendert: {
        // field 14 names the last save through this program: the writer only when it
        // changed since the edit began (a change from outside leaves it as it was)
        const QString vorher = common::FeldGetrimmt(f.frm1_lbl2_AuftragOrg->Caption(), feld::Absender);
        const bool bekannt = !e.absender.trimmed().isEmpty() && e.absender.trimmed() != vorher;
        return {QString(),
                QStringLiteral("Der Auftrag wurde inzwischen an anderer Stelle geändert") +
                    (bekannt ? QStringLiteral(":\r") + e.absender.trimmed() : QStringLiteral(".")) +
                    QStringLiteral("\r\rIhre Eingaben würden diese Änderungen überschreiben."),
                QStringLiteral("Ihre Eingaben bleiben erhalten. Bitte übernehmen Sie diese in den\r") +
                    QStringLiteral("gespeicherten Stand: kopieren Sie sie, brechen Sie die Bearbeitung\r") +
                    QStringLiteral("mit Esc ab und bearbeiten Sie den Auftrag erneut.")};
    }
    case ZeilenErgebnis::Ungewiss:
        return Ungewiss(r, e.fehler, e.fehlerNummer, text);
    case ZeilenErgebnis::KeineZeile:
        return ZeileFehlt(ort, r, text);
    default:
        return Fehlschlag(e);
    }
}

// A failed save is always told, whatever the error-box switch says; the status
// log gets the same line. `schluss` replaces the advice to press F6 again;
// `ungewiss`: whether the order was stored is not known yet.
void NichtGespeichertMelden(TForm1& f, const QString& nummer, const QString& grund, const QString& schluss = QString(),
                            bool ungewiss = false) {
    const QString text =
        (ungewiss ? QStringLiteral("Ob der Auftrag >") + nummer + QStringLiteral("< gespeichert wurde, ist nicht bekannt.\r\r")
                  : QStringLiteral("Der Auftrag >") + nummer + QStringLiteral("< wurde NICHT gespeichert.\r\r")) +
        grund + QStringLiteral("\r\r") +
        (!schluss.isEmpty() ? schluss
         : ungewiss         ? QStringLiteral("Ihre Eingaben bleiben erhalten. Mit der Taste F6 wird zuerst nachgesehen,\r") +
                          QStringLiteral("ob er gespeichert ist; er wird nur einmal eingetragen.")
                            : QStringLiteral("Ihre Eingaben bleiben erhalten. Bitte versuchen Sie es ") +
                          QStringLiteral("nochmal mit der Taste F6."));
    QString zeile = grund;
    zeile.replace(QStringLiteral("\r\r"), QStringLiteral(" ")).replace(u'\r', u' ');
    common::db::Zeile(f.frm1_rtf1_Status, 100, common::db::kRot,
                      QStringLiteral("\tAuftrag >") + nummer +
                          (ungewiss ? QStringLiteral("< Speicherung ungewiss: ") : QStringLiteral("< NICHT gespeichert: ")) +
                          zeile);
    vcl::MsgBox(common::db::Maskiert(text), QStringLiteral("Auftrag eintragen"), vcl::mbOK | vcl::mbIconWarning);
}

// The order editor of the page in use.
const vcl::TRichEdit* EditorSeite(const TForm1& f) {
    return f.frm1_tabReiter->ActivePageIndex() == 1 ? f.frm1_rtf2_Auftrag : f.frm1_rtf3_Auftrag;
}

// The order text of the editor page in use, in the stored form's line breaks.
QString EditorText(TForm1& f) {
    QString t = f.AuftragsEditorText(EditorSeite(f));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

// The order text as the table stores it, its "\\", "|" and byte 166 apart (a record
// holds them in one form): of the order's row as read again now for an edit (the
// save's stand condition makes sure it is the row the edit began with), of the
// original for a copy; the null text for a new order or when it cannot be read.
QString GespeicherterText(TForm1& f, const QString& nummer) {
    if (!f.zKopieGanz.isEmpty()) {
        for (const auto& [n, wert] : f.zKopieGanz)
            if (n == feld::Auftragstext) return wert;
        return QString();
    }
    const bool neu = f.frm1_symNeu && f.frm1_symNeu->Tag == 1;
    if (neu || f.oErstEintrag || f.zStandRecord.isEmpty() || f.zStandNr != nummer) return QString();
    bool gelesen = false;
    const GanzeWerte werte = GespeicherteWerte(Ort(f), nummer, &gelesen, feld::Auftragstext);
    return gelesen && !werte.isEmpty() ? werte.first().second : QString();
}

// Whether the order text is as the editors last showed it from field 20 of the
// input `eingabe`: the user did not touch it, and the save keeps the value as read.
bool TextUnberuehrt(TForm1& f, const QString& eingabe) {
    return f.AuftragsEditorText(EditorSeite(f)) == f.zTextGezeigt &&
           common::FeldRoh(eingabe, feld::Auftragstext) == f.zTextWert;
}

// The fields a later save writes: those the input changed against the row as
// read when the edit began (`basis`), those the save's own rules changed
// (`eingabe` the input, `r` the completed record), and the save's own stamps.
// The history is appended apart unless the input replaced it (cleared it); the
// lock is the statement's own.
QList<int> GeaenderteFelder(const QString& basis, const QString& eingabe, const QString& r) {
    QList<int> felder;
    for (int n = 1; n <= feld::Anzahl; ++n) {
        if (n == feld::Schutz) continue;
        const QString vorher = common::FeldRoh(basis, n), ein = common::FeldRoh(eingabe, n),
                      jetzt = common::FeldRoh(r, n);
        bool geaendert = false;
        switch (n) {
        case feld::Absender:
        case feld::Leseflag:
        case feld::DateAenderung:
        case feld::TimeAenderung: geaendert = true; break;
        // the text is either the value as read or the edited text in the stored form
        case feld::Auftragstext: geaendert = jetzt != vorher; break;
        case feld::Historie: geaendert = ein != vorher; break;
        // put into the server's form only
        case feld::DateErzeugt: geaendert = ein != vorher; break;
        default: geaendert = ein != vorher || vcl::TrimCtl(jetzt) != vcl::TrimCtl(ein); break;
        }
        if (geaendert) felder << n;
    }
    return felder;
}

// A copied order's values (Form1->zKopieGanz, as stored in its original): those
// the input left as read are taken from the stored row whole, as a save leaves
// them (GeaenderteFelder against the copied record as read). The copy's own
// fields are its own; its history is the stored one with the copy's entry.
GanzeWerte KopieWerte(const TForm1& f, const QString& eingabe, const QString& r, int historieMax,
                      const QString& historieEintrag) {
    const QList<int> geaendert = GeaenderteFelder(f.zKopieGelesen, eingabe, r);
    GanzeWerte ganz;
    for (const auto& [n, wert] : f.zKopieGanz) {
        switch (n) {
        case feld::Auftragnummer:
        case feld::DatumZeit:
        case feld::Zeitaufwand:
        case feld::Absender:
        case feld::Leseflag:
        case feld::DateAenderung:
        case feld::TimeAenderung:
        case feld::DateErzeugt:
        case feld::TimeErzeugt:
        case feld::Schutz: continue;
        case feld::Historie:
            if (!geaendert.contains(n))
                ganz.append(qMakePair(
                    n, historieEintrag.isEmpty() ? wert : HistorieAngehaengt(wert, historieEintrag, historieMax)));
            continue;
        default: break;
        }
        if (!geaendert.contains(n)) ganz.append(qMakePair(n, wert));
    }
    return ganz;
}

// The page "Daten" shown as its key F10 shows it: text typed on the page
// "Auftrag" goes along, and the next save takes it from there. Typing there
// goes on in the text on the page "Daten": keys typed on after the answer
// belong to the text, not to whatever control that page had before.
void SeiteDaten(TForm1& f) {
    const bool imText = f.focusWidget() == f.frm1_rtf3_Auftrag;
    f.frm1_MenuBearbeiten_ReiterDatenClick(nullptr);
    vcl::TRichEdit* text = f.frm1_rtf2_Auftrag;
    if (imText && text->isEnabled() && text->isVisibleTo(&f)) text->SetFocus();
}

}  // namespace

QString PflichtfelderMeldung(const QString& record, bool pflichtG, bool pflichtBC, const QString& titel17) {
    QString m;
    if (common::FeldGetrimmt(record, feld::Auftragnummer).isEmpty())
        m += QStringLiteral("- die Auftragsnummer ist nicht gültig/korrekt\r");
    if (common::FeldGetrimmt(record, feld::Auftrag).isEmpty())
        m += QStringLiteral("- das Feld 'Auftrag' ist nicht gültig/korrekt\r");
    if (common::FeldGetrimmt(record, feld::Annahme).isEmpty())
        m += QStringLiteral("- es fehlt die Angabe im Feld 'Annahme durch'\r");
    if (common::FeldGetrimmt(record, feld::Zugeordnet).isEmpty())
        m += QStringLiteral("- es fehlt mind. eine Zuordnung im Feld 'Zuordnung'\r");
    if (common::FeldGetrimmt(record, feld::Betrifft).isEmpty())
        m += QStringLiteral("- das Feld 'Betrifft' ist nicht gültig/korrekt\r");
    if (pflichtG && common::FeldGetrimmt(record, feld::GemeldetDurch).isEmpty())
        m += QStringLiteral("- im Feld 'Gemeldet durch' fehlt der Auftragsmelder");
    if (pflichtBC && common::FeldGetrimmt(record, feld::Barcode).isEmpty())
        m += QStringLiteral("- im Feld '") + titel17 + QStringLiteral("' fehlt eine Angabe");
    return m;
}

namespace {

// The edges removed, whoever typed them. A line break (CR LF) ends the removal
// whole: its CR alone gone would leave half of it.
QString RaenderGekuerzt(const QString& text) {
    QString t = text;
    auto leer = [](QChar c) { return c == u' ' || c == kCR; };
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (leer(t[i]) && !(t[i] == kCR && t[i + 1] == vcl::ansiChar(143))) continue;
        t = vcl::TrimCtl(t.mid(i));
        break;
    }
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (leer(t[i])) continue;
        t = vcl::TrimCtl(t.left(i + 1));
        break;
    }
    return vcl::TrimCtl(t);
}

}  // namespace

QString TextRaenderKuerzen(const QString& text, const QString& gespeichert) {
    const QString t = RaenderGekuerzt(text);
    if (gespeichert.isNull() || t.isEmpty()) return t;
    const qsizetype von = text.indexOf(t);
    const QString vorn = text.left(von), hinten = text.mid(von + t.size());
    return (gespeichert.startsWith(vorn) ? vorn : QString()) + t + (gespeichert.endsWith(hinten) ? hinten : QString());
}


QString MailEmpfaengerMit(const QString& mitarbeiterEmpfaenger, const QString& mailadressen) {
    QString r = mitarbeiterEmpfaenger.isEmpty() ? QStringLiteral("|") : mitarbeiterEmpfaenger;
    if (mailadressen.trimmed().isEmpty()) return r;
    QString m = u'|' + mailadressen + u'|';
    m = m.replace(u',', u'|').trimmed();
    for (int i = 1; i <= 100; ++i) {
        const QString a = common::FeldGetrimmt(m, i);
        if (a.contains(u'@')) r += a + u'|';
    }
    return r;
}

bool NeueAuftragsnummerPruefen(QString& record) {
    if (!Form1) return false;
    TForm1& f = *Form1;
    const QString nummer = common::FeldGetrimmt(record, feld::Auftragnummer);
    const SperrOrt ort = Ort(f);
    QString fehler = QStringLiteral("Keine Datenbankverbindung");
    if (common::DB_ConnectPruefen(0)) {
        const Bestand b = NummerLesen(ort, nummer);
        fehler = b.fehler;
        if (b.gelesen && !b.vorhanden) return true;
        if (b.vorhanden) {
            const QString neu = FrischeNummer(ort, nummer, &fehler);
            if (!neu.isEmpty()) {
                NummerVergebenMelden(nummer, neu);
                record = common::FeldErsetzt(record, feld::Auftragnummer, neu);
                return true;
            }
        }
    }
    common::db::Zeile(f.frm1_rtf1_Status, 100, common::db::kRot,
                      QStringLiteral("\tAuftragsnummer >") + nummer + QStringLiteral("< nicht geprüft: ") +
                          (fehler.isEmpty() ? QStringLiteral("keine freie Nummer") : fehler));
    // a new order takes no lock: what failed is the check of its number
    DbFehlerMelden(QStringLiteral("Die Auftragsnummer (") + nummer +
                       QStringLiteral(") des neuen Auftrags konnte nicht geprüft werden:\r") +
                       QStringLiteral("ob ein anderer Auftrag sie schon hat, ist nicht bekannt.\r") +
                       QStringLiteral("Der neue Auftrag wird daher nicht begonnen."),
                   QStringLiteral("SELECT `35_SCHUTZ` FROM ") + vcl::SqlIdent(kAuftragsTabelle, f.zHochkomma) +
                       QStringLiteral(" WHERE `01_Auftragnummer`=") + vcl::SqlValue(f.lzBank, nummer) +
                       QStringLiteral(" LIMIT 1"),
                   f.oDebug, SperrFehlerGrund(f.lzBank, fehler));
    return false;
}

int AuftragEintragen(int p1, int p2, int p3, const QString& record, const QString& text, vcl::TStringGrid* liste) {
    (void)text;
    (void)liste;
    if (!Form1) return 0;
    TForm1& f = *Form1;
    try {
        // 1, 2: the record and its fields
        QString r = record.isEmpty() ? f.frm1_grd2_Auftrag->Cells(1, 0) : record;
        const QString eingabe = r;
        const QString pc = f.frm1_lblPCName->Caption();
        const QString benutzer = common::FeldGetrimmt(f.zBenutzerAktuell, 1);
        const bool neu = f.frm1_symNeu && f.frm1_symNeu->Tag == 1;
        const QString undoErster = f.lzUndo.isEmpty() ? QString() : f.lzUndo.first();
        // the order text as it is stored: an untouched one as read
        QString auftragsText = EditorText(f);
        // an edited text whole as its column takes it (the record holds its record form)
        QString textGanz;
        if (auftragsText.contains(QStringLiteral("<Bitte genauere Angaben zum Auftrag"))) {
            auftragsText.clear();
        } else if (TextUnberuehrt(f, eingabe)) {
            auftragsText = common::FeldRoh(eingabe, feld::Auftragstext);
        } else {
            // only what the user typed is cleaned: the text as shown keeps every character
            // and what stayed keeps its stored bytes
            QString gespeichert = GespeicherterText(f, common::FeldGetrimmt(r, feld::Auftragnummer));
            textGanz = AuftragsTextFuerFeld(f, EditorSeite(f), gespeichert);
            if (gespeichert.isNull()) gespeichert = TextAusRecord(f.zTextWert);
            if (f.oTxtBlank) textGanz = TextRaenderKuerzen(textGanz, gespeichert);
            auftragsText = common::WertImRecord(textGanz);
        }

        // 3, 4: creation date in the server's form; the writer
        const QString erzeugt = ErzeugtFuerServer(common::FeldGetrimmt(r, feld::DateErzeugt));
        const QString absender = NamenFuerFeld(
            f, feld::Absender,
            pc + QStringLiteral(" => ") + benutzer + QStringLiteral("  (") + common::ZeitStempel(12, QStringLiteral("!!")) + u')');

        // an order that exists keeps a named acceptor
        if (common::FeldGetrimmt(r, feld::Annahme).isEmpty() && !neu)
            r = common::FeldErsetzt(r, feld::Annahme, QStringLiteral("[unbekannt]"));

        // mandatory fields
        const QString fehlt =
            PflichtfelderMeldung(r, f.oPflichtG, f.oPflichtBC, common::DateiPipe(common::kPipeLesen, 17, f.zTAuftrag));
        if (!fehlt.isEmpty()) {
            SeiteDaten(f);
            vcl::MsgBox(QStringLiteral("Folgende Felder sind nicht korrekt:\r\r") + fehlt, QStringLiteral("Sicherheitshinweis"),
                        vcl::mbOK | vcl::mbIconWarning);
            return 0;
        }

        // a character its column cannot hold: named, and the user replaces it (a check
        // that cannot ask the table leaves the judgement to the server's refusal)
        // Only what the user changed is judged: values left as read are not written from
        // here (a copy's come from its original's row), whatever characters they hold.
        const QString wieGelesen =
            !f.zKopieGanz.isEmpty() ? f.zKopieGelesen
            : f.zStandNr == common::FeldGetrimmt(r, feld::Auftragnummer) ? f.zStandRecord
                                                                          : QString();
        QString fremd;
        if (NichtSpeicherbareZeichen(
                f, common::FeldErsetzt(r, feld::Auftragstext, auftragsText), fremd,
                nullptr, wieGelesen) &&
            !fremd.isEmpty()) {
            // the order text alone: the user stays in the text typed into, the keys typed on go there
            QString ohneText;
            if (!NichtSpeicherbareZeichen(f, common::FeldErsetzt(r, feld::Auftragstext, QString()), ohneText, nullptr,
                                          wieGelesen) ||
                !ohneText.isEmpty())
                SeiteDaten(f);
            NichtSpeicherbarMelden(fremd);
            return 0;
        }

        // time spent on a completed order
        const QString zeit = common::FeldGetrimmt(r, feld::Zeitaufwand);
        if (f.oAutomZeit && common::FeldGetrimmt(r, feld::Status) == QStringLiteral("Erledigt")) {
            const QString vorher = common::FeldGetrimmt(undoErster, feld::Zeitaufwand);
            if (f.oDebug)
                vcl::MsgBox(QStringLiteral("Zeitangabe Ursprung z2: ") + vorher + QStringLiteral("\r\rAktuell zZeit: ") + zeit,
                            QString());
            if ((zeit == vorher || zeit == QStringLiteral("0T 00:00") || zeit.isEmpty()) &&
                Nein(QStringLiteral("Bitte geben Sie noch einen (zusätzlichen) Zeitaufwand für den\rAuftrag an oder "
                                    "wollen Sie die aktuelle Zeitangabe\rso belassen?\r\rAktuelle Angabe für Zeitaufwand: ") +
                         zeit,
                     QStringLiteral("Zeitaufwand"))) {
                SeiteDaten(f);
                return 0;
            }
        }

        // the reporter's prompt text is no reporter
        if (common::FeldGetrimmt(r, feld::GemeldetDurch).contains(QStringLiteral("<Person, die")))
            r = common::FeldErsetzt(r, feld::GemeldetDurch, QString());

        // the list employee would lose sight of the order
        if (f.zMitarbeiter != QStringLiteral("<Alle Mitarbeiter>") &&
            !(common::FeldGetrimmt(r, feld::Annahme) + QStringLiteral(" / ") +
              common::FeldGetrimmt(r, feld::Zugeordnet) + QStringLiteral(" / "))
                 .contains(f.zMitarbeiter + QStringLiteral(" / ")) &&
            Nein(QStringLiteral("Der aktuelle Mitarbeiter >") + f.zMitarbeiter +
                     QStringLiteral("< ist diesem Auftrag\r") +
                     QStringLiteral("im Feld 'Annahme durch' und 'Zuordnung' nicht eingetragen.\r\r") +
                     QStringLiteral("Wenn Sie diesen Auftrag jetzt eintragen, dann werden Sie diesen\r") +
                     QStringLiteral("Auftrag >") + common::FeldGetrimmt(r, feld::Auftragnummer) +
                     QStringLiteral("< im Reiter 'Liste' in der Auftragsliste\r") +
                     QStringLiteral("nicht angezeigt bekommen.\r\r") +
                     QStringLiteral("Wollen Sie den Auftrag trotzdem jetzt eintragen?"),
                 QStringLiteral("Sicherheitsinformation")))
            return 0;

        // confirmation
        if (f.oMitAbfrag &&
            vcl::MsgBox(QStringLiteral("Wollen Sie die aktuellen Auftragsdaten eintragen?\r\r") +
                            QStringLiteral("Nummer \t: ") + common::FeldGetrimmt(r, feld::Auftragnummer) +
                            QStringLiteral("\r") + QStringLiteral("Betriff\t: ") +
                            common::FeldGetrimmt(r, feld::Betrifft) + QStringLiteral("\r") +
                            QStringLiteral("Auftrag\t: ") + common::FeldGetrimmt(r, feld::Auftrag) +
                            QStringLiteral("\r"),
                        QStringLiteral("Auftrag eintragen"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return 0;

        // end time of a finished order
        const QString status = common::FeldGetrimmt(r, feld::Status);
        if (common::FeldGetrimmt(r, feld::Auftragsende).isEmpty() &&
            (status == QStringLiteral("Erledigt") || status == QStringLiteral("Storniert")))
            r = common::FeldErsetzt(r, feld::Auftragsende,
                                    NamenFuerFeld(f, feld::Auftragsende,
                                                  common::ZeitStempel(12) + QStringLiteral("  ") + pc +
                                                      QStringLiteral(" => ") + benutzer));

        // history entry of this save; without the history page the stored history stays
        auto* historie = f.findComponent<vcl::TButton>(QStringLiteral("frm1_btn6_Aktuell"));
        QString historieEintrag;
        if (historie) {
            historie->Tag = 1;
            historie->Click();
            QString h(kGrad);
            for (const QString& zeile : f.frm1_mem6_Historie->Lines()) h += zeile + kGrad;
            r = common::FeldErsetzt(r, feld::Historie, h);
            if (f.frm1_mem6_Historie->LineCount() > 0) historieEintrag = f.frm1_mem6_Historie->Lines().last();
        }
        // the entry carries the earlier values of every column: characters of them that the
        // history's own column cannot hold go in the history's escape form, the save goes on
        if (!historieEintrag.isEmpty()) {
            QList<QPair<int, QString>> fremd;
            if (NichtFassbareZeichen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status}, r, fremd))
                for (const auto& [n, zeichen] : fremd)
                    if (n == feld::Historie) {
                        r = common::FeldErsetzt(r, feld::Historie,
                                                HistorieZeichenSchuetzen(common::FeldRoh(r, feld::Historie), zeichen));
                        historieEintrag = HistorieZeichenSchuetzen(historieEintrag, zeichen);
                    }
        }

        // 17, 18: former employees, then the completed record
        r = common::FeldErsetzt(r, feld::MitarbeiterNo, MitarbeiterDaten(3, 0, r, QString()));
        r = common::FeldErsetzt(r, feld::Zeitaufwand, zeit);
        r = common::FeldErsetzt(r, feld::Absender, absender);
        r = common::FeldErsetzt(r, feld::Auftragstext, auftragsText);
        r = common::FeldErsetzt(r, feld::Leseflag, QStringLiteral("0"));
        // the change stamp from the server's clock: the others' polls compare it with theirs;
        // a server that cannot tell the time cannot store the order either
        const bool verbunden = f.lzBank && f.lzBank->Connected();
        const QDateTime geaendert = common::ServerZeitOderJetzt(f.lzBank);
        if (verbunden && !f.lzBank->Connected()) {
            NichtGespeichertMelden(f, common::FeldGetrimmt(r, feld::Auftragnummer),
                                   Datenbankfehler(f.lzBank->LastError(), f.lzBank->LastErrorNumber()));
            return 0;
        }
        r = common::FeldErsetzt(r, feld::DateAenderung, geaendert.toString(QStringLiteral("yyyy-MM-dd")));
        r = common::FeldErsetzt(r, feld::TimeAenderung, geaendert.toString(QStringLiteral("HH:mm:ss")));
        r = common::FeldErsetzt(r, feld::DateErzeugt, erzeugt);
        r = common::FeldErsetzt(r, feld::Schutz, QString());

        // an order that has its row writes what changed against the row as read when
        // the edit began; without that row every field
        const bool erstEintrag = neu || f.oErstEintrag;
        std::optional<Aenderung> aenderung;
        const QString nummerJetzt = common::FeldGetrimmt(r, feld::Auftragnummer);
        if (!f.zStandRecord.isEmpty() && f.zStandNr == nummerJetzt)
            aenderung = Aenderung{GeaenderteFelder(f.zStandRecord, eingabe, r), historieEintrag,
                                  f.frm1_lbl6_HistoMax->Tag};
        const GanzeWerte ganz = erstEintrag && !f.zKopieGanz.isEmpty()
                                    ? KopieWerte(f, eingabe, r, f.frm1_lbl6_HistoMax->Tag, historieEintrag)
                                    : GanzeWerte{};

        // one write; a failure ends the save here, the input stays in the editor (what the
        // history page added is held to the code page as well)
        QString fremdGesamt;
        NichtSpeicherbareZeichen(f, r, fremdGesamt, nullptr, wieGelesen);
        const Speicherung gespeichert =
            !fremdGesamt.isEmpty() ? Speicherung{} : AuftragSchreiben(r, erstEintrag, aenderung, ganz, textGanz);
        if (gespeichert.record.isEmpty()) {
            // the page shows the history as stored again, without the entry of this save
            if (historie) {
                historie->Tag = 0;
                historie->Click();
            }
            if (!fremdGesamt.isEmpty())
                NichtSpeicherbarMelden(fremdGesamt);
            else
                NichtGespeichertMelden(
                    f, common::FeldGetrimmt(gespeichert.ungewiss.isEmpty() ? r : gespeichert.ungewiss, feld::Auftragnummer),
                    gespeichert.grund, gespeichert.schluss, !gespeichert.ungewiss.isEmpty());
            // the next save first asks the table whether this one was stored
            if (!gespeichert.ungewiss.isEmpty()) {
                f.zUngewiss = gespeichert.ungewiss;
                f.zUngewissText = gespeichert.ungewissText;
            }
            if (f.oDebug) vcl::MsgBox(QStringLiteral("Funktionen::AuftragEintragen\r\rzAuf:\r") + r, QString());
            return 0;
        }
        r = gespeichert.record;
        // a copy's row was built from its original's stored row: the editor, the list and
        // what follows take the row as stored, not the values as this window read them
        if (erstEintrag && !ganz.isEmpty()) {
            const ZeilenStand s = AuftragStandLesen(SperrOrt{f.lzBank, f.zHochkomma, f.frm1_rtf1_Status},
                                                    common::FeldGetrimmt(r, feld::Auftragnummer));
            if (s.gelesen && s.vorhanden) r = s.record;
        }
        f.oErstEintrag = false;
        f.zKopieGanz.clear();
        // the editor holds what was stored (a first save may have changed the number)
        f.frm1_grd2_Auftrag->setCell(1, 0, r);
        const QString nummer = common::FeldGetrimmt(r, feld::Auftragnummer);
        // the save emptied our edit lock: this copy holds it no more
        if (f.zEigeneSperre.first == nummer) f.zEigeneSperre = {};

        // external transfer
        ExternUebergabeNachSpeichern(f, r);

        // 21, 22: order e-mail
        const QString empfaenger =
            MailEmpfaengerMit(MitarbeiterDaten(5, 0, r, QString()), common::FeldGetrimmt(r, feld::Mailadressen));
        if (empfaenger.size() > 1) {
            f.frm1_edMails->setText(empfaenger);
            if (auto* mail = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuExtern_AuftragMail"))) {
                mail->Tag = 2;
                mail->Click();
            }
        }

        // 23, 24: report file and Journal page
        BerichtFunktionen(3, 2,
                          QStringLiteral("Auftrag") + QStringLiteral(" manuell ") + QStringLiteral(" eingetragen: ") + nummer +
                              QStringLiteral("  (") + RecordGezeigt(r) + u')',
                          nummer, AuftragGespeichert(nummer));
        common::TextRTF(0, 255, 8, QStringLiteral("Arial"), 4, f.frm1_rtf9_Journal,
                        common::ZeitStempel(1) + u'\t' + nummer + QStringLiteral(" Auftrag") + QStringLiteral(" manuell ") +
                            QStringLiteral(" eingetragen"));

        if (f.frm1_tabReiter->ActivePageIndex() == 0) f.frm1_grd1_Liste->Repaint();
        vcl::ProcessMessages();
        return 1;
    } catch (const std::exception& e) {
        QString m = QString::fromLocal8Bit(e.what()) + QStringLiteral("\r\rp1: %1  p2: %2  p3: %3").arg(p1).arg(p2).arg(p3);
        if (p2 == 0) m += QStringLiteral("\r\rBitte versuchen Sie es nochmal mit der Taste F6.");
        vcl::MsgBox(m, QStringLiteral("Funktion AuftragEintragen()"));
        return 0;
    }
}

}  // namespace kortavel
