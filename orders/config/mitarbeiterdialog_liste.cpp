// The employee dialog's list: loading with the group filter, the group list,
// the search, the number pool file and the list's drawing.
#include <QFileInfo>
#include <QPainter>

#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_oeffner.h"
#include "common/pipefeld.h"
#include "orders/app/verbindungsstatus.h"
#include "common/suchencontrol.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/config/mitarbeiterdialog_intern.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "orders/orders/nummernpool.h"
#include "platform/inifile.h"
#include "platform/services.h"
#include "platform/textfile.h"

namespace kortavel {

using namespace form10;

namespace {

// Sets both the Base and Button roles and both text roles, as it depends on the style and on
// whether the box is editable which of them is used for drawing.
void Einfaerben(vcl::TComboBox* box, int hintergrund, int schrift) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, vcl::toQColor(hintergrund));
    p.setColor(QPalette::Button, vcl::toQColor(hintergrund));
    p.setColor(QPalette::Text, vcl::toQColor(schrift));
    p.setColor(QPalette::ButtonText, vcl::toQColor(schrift));
    box->setPalette(p);
}

}  // namespace

// Column 0 of each row holds the complete record, and ListeZeichnen takes the other columns from
// it. The header and rows outside the grid give an empty string, so callers need no range check of
// their own.
QString TForm10::ListenRecord(int row) const {
    if (row < 1 || row >= frm10_grd1_Liste->RowCount()) return QString();
    return frm10_grd1_Liste->Cells(0, row);
}

QString TForm10::ListenName(int row) const { return common::FeldRoh(ListenRecord(row), 2).trimmed(); }

// Reads the list again, from the table if connected and otherwise from the employee file, then
// selects the remembered employee and loads it into the input page. Other handlers call it after
// each change of the data or the filter.
void TForm10::frm10_btn1_AktuellClick(QObject*) {
    try {
        vcl::TStringGrid* g = frm10_grd1_Liste;
        QString gruppe = frm10_cb1_Gruppen->Text().trimmed();
        // An entry starting with "[" is not a group name but stands for no filter.
        if (gruppe.startsWith(u'[')) gruppe.clear();

        QStringList zeilen;
        bool gelesen = false;
        if (DatenbankVerbunden()) {
            if (gruppe.isEmpty()) {
                // the full list is the program's list: loading it refreshes Zuordnungen.dat as well
                gelesen = MitarbeiterListeLaden() == MitarbeiterQuelle::Tabelle;
                // Rows are taken over only if they really came from the table; with another source
                // `gelesen` stays false and the shown list is kept.
                if (gelesen) zeilen = GeladeneMitarbeiter();
            } else {
                QString fehler;
                gelesen = MitarbeiterLesen(gruppe, zeilen, &fehler);
                if (!gelesen)
                    vcl::MsgBox(QStringLiteral("Mitarbeiterdaten konnten nicht gelesen werden:\r\r") + fehler,
                                QStringLiteral("Mitarbeiterdaten"), vcl::mbOK | vcl::mbIconWarning);
            }
        } else {
            // The flag keeps the note from coming up again each time the list is refreshed.
            if (!oKeinVerbindungGezeigt) {
                oKeinVerbindungGezeigt = true;
                vcl::MsgBox(QStringLiteral("Keine Datenbankanbindung aktiv!?\r\r") +
                                "Es werden daher Beispieldaten eingesetzt.\r\r" +
                                "Eine Bearbeitung der Mitarbeiter ist ohne DB Anbindung nicht möglich!",
                            QStringLiteral("Sicherheitshinweis"), vcl::mbOK | vcl::mbIconWarning);
            }
            const QString pfad =
                vcl::findFileCaseInsensitive(Form1 ? Form1->zKonfigPfad : QString(), kMitarbeiterDatei);
            QStringList datei;
            if (!QFileInfo::exists(pfad) || !vcl::ReadLines(pfad, datei)) {
                vcl::MsgBox(QStringLiteral("Keine Mitarbeiterdatei gefunden!?\r\r=> ") + pfad, QString());
            } else {
                // The file holds all groups, so the filter is applied here. It looks for the text
                // within the group field, so "Lager" also finds "Lager Nord".
                for (const QString& r : MitarbeiterAusZeilen(datei))
                    if (gruppe.isEmpty() || common::FeldRoh(r, 1).contains(gruppe, Qt::CaseInsensitive))
                        zeilen.append(r);
                gelesen = true;
            }
        }

        // a failed read keeps the list that was shown
        if (gelesen) {
            g->BeginUpdate();
            // The header needs at least one row below it: 0 records give 2 rows, 5 records give 6.
            // The template argument is needed because the two values have different types.
            g->setRowCount(std::max<qsizetype>(2, zeilen.size() + 1));
            g->setCell(0, 1, kGrundeintrag);
            if (zeilen.isEmpty()) g->setRowCells(1, {});
            for (int i = 0; i < zeilen.size(); ++i) g->setRowCells(i + 1, {zeilen.at(i)});
            g->EndUpdate();
        } else if (g->RowCount() < 2 || ListenRecord(1).isEmpty()) {
            // Nothing was read and no list is there to keep, so the base entry fills the one row,
            // and the selection below has a record to load.
            g->setRowCount(2);
            g->setRowCells(1, {kGrundeintrag});
        }

        // Yellow marks modes 2 and 3 whatever the filter; in the other modes lime means the full
        // list and red an active group filter.
        if (iFkt == 2 || iFkt == 3)
            Einfaerben(frm10_cb1_Gruppen, vcl::clYellow, vcl::clBlack);
        else if (gruppe.isEmpty())
            Einfaerben(frm10_cb1_Gruppen, vcl::clLime, vcl::clBlack);
        else
            Einfaerben(frm10_cb1_Gruppen, vcl::clRed, vcl::clWhite);

        // the remembered employee, matched exactly
        const QString name = frm10_tabReiter->Hint();
        // Row 1 is the fallback if no name is remembered or the employee is not in the list, for
        // example because the filter hides it.
        int gewaehlt = 1;
        if (!name.isEmpty())
            for (int r = 1; r < g->RowCount(); ++r)
                if (!ListenRecord(r).isEmpty() && ListenName(r) == name) {
                    gewaehlt = r;
                    break;
                }
        g->setCurrent(1, gewaehlt);
        frm10_lbl2_iInd->Tag = 0;
        frm10_lbl1_Info->setCaption(QStringLiteral("Mitarbeiterdaten (") + QString::number(g->RowCount() - 1) +
                                    QStringLiteral("):"));
        // Has to follow setCurrent, as it loads the grid's current row into the input page.
        frm10_btn2_AktuellClick(nullptr);
        g->Repaint();
    } catch (const std::exception& e) {
        Fehler("frm10_btn1_AktuellClick", e);
    }
}

