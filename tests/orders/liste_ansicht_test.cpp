// What the user sees of the loaded order list: the status view and the text
// filter hide rows and count them, navigation skips hidden rows, the filter
// history, and who may switch the list to another employee.
#include <QApplication>
#include <QFocusEvent>
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/background/termine_liste.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/liste_funktionen.h"
#include "orders/orders/statustexte.h"
#include "platform/codec.h"
#include "platform/gridzelle.h"
#include "tests/support/test_fixture.h"

namespace {

using kortavel::TForm1;
using tk::test::ServicesFixture;

class ListeAnsichtTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->OrdnerAbleiten(programm.path());  // the presence file of a reload goes there
        form->lzStatus = kortavel::StatusListe();
        form->oStatusZeigen.fill(true);
        form->frm1_stbStatus->Panels(5).setText("1");
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    // One row per (status, subject), from row 1 on.
    void Zeilen(const QList<QPair<QString, QString>>& zeilen) {
        vcl::TStringGrid* g = form->frm1_grd1_Liste;
        g->setRowCount(int(zeilen.size()) + 1);
        for (int i = 0; i < zeilen.size(); ++i)
            g->setCell(0, i + 1, "|24010100000" + QString::number(i + 1) + "|Auftrag|01.01.2024|" + zeilen[i].first +
                                     "|100%|Meier|Kurz|Bau A|" + zeilen[i].second + "|");
    }
    QString Sichtbar() const {
        QString s;
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r) s += form->frm1_grd1_Liste->RowHeights(r) > 0 ? "x" : ".";
        return s;
    }
    tk::test::TempFolder programm;
    std::unique_ptr<TForm1> form;
};

TEST_F(ListeAnsichtTest, StatusViewHidesAndCounts) {
    const QList<QPair<QString, QString>> zeilen = {
        {"Erledigt", "Drucker defekt"}, {"Offen", "Pumpe Keller"}, {"offen", "Licht Flur"},
        {"Unbekannt", "Pumpe Dach"},    {"Wartet", "Tür klemmt"},  {"Offen Pumpe", "Heizung"},
    };
    const struct {
        const char* name;
        QList<int> aus;  // statuses switched off
        QString filter;
        int filterFeld;
        QString sichtbar;
        int gezeigt;
    } faelle[] = {
        // whole text, case ignored; an unknown status shows without being counted
        {"alles", {}, "<kein Filter>", 0, "xxxxxx", 4},
        {"leerer Filter", {}, "", 0, "xxxxxx", 4},
        {"Offen aus", {3}, "<kein Filter>", 0, "x..xxx", 2},
        {"alle aus", {1, 2, 3, 4, 5, 6, 7, 8}, "<kein Filter>", 0, "...x.x", 0},
        {"Filter im ganzen Auftrag", {}, "Pumpe", 0, ".x.x.x", 1},
        {"Filter nur im Betreff", {}, "Pumpe", 9, ".x.x..", 1},
        {"Filter beachtet Gross-/Kleinschreibung", {}, "pumpe", 0, "......", 0},
        {"Filter und Status", {3}, "Pumpe", 0, "...x.x", 0},
    };
    Zeilen(zeilen);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        form->oStatusZeigen.fill(true);
        for (int c : f.aus) form->oStatusZeigen[size_t(c)] = false;
        form->zFilterText = f.filter;
        form->iFilterBer = f.filterFeld;
        form->frm1_btnStatusAkt->Tag = 0;
        form->frm1_btnStatusAktClick(nullptr);
        EXPECT_EQ(Sichtbar(), f.sichtbar);
        EXPECT_EQ(form->frm1_lblAufShow->Caption(), "Show: " + QString::number(f.gezeigt));
        EXPECT_EQ(form->frm1_lblAufShow->Tag, f.gezeigt);
        EXPECT_EQ(form->frm1_stbStatus->Panels(2).Text(), "Aktuell: " + QString::number(f.gezeigt));
        EXPECT_EQ(form->frm1_lblAufGes->Caption(), "Gesamt: 6");
        EXPECT_EQ(form->frm1_stbStatus->Panels(1).Text(), "Aufträge: 6");
        // counted per status whatever is shown
        EXPECT_EQ(form->iStatusAnzahl[1], 1);
        EXPECT_EQ(form->iStatusAnzahl[3], 2);
        EXPECT_EQ(form->iStatusAnzahl[6], 1);
        EXPECT_EQ(form->iStatusAnzahl[2], 0);
        EXPECT_EQ(form->frm1_lblStatus[3]->Caption(), " Offen: 2");
        EXPECT_EQ(form->frm1_lblStatus[3]->FontColor(), f.aus.contains(3) ? vcl::clGray : vcl::clBlack);
        EXPECT_EQ(form->frm1_imgStatus[3]->ImageIndex(), f.aus.contains(3) ? 9 : 3);
        const bool aktiv = !f.filter.isEmpty() && f.filter != "<kein Filter>";
        EXPECT_EQ(form->frm1_lbl1_FilterInfo->Visible(), aktiv);
        EXPECT_EQ(form->frm1_lblTab1->Visible(), f.gezeigt > 0);
        EXPECT_TRUE(form->frm1_grd1_Liste->Visible());
    }
    EXPECT_EQ(form->zFilterText, "Pumpe");

    // a status image toggles its status and runs the view again
    form->zFilterText = "<kein Filter>";
    form->oStatusZeigen.fill(true);
    form->frm1_imgStatusClick(form->frm1_imgStatus[6]);
    EXPECT_FALSE(form->oStatusZeigen[6]);
    EXPECT_EQ(Sichtbar(), "xxxx.x");
    form->frm1_imgStatusClick(form->frm1_imgStatus[6]);
    EXPECT_EQ(Sichtbar(), "xxxxxx");

    // a switch by the user draws the list again at once
    EXPECT_FALSE(form->frm1_grd1_Liste->ZeichnenAngehalten());

    // called by the list loading (Tag 1) the grid keeps showing the list and
    // draws nothing until the loader goes on (the mode switch after it)
    form->frm1_btnStatusAkt->Tag = 1;
    form->frm1_btnStatusAktClick(nullptr);
    EXPECT_TRUE(form->frm1_grd1_Liste->Visible());
    EXPECT_TRUE(form->frm1_grd1_Liste->ZeichnenAngehalten());
    EXPECT_EQ(form->frm1_btnStatusAkt->Tag, 0);
    form->frm1_btnMarkieren->Tag = 0;
    form->frm1_btnMarkierenClick(nullptr);
    EXPECT_FALSE(form->frm1_grd1_Liste->ZeichnenAngehalten());
}

