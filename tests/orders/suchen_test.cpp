// Finding orders: the search-word grammar, the rules of the list types, the
// personal-lists file, find-next in the main window's controls, and the search
// and list dialog over a loaded order list.
#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_suchen.h"
#include "orders/orders/statustexte.h"
#include "orders/search/suchdialog.h"
#include "orders/search/listentypen.h"
#include "orders/search/persoenliche_listen.h"
#include "orders/search/suchwoerter.h"
#include "platform/gridzelle.h"
#include "platform/inifile.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/test_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

using namespace kortavel;
using common::DateiPipe;
using tk::test::ServicesFixture;
using tk::test::TempFolder;
using tk::test::AuftragMit;

namespace {

// A record passes in its text form exactly as in the grid's compact bytes.
bool Passt(const SuchWoerter& w, const QString& text) {
    QString puffer;
    const bool ergebnis = SuchePasst(w, text);
    EXPECT_EQ(SuchePasst(w, vcl::ZelleKompakt(text), puffer), ergebnis) << text.toStdString();
    return ergebnis;
}

}  // namespace

TEST(SuchWoerter, GrammarTable) {
    const QString drucker = AuftragMit({{1, "1"}, {2, "Drucker EDV"}, {9, "Raum 12"}, {20, "Toner leer"}});
    const QString edv = AuftragMit({{1, "2"}, {2, "EDV"}, {9, "Drucker"}, {20, "+PC neu"}});
    const QString heizung = AuftragMit({{1, "3"}, {2, "Heizung"}, {9, "Keller"}, {20, "drucker edv kaputt"}});
    const struct {
        const char* filter;
        bool grossKlein;
        const char* treffer;  // which of drucker, edv, heizung pass
    } faelle[] = {
        {"Drucker EDV", false, "123"},          // OR words, case ignored
        {"EDV +Drucker", false, "123"},         // all three hold both words somewhere
        {"Drucker +toner", false, "1"},         // AND drops the orders without toner
        {"-EDV", false, ""},                    // only NOT words: every order without it
        {"-heizung", false, "12"},
        {"'+PC", false, "2"},                   // apostrophe: literal OR word
        {"+PC", false, "2"},                    // an AND word alone: the orders holding it
        {"Drucker%EDV", false, "13"},           // % stands for a blank
        {"*09=>drucker", false, "2"},           // only field 9
        {"-*09=>drucker", false, "13"},
        {"+", false, ""},                       // an empty AND word is never found
        {"EDV", true, "12"},                    // case option: exact case
        {"edv", true, "3"},
        {"x1 x2 x3 x4 x5 x6 x7 x8 x9 x10 Heizung", false, ""},  // the eleventh word is ignored
        {"x1  x2 x3 x4 x5 x6 x7 x8 x9 Heizung", false, ""},     // two blanks use up a place
        {"x1 x2 x3 x4 x5 x6 x7 x8 x9 Heizung", false, "3"},
        {"Keller|Raum", false, "13"},           // '|' splits as a blank does
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.filter);
        const SuchWoerter w = SuchWoerterZerlegen(QString::fromUtf8(f.filter), f.grossKlein);
        QString treffer;
        if (Passt(w, drucker)) treffer += '1';
        if (Passt(w, edv)) treffer += '2';
        if (Passt(w, heizung)) treffer += '3';
        EXPECT_EQ(treffer, QString(f.treffer));
    }
}