// Rebuilds the group box from the employees. The filter is removed and the full list loaded first,
// as otherwise only the groups of the filtered rows would be found.
void TForm10::frm10_btn1_GruppenClick(QObject*) {
    try {
        frm10_cb1_Gruppen->Clear();
        frm10_cb1_Gruppen->Insert(0, kAlleGruppen);
        frm10_cb1_Gruppen->setItemIndex(0);
        frm10_btn1_AktuellClick(nullptr);
        QStringList gruppen;
        for (int r = 1; r < frm10_grd1_Liste->RowCount(); ++r) {
            const QString g = common::FeldRoh(ListenRecord(r), 1).trimmed();
            // Groups are added in the order of their first appearance. That position later picks
            // their colour in ListeZeichnen, so a changed order also changes the colours.
            if (!g.isEmpty() && NamenIndex(gruppen, g) < 0) gruppen.append(g);
        }
        frm10_cb1_Gruppen->Clear();
        for (const QString& g : gruppen) frm10_cb1_Gruppen->Add(g);
        // The entry for all groups takes index 0, so the first real group has index 1 and gets the
        // second colour of the list.
        frm10_cb1_Gruppen->Insert(0, kAlleGruppen);
        frm10_cb1_Gruppen->setItemIndex(0);
    } catch (const std::exception& e) {
        Fehler("frm10_btn1_GruppenClick", e);
    }
}

void TForm10::frm10_cb1_GruppenChange(QObject*) { frm10_btn1_AktuellClick(nullptr); }

// The callback ignores its arguments and lets frm10_btn2_AktuellClick load the grid's current row.
void TForm10::frm10_btn1_SuchenClick(QObject*) {
    // the record of each row is searched; a hit shows its employee
    common::SuchenControl(common::kSucheGitter, 0, frm10_ed1_Suche->Text(), QString(), frm10_grd1_Liste,
                          frm10_btn1_Suchen, lzEinst.grossKl,
                          [this](vcl::TStringGrid*, int) { frm10_btn2_AktuellClick(nullptr); });
}

// A switched-off pool only brings up the note; the pool file is opened in either case. Without the
// main window there is no configuration path to look in.
void TForm10::frm10_img1_PoolNrClick(QObject*) {
    if (!Form1) return;
    if (!Form1->oNrPool)
        vcl::MsgBox(QStringLiteral("Die Vergabe von Auftragsnummern bei neuen Aufträgen aus einem\r") +
                        "Mitarbeiterpool ist nicht aktiviert.\r\r" +
                        "Diese Option können Sie im Menü Eigenschaften unter Optionen\r" + "'Aufträge' aktivieren.\r\r" +
                        "Aktuell werden die Auftragsnummern aus Datum und Uhrzeit erzeugt.",
                    QStringLiteral("Information"), vcl::mbOK | vcl::mbIconInformation);
    OeffnenOderMelden(vcl::findFileCaseInsensitive(Form1->zKonfigPfad, kPoolDatei));
}

