// How the order data grids draw a field: hints of an empty order, status,
// priority, escalation and appointment colours, the options that grey the
// displayed order, the age label and the whole value under the pointer.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "orders/orders/statustexte.h"
#include "platform/components_graphics.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::AuftragMit;

constexpr int Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

DatenAnsicht DatenGrundansicht() {
    DatenAnsicht a;
    a.lzStatus = StatusListe();
    a.oAufFarbe = true;
    a.oTerminF = true;
    a.zTAuftrag = AuftragMit({{2, "Auftrag"}, {9, "Betrifft"}});
    return a;
}

const QDateTime kDatenJetzt(QDate(2024, 3, 9), QTime(12, 0));

DatenZelle Wert(const DatenAnsicht& a, int n, const QString& v, DatenGitter g = DatenGitter::Unten, bool aktiv = true) {
    return DatenZelleEntscheiden(a, g, AuftragMit({{n, v}}), 0, n, 1, aktiv, false, kDatenJetzt);
}

TEST(Datengitter, ValueCellsByField) {
    const DatenAnsicht a = DatenGrundansicht();
    const struct {
        int feld;
        const char* wert;
        const char* text;  // nullptr: the value itself
        int grund, schrift, bild;
    } faelle[] = {
        // an empty order shows its hints in green
        {2, "", "<Bitte eine kurze Beschreibung für den Auftrag angeben!>", vcl::clWhite, vcl::clGreen, -1},
        {9, "", "<Bitte Geräte-/Inventar-/Telefonnummer (Name) usw. angeben!>", vcl::clWhite, vcl::clGreen, -1},
        {11, "", "<Person, die es meldet>", vcl::clWhite, vcl::clGreen, -1},
        {20, "", "<Bitte genauere Angaben zum Auftrag hier eintragen>", vcl::clWhite, vcl::clGreen, -1},
        {10, "", "Offen", Rgb(238, 238, 238), vcl::clSilver, -1},
        {2, "Drucker", nullptr, vcl::clWhite, vcl::clRed, -1},
        // status colours and picture by status code
        {4, "In Arbeit", nullptr, vcl::clGreen, vcl::clWhite, 2},
        {4, "Erledigt", nullptr, vcl::clLime, vcl::clBlack, 1},
        {4, "Unbekannt", nullptr, vcl::clWhite, vcl::clBlack, -1},
        // priority by its number
        {5, "100%", nullptr, vcl::clWhite, vcl::clMaroon, -1},
        {5, "60 %", nullptr, vcl::clWhite, vcl::clOlive, -1},
        {5, "", nullptr, vcl::clWhite, vcl::clGreen, -1},
        // escalation levels: the most specific text wins
        {19, "Stufe III", nullptr, Rgb(174, 238, 174), vcl::clGreen, -1},
        {19, "Stufe II", nullptr, Rgb(254, 238, 254), vcl::clMaroon, 25},
        {19, "Stufe I", nullptr, Rgb(238, 158, 254), vcl::clPurple, 25},
        {19, "dringend", nullptr, vcl::clWhite, vcl::clGray, 25},
        {19, "", "[Status und Priorität beachten]", vcl::clWhite, vcl::clGray, -1},
        // appointments: yesterday, tomorrow, today passed, today later, today without time
        {16, "08.03.2024  10:00", nullptr, vcl::clRed, vcl::clWhite, -1},
        {16, "10.03.2024  10:00", nullptr, vcl::clYellow, vcl::clBlack, -1},
        {16, "09.03.2024  11:55", nullptr, vcl::clRed, vcl::clWhite, -1},
        {16, "09.03.2024  12:05", nullptr, vcl::clLime, vcl::clBlack, -1},
        {16, "09.03.2024", nullptr, vcl::clLime, vcl::clBlack, -1},
        // "Reserve" greys only the unnamed fields; 23 to 28 stay black
        {25, "Reserve 1", nullptr, vcl::clWhite, vcl::clBlack, -1},
        {15, "Reserve 1", nullptr, vcl::clWhite, vcl::clSilver, -1},
        {30, "Reserve", nullptr, vcl::clWhite, vcl::clSilver, -1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.feld) + " / " + f.wert);
        const DatenZelle z = Wert(a, f.feld, QString::fromUtf8(f.wert));
        EXPECT_EQ(z.text, f.text ? QString::fromUtf8(f.text) : QString::fromUtf8(f.wert));
        EXPECT_EQ(z.grund, f.grund);
        EXPECT_EQ(z.schrift, f.schrift);
        EXPECT_EQ(z.bild, f.bild);
    }
    EXPECT_EQ(Wert(a, 16, "10.03.2024  10:00").bildGross, 118);
}