// The status view reads a stored row's status from its bytes: the codes must be
// those of the decoded text, case folded beyond ASCII as well (Ÿ is a byte of its
// own, ÿ another), with blanks counting and a missing field matching nothing.
TEST(StatusBytes, GiveTheCodesOfTheDecodedText) {
    const QStringList liste = {"", "Offen", "In Prüfung", "ŸES", "€-Anfrage", "Straße", "ä", "Š", "ÿ", "x"};
    const kortavel::StatusBytes status(liste);
    QStringList faelle = {"offen", "OFFEN", "Offen ", " Offen", "", "IN PRÜFUNG", "in prüfung", "ÿes", "€-anfrage",
                          "STRASSE", "STRAßE", "Offe"};
    for (int b = 1; b < 256; ++b)
        if (b != '|') faelle << QString(vcl::ansiChar(uchar(b)));
    for (const QString& f : faelle) {
        const QByteArray roh = vcl::ZelleKompakt("|A1|Auftrag|01.01.2024|" + f + "|100%|");
        ASSERT_FALSE(vcl::ZelleBreit(roh)) << f.toStdString();
        EXPECT_EQ(status.code(roh), kortavel::StatusCode(liste, f)) << f.toStdString();
    }
    EXPECT_EQ(status.code(vcl::ZelleKompakt(QStringLiteral("|A1|Auftrag|01.01.2024|Offen"))), 0);
}

