// Values the start-up settles before orders are shown: a forced settings
// update, the layout members and their defaults, the grids' default layouts
// and the two choice lists it fills.

#include <QFile>

#include "common/dateipipe.h"
#include "common/gridfunktionen.h"
#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/forms.h"
#include "orders/background/eingang_seite.h"
#include "orders/reports/berichtfunktionen.h"
#include "platform/inifile.h"
#include "platform/services.h"

namespace kortavel {

namespace {

// The appointment layouts are lists split at the pipe, and a title and its width belong together
// by position alone. A column added to the titles therefore needs a field at the same place in
// kTermineBreiten and in the widths written out for frm17_grdErinnerte.
const QString kTermineTitel =
    QStringLiteral("|Nr.|Status|Termin|Tage|Rythmus|M |S |Auftrag Datum|Auftrag Nr.|Betrifft|Auftragstext|Erinnerte Termine|");
// The last field is blank, so no width is given for "Erinnerte Termine"; frm17_grdErinnerte uses
// its own copy of the list with 135 there.
const QString kTermineBreiten =
    QStringLiteral("|30 |100   |120   |50  |75     |20|20|135          |100        |100     |350         |                 |");

// Both frm10 grids take these titles, each with its own widths, so a changed title shows in both.
QString MitarbeiterTitel() {
    return QStringLiteral("   |Gruppe/Team|Name|Abteilung|Funktion|Standort|Telefon|Fax|Mobil|") +
           "PSA|Email|Arbeitszeit|Eintrittsdatum|Austrittsdatum|Bemerkung|" +
           "Per Email|Drucken|Info an PC|PC|Mit Sound|Sounddatei|HTML Ausgabe|" + "HTML Datei|AuftragNr. von|AuftragNr. bis||";
}

QString MitarbeiterBreiten() {
    return QStringLiteral("|35|200        |150 |150      |100     |100     |75     |75 |75   |") +
           "50 |100  |75         |100           |100           |100      |" +
           "65       |65     |65        |65|65       |100       |65          |" + "100       |135           |135           ||";
}

// "Frei" stands here three times in a row, so such a column can be told only by its position, not
// by its title.
QString GeraeteTitel() {
    return QStringLiteral("|Nr.|Geraete_Titel|Gerätename|Gerätetyp|Inventar Nr.|Standort|Bereich|Raum/Zimmer|") +
           "Grafikplan|Patches|Dose|MAC-Adresse|MAC-Sub.Adr.|TCP/IP|Anschlusstyp|Status Port|" +
           "Seriennummer|Freies Feld 1|Freies Feld 2|Freies Feld 3|Freies Feld 4|Bemerkung|" +
           "Benutzer|Änderung|Frei|Frei|Frei|Weiteres Feld 1|Weiteres Feld 2|Weiteres Feld 3|" +
           "Weiteres Feld 4|Weiteres Feld 5|Weiteres Feld 6|Weiteres Feld 7|Weiteres Feld 8|" +
           "Weiteres Feld 9|Weiteres Feld 10|Weiteres Feld 11|Weiteres Feld 12|Weiteres Feld 13|" +
           "Weiteres Feld 14|Weiteres Feld 15|Weiteres Feld 16|Weiteres Feld 17|Weiteres Feld 18|" +
           "Weiteres Feld 19|Weiteres Feld 20|Weiteres Feld 21|Weiteres Feld 22|Weiteres Feld 23|" +
           "Weiteres Feld 24|Weiteres Feld 25|Weiteres Feld 26|Weiteres Feld 27|Weiteres Feld 28|" +
           "Weiteres Feld 29|Weiteres Feld 30|Interne Funktion - Aufträge|Interne Funktion - Zubehör|" +
           "Interne Funktion - Bemerkung|Interne Funktion - Zuständig|Interne Funktion - Historie|";
}

QString GeraeteBreiten() {
    return QStringLiteral("|35 |100|150|70|100|100|100|100|100|100|100|100|100|100|100|50|50|50|50|100|100|100|100|100|") +
           "100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|100|" +
           "100|100|100|100|100|100|100|100|100|100|100|100|100|100|";
}

// A grid of the main window or of one of the dialogs, by name.
vcl::TStringGrid* StartGitter(const QString& name) {
    // The list type is spelled out because the forms are of different classes, from which a bare
    // braced list could not deduce a common type. The forms are searched in this order and the
    // first grid of that name wins; a form that does not exist is skipped.
    for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form3, Form10, Form12, Form16, Form17, Form21, Form5}) {
        if (!form) continue;
        if (auto* grid = form->findChild<vcl::TStringGrid*>(name)) return grid;
    }
    // Null is an ordinary result here: StandardLayoutsAnwenden then leaves that layout out.
    return nullptr;
}

}  // namespace