// The prepared word search finds exactly what Qt's own substring test finds,
// also for repeated letters, umlauts, characters beyond 8 bits (their low byte
// shared with a letter) and words at either end of the record or of a block.
TEST(SuchWoerter, FindsWhatContainsFinds) {
    const QString texte[] = {
        "|1|Aaab|", "|2|Straße ÄRGER|", "|3|Šalter šalter|", "|4|xaby|", "|5|€-Betrag 12,50|",
        "|6|MISSISSIPPI|", "|7|ab|", "|8|Œuvre|", "|9|Ωmega ab|",  // the last one is kept as UTF-16 in a grid
    };
    const char* woerter[] = {"aab", "aaab", "äRGer", "šal", "ŠALTER", "aš", "€-b", "issip", "sippi", "1", "ab",
                             "bab", "œu", "xyz", "12,5", "ωm", "ΩMEGA"};
    // also amid longer records, where the bytes are tried sixteen places at a time
    QStringList alle;
    for (const QString& text : texte)
        for (int rand : {0, 13, 29}) alle << QString(rand, u'-') + text + QString(rand / 2, u'S') + text;
    for (const QString& text : alle) {
        for (const char* w : woerter) {
            const QString wort = QString::fromUtf8(w);
            SCOPED_TRACE((text + " / " + wort).toStdString());
            for (bool grossKlein : {false, true}) {
                const SuchWoerter sw = SuchWoerterZerlegen("'" + wort, grossKlein);
                EXPECT_EQ(Passt(sw, text),
                          text.contains(grossKlein ? wort : wort.toLower(),
                                        grossKlein ? Qt::CaseSensitive : Qt::CaseInsensitive));
            }
        }
    }
}

TEST(SuchWoerter, AndOrNotWordsAreRewritten) {
    EXPECT_EQ(FilterUmschreiben("PC and Drucker"), "PC +Drucker");
    EXPECT_EQ(FilterUmschreiben("PC OR Drucker not Toner"), "PC Drucker -Toner");
    EXPECT_EQ(FilterUmschreiben("  Drucker  EDV "), "Drucker  EDV");  // blanks kept: they count as places
    EXPECT_EQ(FilterUmschreiben("and"), "and");
}

TEST(ListenTypen, TitlesAndMasks) {
    const QStringList status = StatusListe();
    EXPECT_EQ(ListenTitel(53, status, {}), "Auftragstatus - Offen");
    EXPECT_EQ(ListenTitel(58, status, {}), "Auftragstatus - Gesperrt");
    EXPECT_EQ(ListenTitel(14, status, {}), "Suchangaben");  // unknown type
    EXPECT_EQ(ListenTitel(59, status, {}), "Suchangaben");  // eight statuses only
    EXPECT_EQ(ListenTitel(99, status, "Technik"), "Persönliche Liste - Technik");
    const QString m = ListenMaske(13, {});
    EXPECT_EQ(m.size(), 65);
    EXPECT_EQ(m.left(10), "1111011010");
    EXPECT_EQ(m.mid(27, 1), "1");
    EXPECT_EQ(ListenMaske(0, {}), QString(61, '1'));
    EXPECT_TRUE(MaskeZeigt("10", 5));   // beyond the end: shown
    EXPECT_TRUE(MaskeZeigt("1x", 2));   // only '0' hides a column
    EXPECT_FALSE(MaskeZeigt("10", 2));
}

class ListenRegeln : public ServicesFixture {};