// The mark a load notes of each row stands for the row in the status view: the
// same status code, and the same appointment pick under every option, as the
// record read itself; a row the mark cannot hold says so.
TEST(ListenMerkmal, StandsForTheRecord) {
    const QStringList liste = kortavel::StatusListe();
    const kortavel::StatusBytes status(liste);
    auto record = [](const QString& statusText, const QString& termin) {
        QStringList f(kortavel::feld::Anzahl + 1);
        f[kortavel::feld::Auftragnummer] = "A1";
        f[kortavel::feld::Status] = statusText;
        f[kortavel::feld::Termin] = termin;
        return f.join('|');
    };
    for (const QString st : {"Erledigt", "erledigt", "Erledigt ", " Storniert", "Storniert", "Offen", "Unbekannt", ""})
        for (const QString termin : {"", "  ", "01.02.2025 08:00 Intervall: täglich"}) {
            SCOPED_TRACE((st + "/" + termin).toStdString());
            const QByteArray roh = vcl::ZelleKompakt(record(st, termin));
            const quint8 m = kortavel::ListenMerkmal(roh, status);
            ASSERT_FALSE(m & kortavel::merkmal::kUnbekannt);
            EXPECT_EQ(m & kortavel::merkmal::kCode, status.code(roh));
            for (const bool ohneErledigt : {false, true})
                for (const bool ohneStorniert : {false, true})
                    EXPECT_EQ(kortavel::MerkmalTermin(m, ohneErledigt, ohneStorniert),
                              kortavel::TerminAufnehmen(roh, ohneErledigt, ohneStorniert));
        }
    // a record in UTF-16 is read itself
    const QByteArray breit = vcl::ZelleKompakt(record(QString::fromUtf8("Offen \u0416"), ""));
    ASSERT_TRUE(vcl::ZelleBreit(breit));
    EXPECT_TRUE(kortavel::ListenMerkmal(breit, status) & kortavel::merkmal::kUnbekannt);
}

TEST_F(ListeAnsichtTest, NavigationSkipsHiddenRows) {
    const struct {
        QString hoehen;  // rows 1.. : x shown, . hidden
        int start, schritt, erwartet;
    } faelle[] = {
        {"x..x.x", 1, 1, 4},       // Down
        {"x..x.x", 4, -1, 1},      // Up
        {"x..x.x", 6, 1, 1},       // Down from the last wraps to the first visible
        {".x.x..", 2, -1, 4},      // Up from the first visible wraps to the last visible
        {".x.x..", 0, -1, 4},      // End
        {"..xx..", 7, 1, 3},       // Home (row count)
        {"x.........x.", 8, 10, 1},  // Page Down near the end continues at row 1
        // a long step over hidden rows goes on row by row after wrapping
        {"....x.......", 5, 10, 5},
        {"......", 1, 1, -1},  // nothing visible: no move
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.hoehen.toStdString() + " " + std::to_string(f.start) + " " + std::to_string(f.schritt));
        vcl::TStringGrid* g = form->frm1_grd1_Liste;
        g->setRowCount(int(f.hoehen.size()) + 1);
        for (int r = 1; r < g->RowCount(); ++r) g->setRowHeight(r, f.hoehen[r - 1] == 'x' ? 17 : 0);
        EXPECT_EQ(form->SichtbareZeile(f.start, f.schritt), f.erwartet);
    }

    // the first-visible-row image selects it and starts loading it
    vcl::TStringGrid* g = form->frm1_grd1_Liste;
    g->setRowCount(5);
    for (int r = 1; r < 5; ++r) g->setRowHeight(r, r < 3 ? 0 : 17);
    form->frm1_imgListeAnfangClick(nullptr);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_TRUE(form->frm1_tmrWechsel->Enabled());
}

TEST_F(ListeAnsichtTest, FilterHistoryKeepsTheNewestTerms) {
    Zeilen({{"Offen", "Pumpe"}, {"Offen", "Licht"}});
    for (int i = 1; i <= 30; ++i) {
        form->frm1_ed1_Filter->setText("Begriff " + QString::number(i));
        form->frm1_img1_FilterOKClick(nullptr);
    }
    // a term used again moves to the top, below "<kein Filter>"
    form->frm1_ed1_Filter->setText("Begriff 20");
    form->frm1_img1_FilterOKClick(nullptr);
    const QStringList terme = form->zFilterCombo.split('|', Qt::SkipEmptyParts);
    ASSERT_EQ(terme.size(), 25);
    EXPECT_EQ(terme[0], "<kein Filter>");
    EXPECT_EQ(terme[1], "Begriff 20");
    EXPECT_EQ(terme[2], "Begriff 30");
    EXPECT_EQ(terme.count("Begriff 20"), 1);
    EXPECT_EQ(form->frm1_cb1_Filter->Item(0), "<kein Filter>");
    EXPECT_EQ(form->frm1_cb1_Filter->Text(), "Begriff 20");
    EXPECT_FALSE(form->frm1_pan1_Filter->Visible());

    // a filter that clears itself: the rows stay hidden once, the term goes back
    form->frm1_ed1_Filter->setText("Licht");
    form->frm1_chk1_FilterLoe->setChecked(true);
    form->frm1_cb1_FilterBer->setItems({"Alle Felder", "Auftragnummer"});
    form->frm1_cb1_FilterBer->setItemIndex(1);
    form->frm1_img1_FilterOKClick(nullptr);
    EXPECT_EQ(Sichtbar(), "..");  // no order number contains it
    EXPECT_EQ(form->zFilterText, "<kein Filter>");
    EXPECT_EQ(form->iFilterBer, 0);
    EXPECT_EQ(form->frm1_cb1_FilterBer->ItemIndex(), 0);
    EXPECT_EQ(form->frm1_ed1_Filter->Text(), "<kein Filter>");

    // opening the panel takes the box's term without applying it; cancelling leaves the rows
    form->frm1_btnStatusAktClick(nullptr);
    form->frm1_cb1_Filter->setText("Pumpe");
    form->frm1_img1_FilterClick(nullptr);
    EXPECT_TRUE(form->frm1_pan1_Filter->Visible());
    EXPECT_EQ(form->frm1_ed1_Filter->Text(), "Pumpe");
    EXPECT_FALSE(form->frm1_tabZugeordnet->isEnabled());  // only the list page stays usable
    form->frm1_img1_FilterCancelClick(nullptr);
    EXPECT_FALSE(form->frm1_pan1_Filter->Visible());
    EXPECT_TRUE(form->frm1_tabZugeordnet->isEnabled());
    EXPECT_EQ(Sichtbar(), "xx");
}

