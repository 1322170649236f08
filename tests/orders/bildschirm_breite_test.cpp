// At 1024 x 768 (or 1366 x 768 at 150 %) every control of the main window and the
// employee dialog must be reachable: neither may demand more width than the screen
// has, and at 1000 px the commands at the right end still lie inside the window.
#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/statuszahl.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/mitarbeiterdialog.h"
#include "orders/orders/auftragsrecord.h"
#include "platform/components.h"
#include "platform/fenstereinstellungen.h"
#include "platform/inifile.h"
#include "platform/rollflaeche.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/benutzer_rechte.h"
#include "tests/support/test_fixture.h"
#include "tests/support/tippen.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

constexpr int kBreite = 1000;

void Auslegen(QWidget* fenster) {
    fenster->resize(kBreite, 700);
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The named controls that are not wholly inside the window.
QStringList Draussen(QWidget* fenster, const QStringList& namen) {
    QStringList draussen;
    for (const QString& name : namen) {
        auto* w = fenster->findChild<QWidget*>(name);
        if (!w) {
            draussen << name + " (fehlt)";
            continue;
        }
        const QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
        if (!w->isVisibleTo(fenster) || r.width() < 8 || !fenster->rect().contains(r)) draussen << name;
    }
    return draussen;
}

// The named labels that do not show their whole text.
QStringList Abgeschnitten(QWidget* fenster, const QStringList& namen) {
    QStringList kurz;
    for (const QString& name : namen) {
        auto* l = fenster->findChild<QLabel*>(name);
        if (!l || l->width() < l->sizeHint().width()) kurz << name + (l ? " (" + l->text() + ")" : " (fehlt)");
    }
    return kurz;
}

// The status counts below the list as the status view writes them, each with `zahl`.
QStringList StatusZahlen(TForm1& haupt, const QString& zahl) {
    QStringList namen;
    for (int code = 1; code <= 8; ++code) {
        vcl::TLabel* l = haupt.frm1_lblStatus[size_t(code)];
        l->setCaption(" " + l->Hint() + ": " + zahl);
        namen << l->Name();
    }
    return namen;
}

// The status labels whose count is not shown whole (their names may give way).
QStringList ZahlAbgeschnitten(TForm1& haupt, const QString& zahl) {
    QStringList kurz;
    for (int code = 1; code <= 8; ++code) {
        auto* l = dynamic_cast<StatusZahl*>(haupt.frm1_lblStatus[size_t(code)]);
        if (!l || !l->Gezeigt().endsWith(": " + zahl)) kurz << (l ? l->Gezeigt() : QString::number(code));
    }
    return kurz;
}

class BildschirmBreite : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<TForm1> haupt;

    void SetUp() override {
        ServicesFixture::SetUp();
        haupt = std::make_unique<TForm1>();
        haupt->OrdnerAbleiten(programm.path());
        haupt->zBenutzerAktuell = "|Admin|x|" + tk::test::kAlleRechte + "|";
        haupt->oAngemeldet = true;
        ASSERT_TRUE(common::BenutzerDatei(haupt->zKonfigPfad + "benutzer.ini")
                        .Schreiben({common::BenutzerRecord("Admin", "x", tk::test::kAlleRechte, "")}));
        Form10 = new TForm10(haupt.get());
        Form3 = new TForm3(haupt.get());
    }
    void TearDown() override {
        haupt.reset();
        Form10 = nullptr;
        Form3 = nullptr;
        ServicesFixture::TearDown();
    }
};