TEST_F(ListenRegeln, RowRulesByType) {
    svc.setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
    const struct {
        int typ;
        QString record;
        QString status;
        bool gelistet;
        int feld;          // field checked afterwards, 0 none
        QString wert;
    } faelle[] = {
        {15, AuftragMit({{30, "1"}}), {}, true, 0, {}},
        {15, AuftragMit({{30, "0"}}), {}, false, 0, {}},
        {15, AuftragMit({{30, ""}}), {}, false, 0, {}},
        {15, AuftragMit({{30, "ja"}}), {}, false, 0, {}},
        {53, AuftragMit({{4, " Offen "}}), "Offen", true, 0, {}},
        {53, AuftragMit({{4, "Offen Pumpe"}}), "Offen", false, 0, {}},
        // days from field 3 to field 10, or to today
        {6, AuftragMit({{3, "01.03.2024, 08:00:00"}, {5, "50%"}}), {}, true, 5, "9"},
        {6, AuftragMit({{3, "28.02.2024, 08:00:00"}, {5, "50%"}, {10, "02.03.2024, 10:00:00"}}), {}, true, 5, "3"},
        {21, AuftragMit({{13, "1T 02:30"}, {22, "00:45"}}), {}, true, 13, "1590"},
        {21, AuftragMit({{13, "1T 02:30"}, {22, "00:45"}}), {}, true, 22, "45"},
        {20, AuftragMit({{13, "1T 02:30"}}), {}, true, 13, "26:30"},
        {21, "|7|kurz|", {}, true, 22, "0"},  // a short record gets the fields it lacks
        {21, AuftragMit({{2, "Ωmega"}, {13, " 1T 02:30 "}, {22, "00:45"}}), {}, true, 13, "1590"},  // kept as UTF-16
        {10, AuftragMit({{35, "Gesperrt"}}), {}, true, 35, "Gesperrt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QString("type %1: %2").arg(f.typ).arg(f.record).toStdString());
        QString record = f.record;
        EXPECT_EQ(ListenZeile(f.typ, record, f.status), f.gelistet);
        if (f.feld) {
            EXPECT_EQ(DateiPipe(1, f.feld, record, "!!"), f.wert);
        }
        // the grid's compact rows give the same rows
        ListenUmrechnung umrechnung;
        QString puffer;
        QByteArray neu;
        const QByteArray roh = vcl::ZelleKompakt(f.record);
        const int kompakt = ListenZeileKompakt(f.typ, roh, f.status, umrechnung, puffer, neu);
        EXPECT_EQ(kompakt != 0, f.gelistet);
        if (kompakt != 0) {
            EXPECT_EQ(vcl::ZelleText(kompakt == 2 ? QByteArrayView(neu) : QByteArrayView(roh)), record);
        }
    }
    EXPECT_TRUE(ListeMitAusgeblendeten(53, false));
    EXPECT_TRUE(ListeMitAusgeblendeten(99, false));
    EXPECT_FALSE(ListeMitAusgeblendeten(1, false));
    EXPECT_TRUE(AuswertungsZeile("3 |1|Auftrag|"));
    EXPECT_FALSE(AuswertungsZeile("-1 |1|Auftrag|"));
    EXPECT_FALSE(AuswertungsZeile("12 |1|Auftrag|"));
    EXPECT_EQ(ListenKopf(21, AuftragMit({{13, "Zeitaufwand"}})).section('|', 13, 13), "Zeitaufwand Minuten");
}

// One conversion object serves a whole refresh: every record gets its own
// values, the fields between and after stay as they were.
TEST_F(ListenRegeln, TimesListConvertsEachRecordWithOneCache) {
    ListenUmrechnung umrechnung;
    const QString a = AuftragMit({{12, "Störung"}, {13, "02:30"}, {14, "mitte"}, {22, "1T 00:00"}, {23, "rest"}});
    const QString b = AuftragMit({{13, "1T 00:00"}, {22, "02:30"}});
    for (int typ : {20, 21, 20}) {
        SCOPED_TRACE(typ);
        QString ra = a, rb = b;
        ASSERT_TRUE(ListenZeile(typ, ra, {}, &umrechnung));
        ASSERT_TRUE(ListenZeile(typ, rb, {}, &umrechnung));
        const QString aufwand = typ == 20 ? "2:30" : "150", ausfall = typ == 20 ? "24:00" : "1440";
        EXPECT_EQ(ra, DateiPipe(2, 22, DateiPipe(2, 13, a, aufwand), ausfall));
        EXPECT_EQ(rb, DateiPipe(2, 22, DateiPipe(2, 13, b, ausfall), aufwand));
    }
}

TEST(PersoenlicheListen, FileRoundTrip) {
    TempFolder ordner;
    const QString pfad = ordner.path() + "Konfiguration/" + kPersoenlicheListenDatei;
    EXPECT_TRUE(PersoenlicheListenLesen(pfad).isEmpty());  // no file yet
    ASSERT_TRUE(PersoenlicheListenSchreiben(pfad, {"|technik|1100|", "", "|Bau|1010|", "|Alpha|1111|"}));
    const QStringList gelesen = PersoenlicheListenLesen(pfad);
    EXPECT_EQ(gelesen, QStringList({"|Alpha|1111|", "|Bau|1010|", "|technik|1100|"}));  // sorted, case ignored
    // lines not starting with '|' are not lists
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("Kommentar\r\n");
    f.close();
    EXPECT_EQ(PersoenlicheListenLesen(pfad).size(), 3);
    // a title is matched whole, not as part of another
    EXPECT_EQ(PersoenlicheListeSuchen(gelesen, "Bau"), 1);
    EXPECT_EQ(PersoenlicheListeSuchen(gelesen, "TECHNIK"), 2);
    EXPECT_EQ(PersoenlicheListeSuchen(gelesen, "Ba"), -1);
    EXPECT_EQ(PersoenlicheListeTitel(" | Bau |1010|"), "Bau");
    EXPECT_EQ(PersoenlicheListeMaske("|Bau| 1010 |"), "1010");
}

// The main window with a loaded order list and the dialog beside it.
class SuchDialog : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = std::make_unique<TForm1>();
        form->lzStatus = StatusListe();
        form->zBenutzerAktuell = "|Anna|x|1111111111111111111111111111111111111111111111111111111111111111|";
        form->zIniDatei = programm.path() + "kunde.ini";
        form->zTempPfad = programm.path();
        form->zKundePfad = programm.path();
        form->zTAuftrag = AuftragMit({{1, "Auftragnummer"}, {2, "Auftrag"}, {4, "Status"}, {9, "Betrifft"}});
        vcl::TStringGrid* g = form->frm1_grd1_Liste;
        g->setColCount(35);
        const QStringList zeilen = {
            AuftragMit({{1, "101"}, {2, "Drucker defekt"}, {4, "Offen"}, {9, "Raum 1"}, {30, "1"}}),
            AuftragMit({{1, "102"}, {2, "Heizung kalt"}, {4, "Erledigt"}, {9, "Keller"}}),
            AuftragMit({{1, "103"}, {2, "Drucker Toner"}, {4, "Offen"}, {9, "Raum 2"}}),
            AuftragMit({{1, "104"}, {2, "EDV Netz"}, {4, "Wartet"}, {9, "Flur"}, {30, "2"}}),
        };
        g->setRowCount(int(zeilen.size()) + 1);
        g->setCell(0, 0, form->zTAuftrag);
        for (int i = 0; i < zeilen.size(); ++i) g->setCell(0, i + 1, zeilen[i]);
        Form6 = new TForm6(form.get());
    }
    void TearDown() override {
        Form6 = nullptr;
        form.reset();
        ServicesFixture::TearDown();
    }
    // Opens the dialog; `treiben` runs after the start, while it is shown.
    void Oeffnen(int typ, const std::function<void(TForm6&)>& treiben, const QString& suchText = {}) {
        svc.onShowModal = [&](QWidget*) {
            Form6->frm6_tmrStart->Fire();
            if (Form6->isVisible()) treiben(*Form6);
            return vcl::idCancel;
        };
        ListenDialogOeffnen(typ, suchText);
        svc.onShowModal = nullptr;
    }
    static QStringList Nummern(TForm6& d) {
        QStringList n;
        for (int r = 1; r < d.frm6_grdDaten->RowCount(); ++r) n << DateiPipe(1, 1, d.frm6_grdDaten->Cells(0, r));
        return n;
    }
    TempFolder programm;
    std::unique_ptr<TForm1> form;
};