TEST_F(ListeAnsichtTest, AnotherEmployeeNeedsRightAndConfirmation) {
    auto rechte = [](int recht) {
        QString r(100, '0');
        if (recht > 0) r[recht - 1] = '1';
        return "|Anna||" + r + "|";
    };
    const struct {
        const char* name;
        const char* neu;
        int recht;
        int antwort;  // answer to the question, 0 = none expected
        bool geladen;
    } faelle[] = {
        {"derselbe", "Meier", 0, 0, true},
        {"ohne Recht", "Huber", 0, 0, false},
        {"Recht, Nein", "Huber", 66, vcl::idNo, false},
        {"Recht, Ja", "Huber", 66, vcl::idYes, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        form->zBenutzerAktuell = rechte(f.recht);
        vcl::TComboBox* box = form->frm1_cbMitarbeiter;
        box->setItems({"<Alle Mitarbeiter>", "Meier", "Huber"});
        box->setText("Meier");
        form->frm1_lblMdtInfo->setHint("Meier");
        form->zMitarbeiter = "Meier";
        box->setText(QString::fromLatin1(f.neu));
        svc.clear();
        if (f.antwort) svc.answer(f.antwort);
        form->frm1_imgMitarbeiterClick(nullptr);
        EXPECT_EQ(svc.count("MessageBox") > 0 && svc.requests.front().caption == "Sicherheitsabfrage", f.antwort != 0);
        EXPECT_EQ(form->zMitarbeiter, f.geladen ? QString::fromLatin1(f.neu) : QString("Meier"));
        EXPECT_EQ(box->Text(), f.geladen ? QString::fromLatin1(f.neu) : QString("Meier"));
    }
}

TEST_F(ListeAnsichtTest, ChoosingAnotherEmployeeAsksOnce) {
    QString rechte(100, '0');
    rechte[65] = '1';
    form->zBenutzerAktuell = "|Anna||" + rechte + "|";
    vcl::TComboBox* box = form->frm1_cbMitarbeiter;
    box->setItems({"<Alle Mitarbeiter>", "Meier", "Huber"});
    box->setText("Meier");
    form->frm1_lblMdtInfo->setHint("Meier");
    form->zMitarbeiter = "Meier";
    auto fokusWeg = [box](Qt::FocusReason grund) {
        QFocusEvent e(QEvent::FocusOut, grund);
        QApplication::sendEvent(box, &e);
    };
    auto fragen = [this] {
        int n = 0;
        for (const auto& r : svc.requests) n += r.caption == "Sicherheitsabfrage";
        return n;
    };
    svc.clear();
    // its own drop-down opening loads nothing again
    fokusWeg(Qt::PopupFocusReason);
    box->setText("Huber");
    // the question's box, or another program, taking the focus is no exit
    fokusWeg(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(fragen(), 0);
    svc.answer(vcl::idNo);
    fokusWeg(Qt::TabFocusReason);
    EXPECT_EQ(fragen(), 1);
    EXPECT_EQ(form->zMitarbeiter, "Meier");
}

}  // namespace