TEST(Datengitter, TitlesOptionsAndDisabledGrids) {
    DatenAnsicht a = DatenGrundansicht();
    const QString leer = AuftragMit({});
    // titles of empty hint fields turn light green; others keep the fixed colour
    DatenZelle t = DatenZelleEntscheiden(a, DatenGitter::Unten, leer, 0, 2, 0, true, false, kDatenJetzt);
    EXPECT_EQ(t.text, "Auftrag");
    EXPECT_EQ(t.grund, Rgb(221, 238, 221));
    t = DatenZelleEntscheiden(a, DatenGitter::Unten, AuftragMit({{2, "x"}}), 0, 2, 0, true, false, kDatenJetzt);
    EXPECT_EQ(t.grund, 0xEEFFEE);

    // bold only in the grids of the page "Daten"
    a.oBold_A2 = true;
    EXPECT_TRUE(Wert(a, 2, "x", DatenGitter::Oben).fett);
    EXPECT_FALSE(Wert(a, 2, "x", DatenGitter::Anzeige).fett);

    // displayed order without colours: grey on white, titles untouched
    a.oAufFarbe = false;
    DatenZelle z = Wert(a, 4, "Offen", DatenGitter::Anzeige);
    EXPECT_EQ(z.grund, vcl::clWhite);
    EXPECT_EQ(z.schrift, vcl::clGray);
    EXPECT_EQ(Wert(a, 4, "Offen", DatenGitter::Unten).grund, vcl::clRed);
    // while the last-orders panel is shown: grey on light grey
    a.letzteSichtbar = true;
    z = Wert(a, 2, "x", DatenGitter::Anzeige);
    EXPECT_EQ(z.grund, Rgb(238, 238, 238));
    EXPECT_EQ(z.schrift, vcl::clGray);
    // disabled grid
    z = DatenZelleEntscheiden(a, DatenGitter::Oben, leer, 0, 1, 0, false, false, kDatenJetzt);
    EXPECT_EQ(z.grund, Rgb(238, 238, 238));
    EXPECT_EQ(z.schrift, vcl::clGray);

    // the order text in a tall row keeps its line breaks
    a.oHoeheTxt = true;
    const QString text = QString("a") + QChar(0x90) + QChar(0x8F) + "b";
    z = DatenZelleEntscheiden(a, DatenGitter::Anzeige, AuftragMit({{20, text}}), 21, 20, 1, true, true, kDatenJetzt);
    EXPECT_TRUE(z.mehrzeilig);
    EXPECT_EQ(z.text, "a\rb");
    // CR LF stored by another program is one break too
    z = DatenZelleEntscheiden(a, DatenGitter::Anzeige, AuftragMit({{20, "a\r\nb\r\n\r\nc"}}), 21, 20, 1, true, true,
                              kDatenJetzt);
    EXPECT_EQ(z.text, "a\rb\r\rc");

    // one-line rows show the stored line breaks as blanks, the record keeps them
    const QString zeilen = QString("a") + QChar(0x90) + QChar(0x8F) + "b" + QChar(0x8F) + "c" + QChar(0x90) + "d";
    const QString record = AuftragMit({{20, zeilen}});
    for (DatenGitter g : {DatenGitter::Anzeige, DatenGitter::Unten}) {
        z = DatenZelleEntscheiden(a, g, record, 19, 20, 1, true, false, kDatenJetzt);
        EXPECT_FALSE(z.mehrzeilig);
        EXPECT_EQ(z.text, "a b c d");
        // and so do the CR LF, CR and LF another program stored
        z = DatenZelleEntscheiden(a, g, AuftragMit({{20, "a\r\nb\rc\nd"}}), 19, 20, 1, true, false, kDatenJetzt);
        EXPECT_EQ(z.text, "a b c d");
    }
    EXPECT_EQ(common::DateiPipe(common::kPipeLesen, 20, record), zeilen);
}