TEST_F(SuchDialog, SearchByWordsAndJumpToTheOrder) {
    form->frm1_grd1_Liste->setRowHeight(3, 0);  // order 103 hidden
    Oeffnen(0, [&](TForm6& d) {
        EXPECT_EQ(d.Caption(), "Dialog Suchen");
        EXPECT_EQ(Nummern(d), QStringList({"101", "103"}));  // run at once, hidden ones included by default
        EXPECT_EQ(d.frm6_lblTitel5->Caption(), "Daten (2):");
        d.frm6_chkAusgeblendet->setChecked(false);
        d.frm6_cbFilter->setText("drucker -toner");
        d.frm6_btnFilterGoClick(nullptr);
        EXPECT_EQ(Nummern(d), QStringList({"101"}));
        d.frm6_cbFilter->setText("nichts");
        d.frm6_btnFilterGoClick(nullptr);
        EXPECT_EQ(d.frm6_grdDaten->RowCount(), 2);
        EXPECT_EQ(d.frm6_lblTitel5->Caption(), "Daten (0):");
        EXPECT_FALSE(d.frm6_btnAnzeigen->Visible());
        // the history keeps each text once, newest first
        d.frm6_cbFilter->setText("DRUCKER -TONER");
        d.frm6_btnFilterGoClick(nullptr);
        EXPECT_EQ(d.frm6_cbFilter->Items(), QStringList({"nichts", "drucker -toner", "Drucker"}));
        EXPECT_EQ(Nummern(d), QStringList({"101"}));
        // the hidden order is found with the option and shown in the main list
        d.frm6_chkAusgeblendet->setChecked(true);
        d.frm6_cbFilter->setText("Toner");
        d.frm6_btnFilterGoClick(nullptr);
        ASSERT_EQ(Nummern(d), QStringList({"103"}));
        d.frm6_grdDaten->setCurrent(0, 1);
        d.frm6_btnAnzeigenClick(nullptr);
    }, "Drucker");
    EXPECT_EQ(form->frm1_grd1_Liste->Row(), 3);
    EXPECT_GT(form->frm1_grd1_Liste->RowHeights(3), 0);
    // the settings were written on closing
    vcl::TIniFile ini(form->zIniDatei);
    EXPECT_EQ(ini.ReadString("Suchen6", "Filter_1", ""), "Toner");
    EXPECT_EQ(ini.ReadString("Suchen6", "Filter_4", ""), "Drucker");
    EXPECT_EQ(ini.ReadString("Suchen6", "Filter_5", "x"), "");
    EXPECT_TRUE(ini.ReadBool("Suchen6", "SuchAusgeb", false));
    EXPECT_EQ(ini.ReadString("Suchen6", "Aktuell", ""), "Toner");
}