// Returns false, with nothing changed, when there is no update file, and true once its values are
// in the members. It runs before the layout defaults are filled in, so a forced value is kept
// there and an empty one is replaced.
bool TForm1::EinstellungsUpdateAnwenden() {
    const QString datei = vcl::findFileCaseInsensitive(zKundePfad, "update_tk4.ini");
    if (!QFile::exists(datei)) return false;
    QString gridText;
    {
        // The inner block ends the reader before the file is removed further down.
        const vcl::TIniFile ini(datei);
        gridText = ini.ReadString("Update", "GridText", "");
        // A missing entry empties the member; if nothing else fills it, LayoutsVervollstaendigen
        // puts the default in.
        zFeldAdresse = ini.ReadString("Update", "ID_Adressen", "");
        // An entry missing from the file sets its number to the default given here and does not
        // keep the current one. A file that holds only ZyklusE=10 thus also sets iZyklusT to 5 and
        // the three priorities to 2, 3 and 3.
        iPrioClients = ini.ReadInteger("Update", "Clienten", 2);
        iPrioEingang = ini.ReadInteger("Update", "Eingang", 3);
        iPrioTermine = ini.ReadInteger("Update", "Termine", 3);
        iZyklusE = ini.ReadInteger("Update", "ZyklusE", 5);
        iZyklusT = ini.ReadInteger("Update", "ZyklusT", 5);
    }
    // the passes run at the new cycles from now on, and their boxes say so
    ZyklusAnwenden(frm1_cb8_Zyklus, frm1_tmrThreadE, iZyklusE);
    ZyklusAnwenden(frm1_cb5_Zyklus, frm1_tmrThreadT, iZyklusT);
    // applied once: a file that cannot be removed would be applied at every start
    if (!QFile::remove(datei))
        vcl::MsgBox("Die Datei kann nicht gelöscht werden:\r" + datei, "Information", vcl::mbOK | vcl::mbIconWarning);
    BerichtFunktionen(3, 1, "Programmupdate erzwungen im Userbereich (INI Einträge)");
    // GridText is only shown to the user here; no setting is taken from it.
    vcl::MsgBox("Update einzelner INI Einträge erfolgt.\r\r=> " + gridText, zProgramm, vcl::mbOK);
    return true;
}

// Fills only what the settings file and the database left empty, so it must run after both have
// been read and before StandardLayoutsAnwenden and FilterBereicheFuellen use the members. The
// worn-out widths are cleared first so that the default below takes their place. Widths such as
// "|100|100" do not count as worn out, because a pipe has to follow each "|10" but the last.
void TForm1::LayoutsVervollstaendigen() {
    // fifteen widths of 10 in a row are a worn-out record
    if (zBAuftrag.contains(QString("|10").repeated(15))) zBAuftrag.clear();
    auto standardwert = [](QString& member, const QString& wert) {
        if (member.isEmpty()) member = wert;
    };
    standardwert(zFeldAuftrL, standard::FeldAuftrL);
    standardwert(zBAuftrag, standard::BAuftrag);
    standardwert(zTAuftrag, standard::TAuftrag);
    standardwert(zFeldAdresse, standard::FeldAdresse);
    standardwert(zTAdressen,
                 "|Name|Vorname|Anrede|Straße 1|Straße 2|Postfach|PLZ |Stadt|Land|Telefon|Fax|Mobil|Email|Internet|Beruf|"
                 "Zusatz 1|Zusatz 2|Zusatz 3|Zusatz 4|Zusatz 5|||||||||||||||||||||");
    standardwert(zBAdressen, standard::BAdressen);
    standardwert(zFeldAuftrD, standard::FeldAuftrD);
    // Fields 23 and 24 are checked after the default is in place, so stored and default titles are
    // treated alike. A title that merely contains the word, such as "Reserve 1", is replaced as
    // well; one the user has renamed stays.
    if (common::FeldTrimmed(zTAuftrag, 23).contains("Reserve"))
        zTAuftrag = common::DateiPipe(common::kPipeErsetzen, 23, zTAuftrag, "Mailadressen");
    if (common::FeldTrimmed(zTAuftrag, 24).contains("Reserve"))
        zTAuftrag = common::DateiPipe(common::kPipeErsetzen, 24, zTAuftrag, "Inventarnr.");
    // no stored widths: columns wide enough for their titles, paths wider
    standardwert(zBClienten, QStringLiteral("|30|120|120|120|60|160|70|250|250||"));
    // Field 1 is set to 30 whatever the stored widths say, so another width saved for it does not
    // outlast a start.
    zBClienten = common::DateiPipe(common::kPipeErsetzen, 1, zBClienten, "30");
}

