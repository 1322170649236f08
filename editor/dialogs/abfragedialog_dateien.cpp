// The query builder's files: the search presets file, SQL command files and the operator list.

#include "editor/dialogs/abfragedialog.h"

#include "common/maincontext.h"
#include "common/ziel_oeffnen.h"
#include "editor/dialogs/abfrage_dateien.h"
#include "platform/inifile.h"

#include <QFileInfo>

namespace pelsamo {

namespace {

bool AbfrageDebug() {
    const common::MainContext* m = common::Main();
    return m && m->oDebug;
}

}  // namespace

// Replays the presets file on the search page: table first, then the field rows, dates and times
// in file order. Invalid dates and times are skipped, collected and reported in one message at the
// end, so a bad line does not stop the rest.
void TForm7::frm7_btn1_SuchFileClick(QObject*) {
    const QString caption = QStringLiteral("Suchvorgaben");
    try {
        const QString pfad = vcl::findFileCaseInsensitive(KonfigPfad(), kSuchVorgabenName);
        // Used on both failure paths, so the labels do not go on naming a program and file from an
        // earlier successful load.
        auto unbekannt = [this] {
            frm7_lbl1_SuchProg->setCaption("Programm: ?");
            frm7_lbl1_SuchFile->setCaption("File: ?");
        };
        if (KonfigPfad().isEmpty() || !QFileInfo(pfad).isFile()) {
            vcl::MsgBox("Datei mit Vorgabe der Suchwerte nicht gefunden!?\r\r=> " + pfad, "Information",
                        vcl::mbIconWarning);
            unbekannt();
            return;
        }
        SuchVorgaben v;
        QString fehler;
        if (!SuchVorgabenLesen(pfad, v, fehler)) {
            vcl::MsgBox(fehler, caption, vcl::mbIconWarning);
            unbekannt();
            return;
        }
        // Comes before the loop because the presets select fields, and those belong to the table.
        // If the table cannot be selected, the field step is left out and the presets are still
        // applied.
        if (Waehlen(frm7_cb1_Tabelle, v.tabelle)) {
            frm7_btn1_FelderClick(this);
            vcl::ProcessMessages();
        }
        frm7_lbl1_SuchProg->setCaption("Programm: " + v.programm);
        frm7_lbl1_SuchFile->setCaption("File: " + pfad);

        struct Zeile {
            vcl::TComboBox *bedingung, *feld, *op;
            vcl::TEdit* wert;
        };
        const Zeile zeilen[3] = {{nullptr, frm7_cb1_Feld1, frm7_cb1_Operator1, frm7_ed1_Suche1},
                                 {frm7_cb1_Bedingung1, frm7_cb1_Feld2, frm7_cb1_Operator2, frm7_ed1_Suche2},
                                 {frm7_cb1_Bedingung2, frm7_cb1_Feld3, frm7_cb1_Operator3, frm7_ed1_Suche3}};
        QStringList uebergangen, uebergangenZeit;
        for (const SuchVorgabe& s : std::as_const(v.vorgaben)) {
            if (AbfrageDebug())
                vcl::MsgBox("Wertvorgabe " + QString::number(s.zeile) + "\r\rzData: |" + s.schluessel + "|" + s.wert +
                                "|\r\rTabelle zTable: " + v.tabelle + "\rProgramm zProg: " + v.programm,
                            "Debug");
            if (s.schluessel.startsWith(QLatin1String("Feld"))) {
                // The key's last digit picks the row: "Feld2" gives 2 - 1 = 1, the second entry of
                // zeilen. The keys must therefore end in 1, 2 or 3.
                const Zeile& z = zeilen[s.schluessel.right(1).toInt() - 1];
                // The first row has no condition box, so a condition given for it is ignored.
                if (z.bedingung) Waehlen(z.bedingung, s.bedingung);
                Waehlen(z.feld, s.feld);
                Waehlen(z.op, s.op);
                z.wert->setText(s.wert);
                vcl::ProcessMessages();
            } else if (s.schluessel.startsWith(QLatin1String("Datum"))) {
                const QString datum = VorgabeDatum(s.wert);
                if (datum.isEmpty()) {
                    // zeile counts from 0 and the message from 1, so index 4 is reported as "Zeile
                    // 5". Key and value go in through one arg call, which keeps a percent sign in
                    // the value from being taken for a placeholder.
                    uebergangen << QStringLiteral("Zeile %1: %2|%3|").arg(s.zeile + 1).arg(s.schluessel, s.wert);
                    continue;
                }
                // The lower bound also brings the field. The field's change handler runs before
                // the date is entered, so the preset has the last word over anything the handler
                // does to the edits. Another key starting with "Datum" sets the upper bound and
                // leaves the field alone.
                if (s.schluessel == QLatin1String("Datum von")) {
                    Waehlen(frm7_cb1_FeldDate, s.feld);
                    frm7_cb1_FeldDateChange(this);
                    vcl::ProcessMessages();
                    frm7_ed1_Date1->setText(datum);
                } else {
                    frm7_ed1_Date2->setText(datum);
                    vcl::ProcessMessages();
                }
            } else {
                // Reached by keys that start with neither "Feld" nor "Datum"; they are treated as
                // times.
                const QString zeit = VorgabeUhrzeit(s.wert);
                if (zeit.isEmpty()) {
                    uebergangenZeit << QStringLiteral("Zeile %1: %2|%3|").arg(s.zeile + 1).arg(s.schluessel, s.wert);
                    continue;
                }
                // The upper bound is the default; "Uhr von" selects the field, runs its change
                // handler and then switches to the lower list.
                vcl::TComboBox* liste = frm7_cb1_Time2;
                if (s.schluessel == QLatin1String("Uhr von")) {
                    Waehlen(frm7_cb1_FeldTime, s.feld);
                    frm7_cb1_FeldTimeChange(this);
                    vcl::ProcessMessages();
                    liste = frm7_cb1_Time1;
                }
                // a time off the quarter hours is kept exactly: 00:00:00 instead
                // of 17:07:00 would make the range empty
                UhrzeitWaehlen(liste, zeit);
                vcl::ProcessMessages();
            }
        }
        // Called by hand once the loop is done, when the second row holds its final field.
        frm7_cb1_Feld2Change(this);
        // Dates and times are collected apart because their messages name different expected
        // formats; both parts share one message box.
        QStringList hinweise;
        if (!uebergangen.isEmpty())
            hinweise << "Ungültige Datumsangaben der Vorgabedatei wurden übergangen (erwartet: dd.mm.yyyy):\r\r" +
                            uebergangen.join("\r");
        if (!uebergangenZeit.isEmpty())
            hinweise << "Ungültige Uhrzeitangaben der Vorgabedatei wurden übergangen (erwartet: hh:mm:ss):\r\r" +
                            uebergangenZeit.join("\r");
        if (!hinweise.isEmpty())
            vcl::MsgBox(hinweise.join("\r\r") + "\r\r=> " + pfad, caption, vcl::mbIconWarning);
    } catch (const std::exception& e) {
        Fehler("frm7_btn1_SuchFileClick", e);
    }
}

// Opens the same file that frm7_btn1_SuchFileClick reads. That handler reads it anew on each
// click, so saved changes take effect at the next one.
void TForm7::frm7_img1_SuchEditClick(QObject*) {
    common::OeffnenOderMelden(vcl::findFileCaseInsensitive(KonfigPfad(), kSuchVorgabenName));
}

void TForm7::frm7_img1_SQL_SichernClick(QObject*) {
    try {
        const QString name = vcl::services().SaveFileName(
            "SQL-Befehl sichern", ProfilPfad() + SqlDateiVorschlag(Tabelle()), "SQL-Befehlsdateien (*.dat)");
        // Cancelling gives an empty name. The limit of 4 also turns away a bare ".dat", which is
        // an extension without a name.
        if (name.size() <= 4) return;
        QString fehler;
        if (!SqlDateiSchreiben(name, frm7_mem1_SQL->Lines(), fehler))
            vcl::MsgBox(fehler, "SQL-Befehl nicht gesichert", vcl::mbIconWarning);
    } catch (const std::exception& e) {
        Fehler("frm7_img1_SQL_SichernClick", e);
    }
}

void TForm7::frm7_img1_SQL_LadenClick(QObject*) {
    try {
        // The first filter narrows the list to files with the current table in their name: for a
        // table "kunden" it is "*kunden*.dat". The second shows the other .dat files too.
        const QString name = vcl::services().OpenFileName(
            "SQL-Befehl einladen", ProfilPfad(),
            "SQL-Befehlsdateien (*" + Tabelle() + "*.dat);;SQL-Befehlsdateien (*.dat)");
        if (name.size() <= 4) return;
        if (AbfrageDebug()) vcl::MsgBox("SQL-Befehl laden:\r\r=> " + name, "Debug");
        if (!QFileInfo(name).isFile()) {
            vcl::MsgBox("Kann ausgewählte Datei nicht laden!?\r\r=> " + name, "Information", vcl::mbIconWarning);
            return;
        }
        QStringList zeilen;
        QString fehler;
        if (!SqlDateiLesen(name, zeilen, fehler)) {
            vcl::MsgBox(fehler, "SQL-Befehl nicht geladen", vcl::mbIconWarning);
            return;
        }
        // Reached only after a successful read, so a failed one leaves the memo as it was. The
        // text is not checked for being a read statement here; frm7_btn1_SendenClick does that
        // before it runs.
        frm7_mem1_SQL->setLines(zeilen);
    } catch (const std::exception& e) {
        Fehler("frm7_img1_SQL_LadenClick", e);
    }
}

// Replaces the operators in the three search rows with those from the configuration folder. A
// missing folder setting or file is passed over silently, while a file that cannot be read is
// reported; in both cases the boxes keep their present entries.
void TForm7::OperatorListeLaden() {
    if (KonfigPfad().isEmpty()) return;
    const QString pfad = vcl::findFileCaseInsensitive(KonfigPfad(), kOperatorListeName);
    if (!QFileInfo(pfad).isFile()) return;
    QStringList ops;
    QString fehler;
    if (!OperatorListeLesen(pfad, ops, fehler)) {
        vcl::MsgBox(fehler, "Operatorliste nicht gelesen", vcl::mbIconWarning);
        return;
    }
    // The three boxes get the same list and go back to its first entry, so an earlier choice of
    // operator is lost.
    for (vcl::TComboBox* c : {frm7_cb1_Operator1, frm7_cb1_Operator2, frm7_cb1_Operator3}) {
        c->setItems(ops);
        c->setItemIndex(0);
    }
}

}  // namespace pelsamo