// The dialog opens for a search: the keyboard in its search field, also when it
// was left from its Beenden button; typed at once, Return searches and the dialog
// stays open.
TEST_F(SuchDialog, OpensWithTheKeyboardInTheSearchFieldWhereReturnSearches) {
    for (const char* wort : {"Heizung", "Toner"}) {
        SCOPED_TRACE(wort);
        Oeffnen(0, [&](TForm6& d) {
            // the control that has the keyboard while the dialog is the active window
            QWidget* fokus = d.focusWidget();
            ASSERT_TRUE(fokus && (fokus == d.frm6_cbFilter || d.frm6_cbFilter->isAncestorOf(fokus)))
                << (fokus ? fokus->objectName().toStdString() : std::string("none"));
            QTest::keyClicks(fokus, wort);
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.frm6_cbFilter->Text(), wort);
            EXPECT_EQ(Nummern(d), QStringList({QString(wort) == "Heizung" ? "102" : "103"}));
            // left from its button
            d.frm6_btnBeenden->setFocus();
        });
    }
}

// Esc while the search history is dropped closes the list only, and the dialog
// keeps the keyboard in its search field.
TEST_F(SuchDialog, EscWithTheHistoryDroppedClosesTheListOnly) {
    bool nachErstemEsc = false;
    Oeffnen(0, [&](TForm6& d) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.frm6_cbFilter->setItems({"Drucker", "Toner"});
        d.frm6_cbFilter->setFocus();
        d.frm6_cbFilter->showPopup();
        QWidget* liste = QApplication::activePopupWidget();
        ASSERT_NE(liste, nullptr);
        QTest::keyClick(liste->focusWidget() ? liste->focusWidget() : liste, Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        nachErstemEsc = d.isVisible();
        QWidget* fokus = d.focusWidget();
        EXPECT_TRUE(fokus && (fokus == d.frm6_cbFilter || d.frm6_cbFilter->isAncestorOf(fokus)));
    });
    EXPECT_TRUE(nachErstemEsc);
}

