// Date picker, date and time shortcuts, clipboard, export and help of the query builder.

#include "editor/dialogs/abfragedialog.h"

#include "common/hilfe.h"
#include "common/maincontext.h"
#include "common/sicherheit.h"
#include "common/zwischenablage_fenster.h"
#include "editor/app/hauptfenster.h"
#include "editor/data/exportieren.h"

#include <QCursor>
#include <QFileInfo>

namespace pelsamo {

namespace {

// A yyyy-mm-dd text as a date; today when it is none.
QDate DatumOderHeute(const QString& text) {
    // Empty text and impossible days such as 2024-02-30 give an invalid QDate, and today takes
    // their place.
    const QDate d = QDate::fromString(text.trimmed(), Qt::ISODate);
    return d.isValid() ? d : vcl::Now().date();
}

}  // namespace

// Opens the calendar for the start date. The group of search fields stays disabled until
// frm7_kalKalenderClick takes a day and enables it again.
void TForm7::frm7_img1_Datum1Click(QObject*) {
    frm7_kalKalender->setMinimumDate(QDate(2010, 1, 1));
    frm7_kalKalender->setSelectedDate(DatumOderHeute(frm7_ed1_Date1->Text()));
    frm7_grp1_Angaben->setEnabled(false);
    frm7_pan1_Kalender->setTop(255);
    frm7_pan1_Kalender->setVisible(true);
    frm7_pan1_Kalender->raise();
    frm7_kalKalender->Tag = 1;
}

void TForm7::frm7_img1_Datum2Click(QObject*) {
    // The start date's handler opens the panel, then the date and the Tag are replaced. The order
    // matters, since that call leaves Tag 1, which would send the day to the start field.
    frm7_img1_Datum1Click(this);
    frm7_kalKalender->setSelectedDate(DatumOderHeute(frm7_ed1_Date2->Text()));
    frm7_kalKalender->Tag = 2;
}

void TForm7::frm7_kalKalenderClick(QObject*) {
    try {
        const int ziel = frm7_kalKalender->takeTag();
        const QString datum = frm7_kalKalender->selectedDate().toString(Qt::ISODate);
        // Tag 2 fills the end date, other values the start date. With a start of 2024-05-10 and an
        // end of 2024-05-01, the check that follows empties the end; an end that is not a date
        // counts as today there.
        if (ziel == 2) frm7_ed1_Date2->setText(datum);
        else frm7_ed1_Date1->setText(datum);
        // a range that ends before it starts has no end
        if (DatumOderHeute(frm7_ed1_Date2->Text()) < DatumOderHeute(frm7_ed1_Date1->Text()))
            frm7_ed1_Date2->setText(QString());
        frm7_pan1_Kalender->setVisible(false);
        frm7_grp1_Angaben->setEnabled(true);
    } catch (const std::exception& e) {
        Fehler("frm7_kalKalenderClick", e);
    }
}

void TForm7::frm7_img1_SchereDClick(QObject*) { frm7_ed1_Date2->setText(QString()); }

void TForm7::frm7_img1_SchereTClick(QObject*) {
    // The last entry is the end of the range. An empty list gives 0 - 1 = -1, which means no
    // selection.
    frm7_cb1_Time2->setItemIndex(frm7_cb1_Time2->ItemCount() - 1);
    frm7_btn1_AktuellClick(this);
}

void TForm7::frm7_img1_AuswahlDClick(QObject*) {
    frm7_img1_AuswahlD->Tag = 7;
    // The tests run from left to right, so the menu is not touched without a main window. A menu
    // without entries is not opened.
    if (Form1 && Form1->frm1_popAuswahlDate && !Form1->frm1_popAuswahlDate->actions().isEmpty())
        Form1->frm1_popAuswahlDate->popup(QCursor::pos());
}

void TForm7::frm7_img1_AuswahlTClick(QObject*) {
    frm7_img1_AuswahlT->Tag = 0;
    if (Form1 && Form1->frm1_popAuswahlTime && !Form1->frm1_popAuswahlTime->actions().isEmpty())
        Form1->frm1_popAuswahlTime->popup(QCursor::pos());
}

void TForm7::frm7_img1_ExportClick(QObject*) {
    try {
        ExportMelden(Exportieren(common::kArtMemo, 20, 0, QString(), QString(), frm7_mem1_SQL));
    } catch (const std::exception& e) {
        Fehler("frm7_img1_ExportClick", e);
    }
}

void TForm7::frm7_img2_ExportClick(QObject*) {
    try {
        ExportMelden(Exportieren(common::kArtGridPipe, 1, 0, QString(), QString(), frm7_grd2_Daten));
    } catch (const std::exception& e) {
        Fehler("frm7_img2_ExportClick", e);
    }
}

void TForm7::ExportMelden(const QString& datei) {
    // An empty name or one that begins with the error mark is no written file, so the status bar
    // keeps its text. Both export handlers pass their result through here.
    if (datei.isEmpty() || datei.startsWith(common::kErgebnisFehler)) return;
    frm7_stbStatus->Panels(0).setText("Exportiert => " + datei);
}

void TForm7::frm7_img1_ZW_KopierenClick(QObject*) { vcl::services().SetClipboardText(frm7_mem1_SQL->Text()); }

void TForm7::frm7_img1_ZW_AnzeigenClick(QObject*) { common::ZwischenablageZeigen(this); }

void TForm7::frm7_img1_HilfeClick(QObject*) { common::HilfeFunktion(1, 0, "Dialog SQL Suche"); }

}  // namespace pelsamo