TEST_F(BildschirmBreite, MainWindowFitsASmallScreenWithItsTextsFilledIn) {
    // the texts a logged-in session shows in the top row and the counts in the status row
    haupt->frm1_lblPCName->setCaption(QStringLiteral("Arbeitsplatz-Buchhaltung-Erdgeschoss-07"));
    haupt->frm1_lblBenutzer->setCaption(QStringLiteral("Benutzer: Administrator (Vollzugriff)"));
    haupt->frm1_lblOnline->setCaption(QStringLiteral("Online seit: 17.12.2026, 08:15:42"));
    for (int code = 1; code <= 8; ++code)
        haupt->frm1_lblStatus[size_t(code)]->setCaption(QStringLiteral(" Status %1: 12345").arg(code));
    haupt->frm1_lbl1_InfoAkt->setCaption(QStringLiteral("Letzte Aktualisierung: 17.12.2026, 10:32:09 (Do)"));
    haupt->frm1_lblTab1->show();
    haupt->show();
    haupt->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    Auslegen(haupt.get());
    EXPECT_LE(haupt->minimumSizeHint().width(), kBreite);
    EXPECT_LE(haupt->minimumWidth(), kBreite);
    EXPECT_EQ(haupt->width(), kBreite);
    EXPECT_EQ(Draussen(haupt.get(), {"frm1_btnSuchen", "frm1_edSuche", "frm1_imgListeAnfang", "frm1_img1_Markierten",
                                     "frm1_img1_ListeEnde", "frm1_imgPopStatus"}),
              QStringList());
}

// An order's values as long as a user may type them, without a blank to wrap at: shown
// on every page they are cut or wrapped in their places, and the window's content never
// grows wider than the window (a scroll bar would take the search row out of reach).
TEST_F(BildschirmBreite, LongValuesOfAnOrderNeverWidenTheMainWindow) {
    svc.screenSize = QSize(1024, 768);
    const QString lang(80, u'W');
    QString record = tk::test::AuftragMit({{feld::Auftragnummer, "250808144116"}, {feld::Status, lang}});
    for (int n : {feld::Auftrag, feld::Zugeordnet, feld::Annahme, feld::Standort, feld::Betrifft, feld::GemeldetDurch,
                  feld::Meldungsart, feld::Absender, feld::Kategorie, feld::Barcode, feld::Raeumlichkeiten,
                  feld::Eskalation, feld::Zustaendig, feld::Mailadressen, feld::Inventarnummer})
        record = tk::test::MitFeld(record, n, lang + QString::number(n));
    record = tk::test::MitFeld(record, feld::Auftragstext, lang + " " + lang);
    record = tk::test::MitFeld(record, feld::Schutz, "Dauerhaft geschützt von " + lang);
    haupt->frm1_lblOnline->setCaption(QStringLiteral("Online seit: 17.12.2026, 08:15:42"));
    haupt->frm1_stbStatus->Panels(5).setText("1");  // offline: the order comes from the list's row
    haupt->frm1_grd1_Liste->setRowCount(2);
    haupt->frm1_grd1_Liste->setCell(0, 1, record);
    haupt->frm1_lbLastAuf->Add("250808144116   " + lang + "   " + lang);
    haupt->show();
    haupt->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    Auslegen(haupt.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(haupt.get()));
    haupt->frm1_grd1_Liste->setRow(1);
    haupt->frm1_btn2_AktuellClick(nullptr);
    ASSERT_EQ(haupt->frm1_lblAuftragNr->Caption(), "250808144116");

    auto* sicht = qobject_cast<QScrollArea*>(haupt->ClientSicht());
    ASSERT_TRUE(sicht);
    const auto seite = [&](const char* was) {
        Auslegen(haupt.get());
        EXPECT_EQ(haupt->width(), kBreite) << was;
        EXPECT_LE(haupt->ClientArea()->width(), sicht->viewport()->width()) << was;
    };
    for (int taste : {Qt::Key_F11, Qt::Key_F10, Qt::Key_F12, Qt::Key_F9}) {
        tk::test::TasteEinreihen(taste);
        ASSERT_TRUE(tk::test::Abarbeiten());
        seite(QKeySequence(taste).toString().toUtf8().constData());
        if (taste != Qt::Key_F11) continue;
        // the subject shows as much as the row has room for
        const QWidget* zeile = haupt->frm1_pan3_Beschreibung;
        EXPECT_GE(haupt->frm1_lbl3_Beschreibung->width(), zeile->width() - zeile->minimumSizeHint().width());
    }
    for (int index : {3, 5, 6, 7}) {
        haupt->frm1_tabReiter->setActivePageIndex(index);
        seite(haupt->frm1_tabReiter->ActivePage()->objectName().toUtf8().constData());
    }
    haupt->frm1_tabReiter->setActivePageIndex(0);
    Auslegen(haupt.get());
    EXPECT_EQ(Draussen(haupt.get(), {"frm1_btnSuchen", "frm1_edSuche", "frm1_img1_ListeEnde", "frm1_imgPopStatus",
                                     "frm1_lblOnline"})
                  .join(", ")
                  .toStdString(),
              "");
}