// Words typed and Return at once, before the dialog's start ran: the search is not
// emptied by the start that comes after it.
TEST_F(SuchDialog, AReturnBeforeTheStartRanSearchesWhatWasTyped) {
    svc.onShowModal = [&](QWidget*) {
        TForm6& d = *Form6;
        QTest::keyClicks(d.focusWidget(), "Toner");
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.frm6_tmrStart->Enabled());
        EXPECT_EQ(d.frm6_cbFilter->Text(), "Toner");
        EXPECT_EQ(Nummern(d), QStringList({"103"}));
        return vcl::idCancel;
    };
    ListenDialogOeffnen(0, QString());
    svc.onShowModal = nullptr;
}

TEST_F(SuchDialog, ListModesPickTheirOrders) {
    form->frm1_grd1_Liste->setRowHeight(3, 0);  // order 103 hidden
    const struct {
        int typ;
        QString titel;
        QStringList nummern;
    } faelle[] = {
        // hidden orders left out, and the title says so
        {1, "Komplette Liste (gefiltert)", {"101", "102", "104"}},
        // the hidden order is read: the unread list misses nothing
        {15, "Ungelesenen neuen Aufträge", {"101", "104"}},
        {53, "Auftragstatus - Offen", {"101", "103"}},        // status lists include hidden ones
        {14, "Suchangaben (gefiltert)", {"101", "102", "104"}},  // an unknown type lists every order
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.typ);
        bool gesehen = false;
        Oeffnen(f.typ, [&](TForm6& d) {
            gesehen = true;
            EXPECT_EQ(d.Caption(), "Dialog Listen");
            EXPECT_EQ(d.frm6_lblTitel1->Caption(), f.titel);
            EXPECT_EQ(Nummern(d), f.nummern);
            EXPECT_TRUE(d.oListenModus);
        });
        EXPECT_TRUE(gesehen);
    }
    // the option lists hidden orders at once in list mode
    Oeffnen(1, [&](TForm6& d) {
        EXPECT_EQ(d.frm6_lblTitel1->Caption(), "Komplette Liste (gefiltert)");
        EXPECT_TRUE(d.frm6_stbStatus->Panels(0).Text().endsWith("Gefiltert: 1 im Reiter 'Liste' ausgeblendeter Auftrag fehlt"));
        d.frm6_clbOptionen->setChecked(4, true);
        d.frm6_clbOptionenClickCheck(nullptr);
        EXPECT_EQ(Nummern(d), QStringList({"101", "102", "103", "104"}));
        EXPECT_EQ(d.frm6_lblTitel1->Caption(), "Komplette Liste");
        EXPECT_FALSE(d.frm6_stbStatus->Panels(0).Text().contains("Gefiltert"));
    });
    // a list loaded for one employee says so
    form->frm1_lblMdtInfo->setHint("Meier");
    Oeffnen(1, [&](TForm6& d) {
        EXPECT_EQ(d.frm6_lblTitel1->Caption(), "Komplette Liste (gefiltert)");
        EXPECT_TRUE(d.frm6_lblTitel1->Hint().startsWith("Gefiltert: nur Aufträge von >Meier< (Auswahl im Reiter 'Liste')"))
            << d.frm6_lblTitel1->Hint().toStdString();
    });
}

TEST_F(SuchDialog, EvaluationListAndSorting) {
    programm.write("Auswertung.txt", "3 |102|Heizung|\r\n-1 |103|Weg|\r\n2 |101|Drucker|\r\n-1|Summen:|1|\r\n");
    Oeffnen(75, [&](TForm6& d) {
        // the line of an order without status (-1 and a blank) is left out; the sums line is listed
        EXPECT_EQ(Nummern(d), QStringList({"102", "101", "Summen:"}));
        d.frm6_grdDaten->setCurrent(0, 3);
        d.frm6_btnAnzeigenClick(nullptr);
        EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitshinweis");
        d.ErgebnisSortieren(2);
        EXPECT_EQ(Nummern(d), QStringList({"Summen:", "101", "102"}));
        EXPECT_FALSE(d.oSortAbwaerts);
        d.ErgebnisSortieren(2);  // the same title again sorts the other way
        EXPECT_EQ(Nummern(d), QStringList({"102", "101", "Summen:"}));
        EXPECT_TRUE(d.oSortAbwaerts);
        d.frm6_grdDaten->setCurrent(0, 1);
        d.frm6_btnAnzeigenClick(nullptr);  // the status index in front is cut
    });
    EXPECT_EQ(form->frm1_grd1_Liste->Row(), 2);
}