TEST(Datengitter, FieldOfRow) {
    EXPECT_EQ(DatenFeld(kFelderAnzeige, 0), 1);
    EXPECT_EQ(DatenFeld(kFelderAnzeige, 21), 20);
    EXPECT_EQ(DatenFeld(kFelderObenKlick, 5), 14);
    EXPECT_EQ(DatenFeld("|1|x|", 1), 2);  // no number: row + 1
    EXPECT_EQ(DatenZeile("|1|3|9|", 9, 30), 2);
    EXPECT_EQ(DatenZeile("|1|3|9|", 13, 3), -1);
}

class DatengitterAlter : public tk::test::ServicesFixture {};

TEST_F(DatengitterAlter, AgeLabel) {
    svc.setNow(kDatenJetzt);
    const struct {
        const char* beginn;
        const char* ende;
        int grund;
    } faelle[] = {
        {"01.03.2024, 10:00:00", "", vcl::clRed},  // open for 8 days
        {"05.03.2024, 10:00:00", "", vcl::clLime},
        {"01.02.2024, 10:00:00", "03.02.2024, 09:00:00", vcl::clLime},  // closed after two days
        {"09.03.2024, 08:00:00", "", Rgb(238, 238, 238)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.beginn);
        EXPECT_EQ(AlterEntscheiden(AuftragMit({{3, f.beginn}, {10, f.ende}})).grund, f.grund);
    }
}

// The left panel cuts long values at its edge; the pointer over a value shows it whole.
TEST_F(DatengitterAlter, PointerShowsTheWholeValueOfTheDisplayedOrder) {
    TForm1 form;
    form.show();
    vcl::TStringGrid* grid = form.frm1_grdAuftrag;
    const QString betrifft = "Etagendrucker im zweiten Obergeschoss meldet Papierstau, obwohl kein Papier im Gerät ist";
    grid->setCell(1, 0, AuftragMit({{feld::Betrifft, betrifft}, {feld::Auftragstext, "Zeile 1" + QString(QChar(0x90)) +
                                                                                    QString(QChar(0x8F)) + "Zeile 2"}}));
    auto hinweis = [&](int n) {
        const int zeile = DatenZeile(kFelderAnzeige, n, grid->RowCount());
        const QPoint p = grid->CellRect(1, zeile).topLeft() + QPoint(20, 3);
        QHelpEvent e(QEvent::ToolTip, p, grid->viewport()->mapToGlobal(p));
        QApplication::sendEvent(grid->viewport(), &e);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(hinweis(feld::Betrifft), betrifft);
    EXPECT_EQ(hinweis(feld::Auftragstext), "Zeile 1\nZeile 2");
    // an empty value shows nothing: the last hint goes away
    hinweis(feld::Barcode);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// The data page's top grid holds six fields and never scrolls: all six rows show
// whole, the last ("Absender") too, with the panel height stored by default (100)
// and the wide value column the start-up gives it.
TEST_F(DatengitterAlter, DataPageTopGridShowsItsSixRowsWhole) {
    auto form = tk::test::Auftragsfenster();
    EXPECT_EQ(form->iSplitA, 100);
    form->resize(875, 610);
    form->show();
    form->frm1_tabReiter->setActivePage(form->frm1_tabAuftrag);
    vcl::TStringGrid* grid = form->frm1_grd2_AuftragO;
    grid->setColWidth(1, 1000);
    QApplication::processEvents();
    int zeilen = 0;
    for (int r = 0; r < grid->RowCount(); ++r) zeilen += grid->RowHeights(r);
    EXPECT_EQ(grid->RowCount(), 6);
    EXPECT_GE(grid->viewport()->height(), zeilen);
    // nothing of the grid is cut off by the panel that holds it
    const QRect imPanel(grid->mapTo(form->frm1_pan2_Oben, QPoint(0, 0)), grid->size());
    EXPECT_TRUE(form->frm1_pan2_Oben->rect().contains(imPanel)) << imPanel.bottom();
}

}  // namespace