// 1366 x 768 at 150 % leaves 910 x 512: less than the window's usual least height.
// The window takes the room there is, and its bottom rows stay on the screen.
TEST_F(BildschirmBreite, MainWindowFitsALowScreenWithItsBottomRowsInside) {
    svc.screenSize = QSize(910, 512);
    const QSize innen = vcl::SchirmInnen(svc.screenSize);
    haupt->frm1_lblTab1->show();
    haupt->show();
    haupt->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_LE(haupt->minimumSizeHint().height(), innen.height());
    EXPECT_LE(haupt->minimumHeight(), innen.height());
    EXPECT_TRUE(QRect(QPoint(0, 0), svc.screenSize).contains(haupt->geometry()))
        << haupt->x() << "," << haupt->y() << " " << haupt->width() << "x" << haupt->height();
    EXPECT_EQ(Draussen(haupt.get(), {"frm1_btnSuchen", "frm1_edSuche", "frm1_stbStatus", "frm1_img1_ListeEnde"}),
              QStringList());
}

TEST_F(BildschirmBreite, EmployeeDialogFitsASmallScreen) {
    bool gezeigt = false;
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form10) return vcl::mrCancel;
        gezeigt = true;
        Form10->frm10_tmrStart->Fire();
        Form10->show();
        Auslegen(Form10);
        EXPECT_LE(Form10->minimumSizeHint().width(), 1024);
        EXPECT_LE(Form10->minimumWidth(), 1024);
        EXPECT_EQ(Form10->width(), kBreite);
        EXPECT_EQ(Draussen(Form10, {"frm10_btnOK", "frm10_btnAbbrechen", "frm10_btn1_Suchen", "frm10_img1_Hilfe",
                                    "frm10_lbl1_Info"}),
                  QStringList());
        EXPECT_EQ(Abgeschnitten(Form10, {"frm10_lbl1_Info"}), QStringList());
        Form10->hide();
        return vcl::mrCancel;
    };
    haupt->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuMitarbeiter_Eingabe"))->Click();
    svc.onShowModal = nullptr;
    EXPECT_TRUE(gezeigt);
}

// The named controls that cannot be brought wholly into view: a control in content that
// scrolls is scrolled to first, as the keyboard's focus or the scroll bar does.
QStringList Unerreichbar(QWidget* fenster, const QStringList& namen) {
    QStringList fehlt;
    for (const QString& name : namen) {
        auto* w = fenster->findChild<QWidget*>(name);
        if (!w || !w->isVisibleTo(fenster) || w->width() < 8) {
            fehlt << name + (w ? " (nicht sichtbar)" : " (fehlt)");
            continue;
        }
        for (QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
            if (auto* rolle = dynamic_cast<vcl::Rollflaeche*>(p)) rolle->ensureWidgetVisible(w, 0, 0);
        // wholly inside every container up to the window: nothing clips it
        for (QWidget* p = w->parentWidget(); p; p = p == fenster ? nullptr : p->parentWidget()) {
            if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size()))) {
                fehlt << name + " (verdeckt von " + p->objectName() + ")";
                break;
            }
        }
    }
    return fehlt;
}