// The dialog lives on between openings; a search opened after a list names no list.
TEST_F(SuchDialog, SearchAfterAListNamesNoList) {
    Oeffnen(75, [&](TForm6& d) {
        EXPECT_TRUE(d.frm6_stbStatus->Panels(0).Text().contains("Liste: >Auswertungsliste<"));
    });
    bool gesehen = false;
    Oeffnen(0, [&](TForm6& d) {
        gesehen = true;
        const QString status = d.frm6_stbStatus->Panels(0).Text();
        EXPECT_FALSE(status.contains("Liste:")) << status.toStdString();
    });
    EXPECT_TRUE(gesehen);
}

TEST_F(SuchDialog, RightsAndShowRecordWithoutRow) {
    form->zBenutzerAktuell = "|Anna|x|0000000000000000000000000000000000000000000000000000000000000000|";
    Oeffnen(1, [&](TForm6&) { ADD_FAILURE() << "the dialog stays open without the right"; });
    EXPECT_FALSE(Form6->isVisible());
    form->zBenutzerAktuell = "|Anna|x|1|";
    Oeffnen(0, [&](TForm6& d) {
        svc.clear();
        d.frm6_grdDaten->setCurrent(0, 0);
        d.frm6_btnAnzeigenClick(nullptr);
        EXPECT_EQ(svc.last("MessageBox")->caption, "Sicherheitshinweis");
        EXPECT_TRUE(d.isVisible());
    });
}

TEST_F(SuchDialog, PersonalListsSaveReplaceAndApply) {
    Oeffnen(99, [&](TForm6& d) {
        EXPECT_TRUE(d.frm6_panPersoenlich->Visible());
        // only field 1 ticked, then fields 2 and 9
        d.frm6_btn1_Aktualisieren->Tag = 2;
        d.frm6_btn1_AktualisierenClick(nullptr);
        d.frm6_clb1_Felder->setChecked(2, true);
        d.frm6_clb1_Felder->setChecked(9, true);
        svc.answerInput("Technik");
        d.frm6_btn1_Aktualisieren->Tag = 11;
        d.frm6_btn1_AktualisierenClick(nullptr);
        // a title with '|' is refused; the same title in other case asks first
        svc.answerInput("A|B");
        d.frm6_btn1_Aktualisieren->Tag = 11;
        d.frm6_btn1_AktualisierenClick(nullptr);
        svc.answerInput("technik");
        svc.answer(vcl::idNo);
        d.frm6_btn1_Aktualisieren->Tag = 11;
        d.frm6_btn1_AktualisierenClick(nullptr);
        ASSERT_EQ(d.frm6_lb1_Auswahl->Count(), 1);
        d.frm6_lb1_Auswahl->setItemIndex(0);
        d.frm6_lb1_AuswahlClick(nullptr);
        d.frm6_btn1_ListeAktClick(nullptr);
        EXPECT_EQ(d.frm6_lblTitel1->Caption(), "Persönliche Liste - Technik");
        EXPECT_GT(d.frm6_grdDaten->ColWidths(1), 0);
        EXPECT_EQ(d.frm6_grdDaten->ColWidths(2), 0);
        EXPECT_GT(d.frm6_grdDaten->ColWidths(8), 0);
    });
    const QStringList datei = PersoenlicheListenLesen(programm.path() + "Konfiguration/" + kPersoenlicheListenDatei);
    ASSERT_EQ(datei.size(), 1);
    EXPECT_TRUE(datei[0].startsWith("|Technik|110000001"));
    EXPECT_EQ(Form6->zPersoTitel, "Technik");
}