// Draws one cell. The colour rules build on each other and the later one wins: column range, group
// colour, base entry, assigned employee, search hit.
void TForm10::ListeZeichnen(int col, int row, QPainter* p, const QRect& rect, bool selected) {
    const QString record = ListenRecord(row);
    int schrift = vcl::clBlack, grund = vcl::clWhite;
    QString text;
    if (row == 0) {
        schrift = 8388608;
        grund = 15663103;
        // Column 0 is the running number, so the title of column 2 is at index 1 of the title
        // list.
        text = col == 0 ? QStringLiteral("Nr.") : Titel().value(col - 1);
        if (col == 1) schrift = 32768, grund = 12639424;
        if (col == 2) schrift = vcl::clRed;
        if (col == 3) schrift = vcl::clMaroon;
    } else if (col == 0) {
        schrift = 8388608;
        grund = 15663103;
        text = QString::number(row);
    } else {
        // The column number is also the field number, as column 0 does not belong to the record's
        // visible fields.
        text = common::FeldRoh(record, col);
        static const struct {
            int von, bis, schrift, grund;
        } farben[] = {{2, 2, 255, 0xFFFFFF},         {3, 3, 128, 0xFFFFFF},        {6, 9, 8421376, 0xFFFFFF},
                      {10, 10, 32896, 15793151},     {15, 16, 32896, 15793151},    {11, 13, 8421504, 0xFFFFFF},
                      {17, 18, 128, 16707326},       {19, 20, 32768, 11464366},    {21, 22, 8388608, 16711406},
                      {23, 24, 8388736, 16686830}};
        // Columns outside the ranges, such as 4, 5 and 14, stay black on white.
        for (const auto& f : farben)
            if (col >= f.von && col <= f.bis) schrift = f.schrift, grund = f.grund;
        if (col == 1) {
            schrift = vcl::clBlue;
            const QString gruppe = text.trimmed();
            if (lzEinst.gruppen && !gruppe.isEmpty() && !gruppe.contains(u'[')) {
                // each group the colour at its position in the group list
                const int i = NamenIndex(frm10_cb1_Gruppen->Items(), gruppe);
                // A group that is missing in the box, or whose position lies beyond the colour
                // list, is drawn black on grey instead. This can happen when a group was added
                // after the box was last filled.
                if (i >= 0 && i < frm10_clb1_Farben->ItemCount())
                    schrift = vcl::colorFromName(frm10_clb1_Farben->itemText(i));
                else
                    schrift = vcl::clBlack, grund = 15658734;
            }
        }
        const QString name = common::FeldRoh(record, 2);
        if (IstGrundeintrag(name)) schrift = 8421504;
        // In the modes that assign employees, those already assigned stand out in green, except in
        // mode 0, the direct call for managing.
        if (ModusVon(iFkt).zuordnen && iFkt != 0 && NamenIndex(Zugeordnet(), name.trimmed()) >= 0)
            schrift = 32768, grund = 12639424;
        // Comes last so that a hit shows over the other grounds; the text keeps its colour. Each
        // cell is checked by itself, with the same case setting that the search button uses.
        const QString suche = frm10_ed1_Suche->Text();
        if (!suche.isEmpty() && text.contains(suche, lzEinst.grossKl ? Qt::CaseSensitive : Qt::CaseInsensitive))
            grund = vcl::clYellow;
    }
    const QRect zelle = rect.adjusted(0, 0, -1, -1);
    p->fillRect(zelle, vcl::toQColor(grund));
    p->setPen(vcl::toQColor(schrift));
    p->drawText(zelle.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p->setPen(vcl::toQColor(15780518));
    // The header and the number column have their lines regardless of the settings; in the other
    // cells rahmenZ switches the line below and rahmenS the one at the right.
    if (row == 0 || col == 0 || lzEinst.rahmenZ) p->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (row == 0 || col == 0 || lzEinst.rahmenS) p->drawLine(rect.topRight(), rect.bottomRight());
    // The selected row is marked by blue lines above and below instead of a filled ground, so the
    // colours for groups, assignments and hits stay readable.
    if (selected && row > 0 && col > 0) {
        p->setPen(vcl::toQColor(vcl::clBlue));
        p->drawLine(zelle.topLeft(), zelle.topRight());
        p->drawLine(zelle.bottomLeft(), zelle.bottomRight());
    }
}

}  // namespace kortavel