// 1280 x 1024 at 150 % leaves 853 x 682 logical pixels, 1024 x 768 at 150 % 683 x 512: the
// main window, the configuration and the employee dialog fit the screen's room, also where
// that is far less than their content needs, and every command of each can be brought into
// view; the employee dialog's count is read whole.
class BildschirmSkaliert : public BildschirmBreite, public testing::WithParamInterface<QSize> {};

INSTANTIATE_TEST_SUITE_P(BildschirmBreite, BildschirmSkaliert, testing::Values(QSize(853, 682), QSize(683, 512)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_P(BildschirmSkaliert, DialogsFitAScaledScreenWithEveryControlReachable) {
    svc.screenSize = GetParam();
    const QSize innen = vcl::SchirmInnen(svc.screenSize);
    const auto pruefen = [&](QWidget* fenster, const QStringList& namen, const QStringList& ganz = {}) {
        fenster->show();
        // a window manager gives a window no more than the screen's room
        fenster->resize(innen);
        for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const std::string wer = fenster->objectName().toStdString();
        EXPECT_LE(fenster->minimumSizeHint().width(), innen.width()) << wer;
        EXPECT_LE(fenster->minimumWidth(), innen.width()) << wer;
        EXPECT_EQ(fenster->width(), innen.width()) << wer;
        EXPECT_LE(fenster->minimumSizeHint().height(), innen.height()) << wer;
        EXPECT_EQ(fenster->height(), innen.height()) << wer;
        EXPECT_EQ(Unerreichbar(fenster, namen + ganz).join(", ").toStdString(), "") << wer;
        EXPECT_EQ(Abgeschnitten(fenster, ganz).join(", ").toStdString(), "") << wer;
    };
    haupt->frm1_lblTab1->show();
    pruefen(haupt.get(), {"frm1_btnSuchen", "frm1_edSuche", "frm1_imgListeAnfang", "frm1_img1_Markierten",
                          "frm1_img1_ListeEnde", "frm1_imgPopStatus", "frm1_stbStatus"});
    QStringList gezeigt;
    svc.onShowModal = [&](QWidget* form) {
        gezeigt << form->objectName();
        if (form == Form10) {
            Form10->frm10_tmrStart->Fire();
            pruefen(Form10, {"frm10_btnOK", "frm10_btnAbbrechen", "frm10_btn1_Suchen", "frm10_img1_Hilfe"},
                    {"frm10_lbl1_Info"});
        } else if (form == Form3) {
            pruefen(Form3, {"frm3_btnBeenden", "frm3_btnK_Adresse_Suchen", "frm3_edK_Adresse_Suche",
                            "frm3_imgK_Adresse_Neu", "frm3_imgK_Adresse_ListeEnde"});
        }
        form->hide();
        return vcl::mrCancel;
    };
    haupt->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuMitarbeiter_Eingabe"))->Click();
    haupt->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuKonfig_Adressen"))->Click();
    svc.onShowModal = nullptr;
    EXPECT_EQ(gezeigt, QStringList({"Form10", "Form3"}));
}

// The status row below the list given no more than its least width, as a window on a
// scaled screen gives it: every count is read whole (a status's name may give way to
// it), and the search stays in the row.
TEST_F(BildschirmBreite, StatusCountsAreReadWholeAtTheRowsLeastWidth) {
    svc.screenSize = QSize(683, 512);
    haupt->show();
    haupt->resize(vcl::SchirmInnen(svc.screenSize));
    StatusZahlen(*haupt, "1480");
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* zeile = haupt->frm1_panStatus;
    zeile->resize(zeile->minimumSizeHint().width(), zeile->height());
    EXPECT_EQ(ZahlAbgeschnitten(*haupt, "1480").join(", ").toStdString(), "");
    EXPECT_EQ(Draussen(zeile, {"frm1_edSuche", "frm1_btnSuchen"}), QStringList());
}

// The rectangle of `w` that no container up to its window cuts off, in w's own coordinates.
QRect Gezeigt(const QWidget* w) {
    QRect teil = w->rect();
    for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        teil &= QRect(w->mapFrom(p, QPoint(0, 0)), p->size());
    return teil;
}

// On the scaled screen the page "Daten" is wider than the part the window shows: the
// date panel and a field's input open wholly in that part, without scrolling, and the
// input's controls keep the room they need (its OK under the mask's note could not be clicked).
TEST_F(BildschirmBreite, InputPanelsOfThePageDatenOpenInTheVisiblePartOnAScaledScreen) {
    svc.screenSize = QSize(853, 682);
    haupt->show();
    haupt->frm1_tmrStart->setEnabled(false);  // the start-up sequence is not under test
    haupt->resize(vcl::SchirmInnen(svc.screenSize));
    haupt->frm1_tabReiter->setActivePage(haupt->frm1_tabAuftrag);
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_LT(Gezeigt(haupt->frm1_tabAuftrag).width(), haupt->frm1_tabAuftrag->width()) << "die Seite rollt nicht";

    haupt->TerminPanelAnlegen();
    haupt->frm1_img2_TerminLoe->Tag = feld::Termin;
    haupt->frm1_btn2_AktuellTerminClick(nullptr);
    ASSERT_TRUE(haupt->frm1_pan2_Termin->isVisible());
    EXPECT_EQ(Gezeigt(haupt->frm1_pan2_Termin), haupt->frm1_pan2_Termin->rect());
    haupt->frm1_btn2_TerminCancelClick(nullptr);

    haupt->frm1_stbStatus->Panels(5).setText("1");  // offline: the list comes from its cache file
    // where a click on the field's value in the right half of the page puts it
    haupt->frm1_pan2_Bereich->move(haupt->frm1_tabAuftrag->width() / 2, 200);
    haupt->frm1_lbl2_Index->Tag = feld::Barcode;
    haupt->frm1_tmrEingabe->Tag = 1;
    haupt->frm1_tmrEingabeTimer(nullptr);
    ASSERT_TRUE(haupt->frm1_pan2_Bereich->isVisible()) << svc.lastMessage().toStdString();
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(Gezeigt(haupt->frm1_pan2_Bereich), haupt->frm1_pan2_Bereich->rect());
    const QWidget* zeile[] = {haupt->frm1_cb2_Bereich, haupt->frm1_lbl2_Hinweis, haupt->frm1_btn2_BereichOK,
                              haupt->frm1_btn2_BereichCancel};
    for (size_t i = 0; i + 1 < std::size(zeile); ++i)
        EXPECT_LE(zeile[i]->geometry().right(), zeile[i + 1]->geometry().left()) << zeile[i + 1]->objectName().toStdString();
    haupt->frm1_btn2_BereichCancelClick(nullptr);
}

// A size stored on a larger screen comes back within this one, all of it on the screen.
TEST_F(BildschirmBreite, EmployeeDialogStoredWiderThanTheScreenComesBackWithin) {
    svc.screenSize = QSize(1024, 768);
    {
        vcl::TIniFile ini(haupt->zIniDatei);
        ini.WriteInteger("Mitarbeiter", "KoordX", 300);
        ini.WriteInteger("Mitarbeiter", "KoordY", 200);
        ini.WriteInteger("Mitarbeiter", "KoordB", 1600);
        ini.WriteInteger("Mitarbeiter", "KoordH", 1000);
        ASSERT_TRUE(ini.UpdateFile());
    }
    QRect lage;
    svc.onShowModal = [&](QWidget* form) {
        if (form != Form10) return vcl::mrCancel;
        Form10->frm10_tmrStart->Fire();
        Form10->show();
        lage = Form10->frameGeometry();
        Form10->hide();
        return vcl::mrCancel;
    };
    haupt->findComponent<vcl::TMenuItem>(QStringLiteral("frm1_MenuMitarbeiter_Eingabe"))->Click();
    svc.onShowModal = nullptr;
    ASSERT_TRUE(lage.isValid());
    EXPECT_TRUE(QRect(0, 0, 1024, 768).contains(lage)) << lage.x() << "," << lage.y() << " " << lage.width() << "x"
                                                       << lage.height();
}

}  // namespace