// A search text and a personal list's title beyond Windows-1252 come back whole when
// the dialog opens again: kunde.ini and Persönliche_Listen.txt turn into UTF-8 after a
// mark, and a settings file that needs no such character stays Windows-1252.
TEST_F(SuchDialog, HistoryAndPersonalListsKeepEveryCharacter) {
    const QString suche = QString::fromUtf8("Łódź ł"), titel = QString::fromUtf8("Liste ł Ω");
    const auto bytes = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    Oeffnen(0, [&](TForm6& d) {
        d.frm6_cbFilter->setText("Drucker");
        d.frm6_btnFilterGoClick(nullptr);
        d.frm6_btnBeenden->Click();
    });
    EXPECT_TRUE(bytes(form->zIniDatei).contains("Filter_1=Drucker"));
    EXPECT_FALSE(bytes(form->zIniDatei).startsWith("\xEF\xBB\xBF"));
    Oeffnen(0, [&](TForm6& d) {
        d.frm6_cbFilter->setText(suche);
        d.frm6_btnFilterGoClick(nullptr);
        d.frm6_btnBeenden->Click();
    });
    EXPECT_TRUE(bytes(form->zIniDatei).startsWith("\xEF\xBB\xBF")) << bytes(form->zIniDatei).toStdString();
    Oeffnen(0, [&](TForm6& d) {
        EXPECT_EQ(d.frm6_cbFilter->Text(), suche);
        EXPECT_EQ(d.frm6_cbFilter->Items(), QStringList({suche, "Drucker"}));
        d.frm6_btnBeenden->Click();
    });
    Oeffnen(99, [&](TForm6& d) {
        svc.answerInput(titel);
        d.frm6_btn1_Aktualisieren->Tag = 11;
        d.frm6_btn1_AktualisierenClick(nullptr);
    });
    Oeffnen(99, [&](TForm6& d) {
        ASSERT_EQ(d.frm6_lb1_Auswahl->Count(), 1);
        EXPECT_EQ(PersoenlicheListeTitel(d.frm6_lb1_Auswahl->Items().value(0)), titel);
    });
    const QByteArray liste = bytes(programm.path() + "Konfiguration/" + kPersoenlicheListenDatei);
    EXPECT_TRUE(liste.startsWith("\xEF\xBB\xBF" + ("|" + titel + "|").toUtf8())) << liste.toStdString();
}

TEST_F(SuchDialog, FindNextWrapsInGridAndMemo) {
    vcl::TStringGrid* g = form->frm1_grd2_Auftrag;
    g->setRowCount(5);
    g->setColCount(2);
    for (int r = 1; r < 5; ++r) g->setCell(0, r, QString("|%1|%2|").arg(r).arg(r == 1 || r == 3 ? "Heizung" : "Licht"));
    form->frm1_tabReiter->setActivePageIndex(1);
    SucheImReiter(*form, "heizung");
    EXPECT_EQ(g->Row(), 1);
    SucheImReiter(*form, "heizung");
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(form->frm1_btnSuchen->Caption(), "Weiter...");
    EXPECT_EQ(svc.count("MessageBox"), 0);
    svc.answer(vcl::idYes);  // from the top again
    SucheImReiter(*form, "heizung");
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(form->frm1_btnSuchen->Caption(), "Suchen");  // the question was asked

    vcl::TMemo* m = form->frm1_mem6_Historie;
    m->setPlainText("abc abc");
    form->frm1_tabReiter->setActivePageIndex(5);
    QTextCursor c = m->textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    m->setTextCursor(c);
    SucheImReiter(*form, "ABC");
    EXPECT_EQ(m->textCursor().selectionStart(), 4);
    svc.answer(vcl::idNo);
    SucheImReiter(*form, "ABC");
    EXPECT_FALSE(m->textCursor().hasSelection());
    EXPECT_EQ(form->frm1_btnSuchen->Caption(), "Suchen");
}

}  // namespace