// The table copies the members when it is built, so later changes to them do not reach the grids
// through it. The three order lists share one pair of titles and widths and so start with the same
// columns.
void TForm1::StandardLayoutsAnwenden() {
    const struct {
        const char* gitter;
        QString titel, breiten;
    } layouts[] = {
        {"frm1_grd1_Liste", zTAuftrag, zBAuftrag},
        {"frm1_grd8_Liste", zTAuftrag, zBAuftrag},
        {"frm12_grdListe", zTAuftrag, zBAuftrag},
        {"frm1_grd4_Zuordnung", "|Nr.|Mitarbeiter|Feld|Gruppe|Abteilung|Standort||", zBZuordnung},
        {"frm1_grd5_Termine", kTermineTitel, kTermineBreiten},
        {"frm17_grdTermine", kTermineTitel, kTermineBreiten},
        {"frm17_grdErinnerte", kTermineTitel,
         "|30 |100   |120   |50  |75     |20|20|135          |100        |100     |350         |135|"},
        {"frm3_grdK_AdrListe", zTAdressen, zBAdressen},
        {"frm16_grd1_Client",
         "|Nr.|Client-PC|Aktiver Benutzer|Akt. Mitarbeiter|Aufträge|Online seit|Version|Programmpfad|Updatepfad||",
         zBClienten},
        {"frm10_grd1_Liste", MitarbeiterTitel(), MitarbeiterBreiten()},
        {"frm10_grd2_Eingabe", MitarbeiterTitel(), "|135|500|"},
        {"frm21_grdStatistik", "|Bereich|Anzahl|Prozent||", "|200|75|75||"},
        {"frm5_grd4_Daten", GeraeteTitel(), GeraeteBreiten()},
    };
    // A grid that is not found is passed over, and the remaining layouts are still applied.
    for (const auto& l : layouts)
        if (vcl::TStringGrid* grid = StartGitter(QString::fromUtf8(l.gitter)))
            common::FeldDaten(12, 0, l.titel, l.breiten, "", grid);
}

// Gives 24 x 12 = 288 times, from "00:00" to "23:55". Both parts are padded to two digits, which
// StartPhase1 relies on when it looks up "12:00" (index 144) to preselect it.
QStringList TForm1::UhrzeitListe() {
    QStringList zeiten;
    for (int h = 0; h < 24; ++h)
        for (int m = 0; m < 60; m += 5) zeiten << QString("%1:%2").arg(h, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
    return zeiten;
}

// The index of an entry equals the number of its field in zTAuftrag, with 0 for all fields;
// iFilterBer is used as such an index, so the entries must stay in this order. Clearing first
// keeps a second call from doubling them.
void TForm1::FilterBereicheFuellen() {
    frm1_cb1_FilterBer->Clear();
    frm1_cb1_FilterBer->Add("00 [Alle Bereiche]");
    // Field 7 becomes "07 " followed by its title; a field without a title still gets its entry,
    // so the later indexes do not shift.
    for (int n = 1; n <= 24; ++n)
        frm1_cb1_FilterBer->Add(QString("%1 ").arg(n, 2, 10, QChar('0')) + common::FeldTrimmed(zTAuftrag, n));
}

}  // namespace kortavel
