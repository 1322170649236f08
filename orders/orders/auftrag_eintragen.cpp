#include "orders/orders/auftrag_eintragen.h"

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/db_record.h"
#include "common/textrtf.h"
#include "common/zeitstempel.h"
#include "orders/app/form1.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/auftragssperre.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/statustexte.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/codec.h"
#include "platform/db.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/sysutils.h"

#include <exception>

namespace kortavel {

namespace {

const QChar kCR = vcl::ansiChar(144);
const QChar kGrad = vcl::ansiChar(176);
const QString kTabelle = QStringLiteral("auftraege");
const QString kSchluessel = QStringLiteral("01_Auftragnummer");
// MariaDB/MySQL: duplicate entry for a unique key.
constexpr unsigned kDoppelterSchluessel = 1062;

std::function<void(int, int, const QString&)>& Uebergabe() {
    static std::function<void(int, int, const QString&)> u;
    return u;
}

QString Feld(const QString& record, int n) { return common::DateiPipe(common::kPipeLesen, n, record, QStringLiteral("!!")); }
QString Setzen(const QString& record, int n, const QString& wert) {
    return common::DateiPipe(common::kPipeErsetzen, n, record, wert);
}

bool Nein(const QString& text, const QString& caption) {
    return vcl::MsgBox(text, caption, vcl::mbYesNo | vcl::mbIconQuestion | vcl::mbDefButton2) != vcl::idYes;
}

// "dd.mm.yyyy" -> "yyyy-mm-dd"; any other text stays (a date already in the server's form, or none).
QString ErzeugtFuerServer(const QString& datum) {
    if (datum.size() < 10 || datum[2] != u'.' || datum[5] != u'.') return datum;
    return datum.mid(6, 4) + u'-' + datum.mid(3, 2) + u'-' + datum.left(2);
}

// What the table holds for an order number before the write.
struct Bestand {
    bool gelesen = false;  // false: the look-up failed
    bool vorhanden = false;
    QString sperre;
};

Bestand BestandLesen(const QString& nummer) {
    const QString sql = QStringLiteral("SELECT ") + vcl::SqlIdent(kSchluessel) + u',' +
                        vcl::SqlIdent(QStringLiteral("35_SCHUTZ")) + QStringLiteral(" FROM ") + vcl::SqlIdent(kTabelle) +
                        QStringLiteral(" WHERE ") + vcl::SqlIdent(kSchluessel) + u'=' +
                        vcl::SqlValue(Form1->lzBank, nummer) + QStringLiteral(" LIMIT 1");
    common::LeseArt art;
    art.lieferung = common::Lieferung::AlleRecords;
    const QString antwort = common::DB_TabelleLesenKern(art, 1, sql, QStringLiteral("|"), nullptr);
    Bestand b;
    if (common::IstLeseFehler(antwort)) return b;
    b.gelesen = true;
    b.vorhanden = !antwort.trimmed().isEmpty();
    b.sperre = common::DateiPipe(common::kPipeLesen, 2, antwort);
    return b;
}

// A number not used yet: a new one from the number source, counted on while it is taken.
QString FrischeNummer(const QString& vergeben) {
    QString nummer = Form1->AuftragNummerNeu();
    for (int versuch = 0; versuch < 100; ++versuch) {
        if (nummer != vergeben) {
            const Bestand b = BestandLesen(nummer);
            if (!b.gelesen) return QString();
            if (!b.vorhanden) return nummer;
        }
        bool zahl = false;
        const qlonglong n = nummer.toLongLong(&zahl);
        nummer = zahl ? QString::number(n + 1).rightJustified(nummer.size(), u'0') : nummer + QStringLiteral("1");
    }
    return QString();
}

void NummerVergebenMelden(const QString& alt, const QString& neu) {
    vcl::MsgBox(QStringLiteral("Die Auftragsnummer >") + alt + QStringLiteral("< ist bereits vergeben.\r\r") +
                    QStringLiteral("Der Auftrag wird daher unter der neuen Nummer >") + neu +
                    QStringLiteral("< eingetragen."),
                QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconInformation);
}

// Writes the completed record. A first save only inserts, under a fresh number
// when its own is taken. An update empties the lock only when it is free or our
// own edit lock. Returns the stored record, "" when nothing was written.
QString Schreiben(QString r, bool erstEintrag) {
    TForm1& f = *Form1;
    vcl::TStringGrid* protokoll = f.frm1_grd2_Auftrag;
    if (erstEintrag) {
        for (int versuch = 0; versuch < 3; ++versuch) {
            const QString nummer = Feld(r, feld::Auftragnummer);
            const Bestand b = BestandLesen(nummer);
            if (!b.gelesen) return QString();
            if (b.vorhanden) {
                const QString neu = FrischeNummer(nummer);
                if (neu.isEmpty()) return QString();
                NummerVergebenMelden(nummer, neu);
                r = Setzen(r, feld::Auftragnummer, neu);
            }
            if (common::DB_RecordFunktion(101, 0, 1, kTabelle, kSchluessel, r, protokoll) == 1) return r;
            // taken between the look-up and the insert by another workstation: once more
            if (!f.lzQuery || f.lzQuery->LastErrorNumber() != kDoppelterSchluessel) return QString();
        }
        return QString();
    }
    const Bestand b = BestandLesen(Feld(r, feld::Auftragnummer));
    if (!b.gelesen) return QString();
    const QString benutzer = Feld(f.zBenutzerAktuell, 1);
    const bool eigene = SperrArtVon(b.sperre) == SperrArt::Bearbeitung && IstEigeneSperre(b.sperre, benutzer);
    r = Setzen(r, feld::Schutz, SperrArtVon(b.sperre) == SperrArt::Frei || eigene ? QString() : b.sperre);
    if (common::DB_RecordFunktion(1, 0, 1, kTabelle, kSchluessel, r, protokoll) == 1) return r;
    return QString();
}

// The order text of the editor page in use, in the stored form's line breaks.
QString EditorText(TForm1& f) {
    const bool daten = f.frm1_tabReiter->ActivePageIndex() == 1;
    QString t = (daten ? f.frm1_rtf2_Auftrag : f.frm1_rtf3_Auftrag)->Text();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

void SeiteDaten(TForm1& f) { f.frm1_tabReiter->setActivePage(f.frm1_tabAuftrag); }

}  // namespace

QString PflichtfelderMeldung(const QString& record, bool pflichtG, bool pflichtBC, const QString& titel17) {
    QString m;
    if (Feld(record, feld::Auftragnummer).isEmpty()) m += QStringLiteral("- die Auftragsnummer ist nicht gültig/korrekt\r");
    if (Feld(record, feld::Auftrag).isEmpty()) m += QStringLiteral("- das Feld 'Auftrag' ist nicht gültig/korrekt\r");
    if (Feld(record, feld::Annahme).isEmpty()) m += QStringLiteral("- es fehlt die Angabe im Feld 'Annahme durch'\r");
    if (Feld(record, feld::Zugeordnet).isEmpty())
        m += QStringLiteral("- es fehlt mind. eine Zuordnung im Feld 'Zuordnung'\r");
    if (Feld(record, feld::Betrifft).isEmpty()) m += QStringLiteral("- das Feld 'Betrifft' ist nicht gültig/korrekt\r");
    if (pflichtG && Feld(record, feld::GemeldetDurch).isEmpty())
        m += QStringLiteral("- im Feld 'Gemeldet durch' fehlt der Auftragsmelder");
    if (pflichtBC && Feld(record, feld::Barcode).isEmpty())
        m += QStringLiteral("- im Feld '") + titel17 + QStringLiteral("' fehlt eine Angabe");
    return m;
}

QString TextRaenderKuerzen(const QString& text) {
    QString t = text;
    auto leer = [](QChar c) { return c == u' ' || c == kCR; };
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (leer(t[i])) continue;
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

QString MailEmpfaengerMit(const QString& mitarbeiterEmpfaenger, const QString& mailadressen) {
    QString r = mitarbeiterEmpfaenger.isEmpty() ? QStringLiteral("|") : mitarbeiterEmpfaenger;
    if (mailadressen.trimmed().isEmpty()) return r;
    QString m = u'|' + mailadressen + u'|';
    m = m.replace(u',', u'|').trimmed();
    for (int i = 1; i <= 100; ++i) {
        const QString a = Feld(m, i);
        if (a.contains(u'@')) r += a + u'|';
    }
    return r;
}

void setExternUebergabe(std::function<void(int, int, const QString&)> uebergabe) { Uebergabe() = std::move(uebergabe); }

int AuftragEintragen(int p1, int p2, int p3, const QString& record, const QString& text, vcl::TStringGrid* liste) {
    (void)text;
    (void)liste;
    if (!Form1) return 0;
    TForm1& f = *Form1;
    try {
        // 1, 2: the record and its fields
        QString r = record.isEmpty() ? f.frm1_grd2_Auftrag->Cells(1, 0) : record;
        const QString pc = f.frm1_lblPCName->Caption();
        const QString benutzer = Feld(f.zBenutzerAktuell, 1);
        const bool neu = f.frm1_symNeu && f.frm1_symNeu->Tag == 1;
        const QString undoErster = f.lzUndo.isEmpty() ? QString() : f.lzUndo.first();
        QString auftragsText = EditorText(f);

        // 3, 4: creation date in the server's form; the writer
        const QString erzeugt = ErzeugtFuerServer(Feld(r, feld::DateErzeugt));
        const QString absender =
            pc + QStringLiteral(" => ") + benutzer + QStringLiteral("  (") + common::ZeitStempel(12, QStringLiteral("!!")) + u')';

        // 5: an order that exists keeps a named acceptor
        if (Feld(r, feld::Annahme).isEmpty() && !neu) r = Setzen(r, feld::Annahme, QStringLiteral("[unbekannt]"));

        // 6: mandatory fields
        const QString fehlt =
            PflichtfelderMeldung(r, f.oPflichtG, f.oPflichtBC, common::DateiPipe(common::kPipeLesen, 17, f.zTAuftrag));
        if (!fehlt.isEmpty()) {
            SeiteDaten(f);
            vcl::MsgBox(QStringLiteral("Folgende Felder sind nicht korrekt:\r\r") + fehlt, QStringLiteral("Sicherheitshinweis"),
                        vcl::mbOK | vcl::mbIconWarning);
            return 0;
        }

        // 7: time spent on a completed order
        const QString zeit = Feld(r, feld::Zeitaufwand);
        if (f.oAutomZeit && Feld(r, feld::Status) == QStringLiteral("Erledigt")) {
            const QString vorher = Feld(undoErster, feld::Zeitaufwand);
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

        // 8: the reporter's prompt text is no reporter
        if (Feld(r, feld::GemeldetDurch).contains(QStringLiteral("<Person, die"))) r = Setzen(r, feld::GemeldetDurch, QString());

        // 10: the list employee would lose sight of the order
        if (f.zMitarbeiter != QStringLiteral("<Alle Mitarbeiter>") &&
            !(Feld(r, feld::Annahme) + QStringLiteral(" / ") + Feld(r, feld::Zugeordnet) + QStringLiteral(" / "))
                 .contains(f.zMitarbeiter + QStringLiteral(" / ")) &&
            Nein(QStringLiteral("Der aktuelle Mitarbeiter >") + f.zMitarbeiter + QStringLiteral("< ist diesem Auftrag\r") +
                     QStringLiteral("im Feld 'Annahme durch' und 'Zuordnung' nicht eingetragen.\r\r") +
                     QStringLiteral("Wenn Sie diesen Auftrag jetzt eintragen, dann werden Sie diesen\r") +
                     QStringLiteral("Auftrag >") + Feld(r, feld::Auftragnummer) +
                     QStringLiteral("< im Reiter 'Liste' in der Auftragsliste\r") + QStringLiteral("nicht angezeigt bekommen.\r\r") +
                     QStringLiteral("Wollen Sie den Auftrag trotzdem jetzt eintragen?"),
                 QStringLiteral("Sicherheitsinformation")))
            return 0;

        // 11: confirmation
        if (f.oMitAbfrag &&
            vcl::MsgBox(QStringLiteral("Wollen Sie die aktuellen Auftragsdaten eintragen?\r\r") + QStringLiteral("Nummer \t: ") +
                            Feld(r, feld::Auftragnummer) + QStringLiteral("\r") + QStringLiteral("Betriff\t: ") +
                            Feld(r, feld::Betrifft) + QStringLiteral("\r") + QStringLiteral("Auftrag\t: ") +
                            Feld(r, feld::Auftrag) + QStringLiteral("\r"),
                        QStringLiteral("Auftrag eintragen"), vcl::mbYesNo | vcl::mbIconQuestion) != vcl::idYes)
            return 0;

        // 12 - 14: the order text
        if (auftragsText.contains(QStringLiteral("<Bitte genauere Angaben zum Auftrag"))) auftragsText.clear();
        auftragsText = WertBereinigen(auftragsText);
        if (f.oTxtBlank) auftragsText = TextRaenderKuerzen(auftragsText);

        // 15: end time of a finished order
        const QString status = Feld(r, feld::Status);
        if (Feld(r, feld::Auftragsende).isEmpty() && (status == QStringLiteral("Erledigt") || status == QStringLiteral("Storniert")))
            r = Setzen(r, feld::Auftragsende, common::ZeitStempel(12) + QStringLiteral("  ") + pc + QStringLiteral(" => ") + benutzer);

        // 16: history entry of this save; without the history page the stored history stays
        if (auto* historie = f.findComponent<vcl::TButton>(QStringLiteral("frm1_btn6_Aktuell"))) {
            historie->Tag = 1;
            historie->Click();
            QString h(kGrad);
            for (const QString& zeile : f.frm1_mem6_Historie->Lines()) h += zeile + kGrad;
            r = Setzen(r, feld::Historie, h);
        }

        // 17, 18: former employees, then the completed record
        r = Setzen(r, feld::MitarbeiterNo, MitarbeiterDaten(3, 0, r, QString()));
        r = Setzen(r, feld::Zeitaufwand, zeit);
        r = Setzen(r, feld::Absender, absender);
        r = Setzen(r, feld::Auftragstext, auftragsText);
        r = Setzen(r, feld::Leseflag, QStringLiteral("0"));
        r = Setzen(r, feld::DateAenderung, common::ZeitStempel(5, QStringLiteral("!!")));
        r = Setzen(r, feld::TimeAenderung, common::ZeitStempel(3, QStringLiteral("!!")));
        r = Setzen(r, feld::DateErzeugt, erzeugt);
        r = Setzen(r, feld::Schutz, QString());

        // 19: one write; a failure ends the save here, the input stays in the editor
        const QString gespeichert = Schreiben(r, neu || f.oErstEintrag);
        if (gespeichert.isEmpty()) {
            if (f.oDebug) vcl::MsgBox(QStringLiteral("Funktionen::AuftragEintragen\r\rzAuf:\r") + r, QString());
            return 0;
        }
        r = gespeichert;
        f.oErstEintrag = false;
        // the editor holds what was stored (a first save may have changed the number)
        f.frm1_grd2_Auftrag->setCell(1, 0, r);
        const QString nummer = Feld(r, feld::Auftragnummer);

        // 20: external transfer
        if (f.oAktivText && Uebergabe()) Uebergabe()(1, 0, r);

        // 21, 22: order e-mail
        const QString empfaenger = MailEmpfaengerMit(MitarbeiterDaten(5, 0, r, QString()), Feld(r, feld::Mailadressen));
        if (empfaenger.size() > 1) {
            f.frm1_edMails->setText(empfaenger);
            if (auto* mail = f.findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuExtern_AuftragMail"))) {
                mail->Tag = 2;
                mail->Click();
            }
        }

        // 23, 24: report file and Journal page
        BerichtFunktionen(3, 2, QStringLiteral("Auftrag") + QStringLiteral(" manuell ") + QStringLiteral(" eingetragen: ") +
                                    nummer + QStringLiteral("  (") + r + u')');
        common::TextRTF(0, 255, 8, QStringLiteral("Arial"), 4, f.frm1_rtf9_Journal,
                        common::ZeitStempel(1) + u'\t' + nummer + QStringLiteral(" Auftrag") + QStringLiteral(" manuell ") +
                            QStringLiteral(" eingetragen"));

        // 25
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
