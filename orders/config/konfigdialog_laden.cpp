// The configuration dialog's loaders that the start-up runs before the dialog
// is first shown: option lines, address book, layout choice and sites.

#include <QFile>
#include <exception>

#include "common/dateipipe.h"
#include "common/db_lesen.h"
#include "common/db_protokoll.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/verbindungsstatus.h"
#include "orders/config/auswahltext_schreiben.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/konfigdialog_adressen.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/sqltext.h"
#include "platform/textfile.h"

namespace kortavel {

namespace {

// The one site offered when none could be read; its field 1 is the name that goes into the
// selection text.
const QString kStandardStandort = QStringLiteral("|Hauptgebäude|27|clBlack|Kommentar|");

// Field 1 of a read's count text "|rows|fields||"; 0 when nothing was read.
int Anzahl(const QString& ergebnis) {
    // A failed read counts as zero rows, like a count that is no number, so the loaders treat an
    // error and an empty table alike.
    if (common::IstLeseFehler(ergebnis)) return 0;
    bool ok = false;
    int n = common::DateiPipe(common::kPipeLesen, 1, ergebnis).trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Joins entries with commas and quotes those that are empty or hold a blank, a control character,
// a comma or a quote; inner quotes are doubled. The entries Nord, Alt Ulm and an empty one become
// Nord,"Alt Ulm","".
QString TForm3::KommaText(const QStringList& eintraege) {
    QStringList teile;
    for (const QString& e : eintraege) {
        bool quoten = e.isEmpty();
        for (QChar c : e)
            if (c <= QChar(' ') || c == ',' || c == '"') quoten = true;
        teile << (quoten ? "\"" + QString(e).replace("\"", "\"\"") + "\"" : e);
    }
    return teile.join(',');
}

void TForm3::frm3_btnK_Adresse_GrdAktClick(QObject* Sender) {
    (void)Sender;
    try {
        int n = 0;
        // Without a connection n stays 0, and the list consists of the title row and the
        // new-address row.
        if (DatenbankVerbunden()) {
            n = Anzahl(common::DB_TabelleLesen(
                22, 0, "SELECT * FROM " + vcl::SqlIdent("adressen") + " ORDER BY " + vcl::SqlIdent("01_Name") + " ASC",
                "|", frm3_grdK_AdrListe));
        }
        frm3_grdK_AdrListe->setColCount(21);
        // Row 0 is for the titles, rows 1 to n for the addresses and row n + 1 for the new
        // address: 3 addresses make 5 rows with the placeholder in row 4. The row has to exist
        // before its cell is set.
        frm3_grdK_AdrListe->setRowCount(n + 2);
        frm3_grdK_AdrListe->setCell(0, n + 1, adressen::kNeueAdresse);
        frm3_lblK_Adresse1->setCaption("Adressen (" + QString::number(n) + "):");
        SeiteAktualisiert(frm3_tabK_Adressen);
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm3::frm3_btnK_Adresse_GrdAktClick()", vcl::mbOK);
    }
}

void TForm3::frm3_btnK_Orte_AktuellClick(QObject* Sender) {
    (void)Sender;
    if (!Form1) return;
    try {
        frm3_lbK_Orte_Liste->Clear();
        const bool verbunden = DatenbankVerbunden();
        int n = 0;
        if (verbunden) {
            n = Anzahl(common::DB_TabelleLesen(22, 0,
                                               "SELECT * FROM " + vcl::SqlIdent("standorte") + " ORDER BY " +
                                                   vcl::SqlIdent("01_Standort") + " ASC",
                                               "|", frm3_grdK_Orte_Daten));
        }
        // Covers a missing connection, a failed read and an empty table. With n = 1 the loop below
        // picks up the default site from row 1 like a stored one.
        if (n == 0) {
            frm3_grdK_Orte_Daten->setRowCount(2);
            frm3_grdK_Orte_Daten->setCell(0, 1, kStandardStandort);
            n = 1;
        }
        QString auswahl;
        for (int zeile = 1; zeile <= n; ++zeile) {
            const QString satz = frm3_grdK_Orte_Daten->Cells(0, zeile);
            frm3_lbK_Orte_Liste->Add(satz);
            const QString name = common::DateiPipe(common::kPipeLesen, 1, satz).trimmed();
            // names in brackets are no choice of their own
            if (!name.startsWith('(')) auswahl += name + "\r";
        }
        SeiteAktualisiert(frm3_tabK_Standort);
        // Takes the whole records, including the sites in brackets, whereas auswahl holds just the
        // names, each followed by "\r".
        Form1->zStandortListe = KommaText(frm3_lbK_Orte_Liste->Items());
        if (verbunden) {
            // Empty when each name is in brackets; the placeholder then keeps the stored text from
            // being blank.
            if (auswahl.isEmpty()) auswahl = "<Ihre Auswahl>";
            common::db::Sanduhr sanduhr;
            // written only when the text changed, never as a second row
            AuswahltextSchreiben("Auswahltext_8", auswahl, Form1->frm1_rtf1_Status);
        }
        if (frm3_lbK_Orte_Liste->Count() > 0) {
            frm3_lbK_Orte_Liste->setItemIndex(0);
            // Called directly so that the first site is treated as if it had been clicked.
            frm3_lbK_Orte_ListeClick(frm3_lbK_Orte_Liste);
        }
    } catch (const std::exception& e) {
        vcl::MsgBox(QString::fromUtf8(e.what()), "TForm3::frm3_btnK_Orte_AktuellClick()", vcl::mbOK);
    }
}

}  // namespace kortavel
