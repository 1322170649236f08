// The import page's panel for a single file: its choices are shown whole, and
// an import started while it is open takes its input and leaves the status log
// under it free at once, whichever way the run ends (the character-set
// question answered with "Abbrechen" included).

#include "editor/app/hauptfenster.h"

#include "tests/editor/editor_fixture.h"
#include "tests/support/test_database.h"

#include "platform/signalende.h"

#include <QFile>
#include <QStyle>
#include <QTimer>
#include <QStyleOptionComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace tk::test;

namespace {

class EinzeldateiPanel : public EditorDbFixture<EinzeldateiPanel> {
public:
    static constexpr const char* kDatenbank = "einzeldatei_panel";

protected:
    void SetUp() override {
        EditorFixture::SetUp();
        TK_REQUIRE_TEST_DB(db);
        ASSERT_TRUE(alsAdminVerbinden(*db));
        auto& f = *form;
        f.frm1_tabReiter->setActivePageIndex(f.frm1_tabReiter->indexOf(f.frm1_tabImport));
        f.frm1_cb4_Software->setItemIndex(f.frm1_cb4_Software->IndexOf("[einzelne Datei]"));
        f.frm1_cb4_SoftwareChange(f.frm1_cb4_Software);
        svc.clear();
    }
    // The file's path typed into the folder box and confirmed: the panel opens on it.
    void panelOeffnen(const QString& datei) {
        auto& f = *form;
        f.frm1_ed4_DateiOrdner->setText(datei);
        QTest::keyClick(f.frm1_ed4_DateiOrdner, Qt::Key_Return);
        ASSERT_TRUE(f.frm1_pan4_DateiImport->isVisible());
    }
};

TEST_F(EinzeldateiPanel, ChoicesAreShownWhole) {
    auto& f = *form;
    QFile datei(folder.path() + "eine.txt");
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("a\r\n");
    datei.close();
    panelOeffnen(datei.fileName());
    vcl::TComboBox* cb = f.frm1_cb4_1_Zeichensatz;
    for (const QString& text : cb->Items()) {
        SCOPED_TRACE(text.toStdString());
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.editable = cb->isEditable();
        opt.currentText = text;
        const QRect feld = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
        EXPECT_GE(feld.width(), cb->fontMetrics().horizontalAdvance(text)) << cb->width();
        // inside the panel
        EXPECT_LE(cb->geometry().right(), f.frm1_pan4_DateiImport->width());
    }
    auto* titel = f.frm1_pan4_DateiImport->findChild<vcl::TLabel*>("frm1_lbl4_1_Zeichensatz");
    ASSERT_NE(titel, nullptr);
    EXPECT_GE(titel->width(), titel->fontMetrics().horizontalAdvance(titel->Caption()));
    EXPECT_LE(titel->geometry().right(), cb->x());
}

TEST_F(EinzeldateiPanel, AnImportFromTheOpenPanelLeavesTheStatusLogFree) {
    auto& f = *form;
    const QString datei = folder.path() + "utf8.txt";
    {
        QFile out(datei);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Name;Ort\r\nM\xC3\xBCller;K\xC3\xB6ln\r\nSch\xC3\xA4" "fer;D\xC3\xBCren\r\n");
    }
    for (const int antwort : {vcl::idCancel, vcl::idYes}) {
        SCOPED_TRACE(antwort);
        db->exec("DROP TABLE IF EXISTS panel_import");
        panelOeffnen(datei);
        f.frm1_ed4_1_Tabelle->setText("panel_import");
        f.frm1_chk4_1_Titel->setChecked(true);
        f.frm1_cb4_1_Zeichensatz->setItemIndex(0);
        svc.clear();
        svc.answer(vcl::idYes);  // the backup question
        svc.answer(antwort);     // the character-set question
        f.frm1_btn4_Importieren->Click();
        ASSERT_EQ(svc.count("MessageBox"), antwort == vcl::idYes ? 3 : 2) << svc.messages().join(" / ").toStdString();
        EXPECT_EQ(svc.requests[1].caption, "Zeichensatz");
        EXPECT_FALSE(f.frm1_pan4_DateiImport->isVisible());
        EXPECT_TRUE(f.frm1_cb4_Software->isEnabled());
        EXPECT_TRUE(f.frm1_rtf4_Status->Text().contains(antwort == vcl::idYes ? "panel_import" : "Abgebrochen"));
        EXPECT_EQ(db->rows("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND"
                           " TABLE_NAME = 'panel_import'"),
                  QStringList{antwort == vcl::idYes ? "|1|" : "|0|"});
    }
    EXPECT_EQ(db->rows("SELECT Name, Ort FROM panel_import ORDER BY Name"),
              (QStringList{QString::fromUtf8("|Müller|Köln|"), QString::fromUtf8("|Schäfer|Düren|")}));
}

// A signal (a logout) during an import stops it at its next group of rows: the
// table imported into keeps its rows and no table of the run is left behind.
TEST_F(EinzeldateiPanel, ASignalStopsTheImportAndLeavesTheTableAsItWas) {
    auto& f = *form;
    const QString datei = folder.path() + "viele.txt";
    {
        QFile out(datei);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Name;Ort\r\n");
        for (int i = 0; i < 5000; ++i) out.write("Name " + QByteArray::number(i) + ";Ort\r\n");
    }
    db->exec("DROP TABLE IF EXISTS panel_import");
    ASSERT_TRUE(db->exec("CREATE TABLE panel_import (Name VARCHAR(20), Ort VARCHAR(20))"));
    ASSERT_TRUE(db->exec("INSERT INTO panel_import VALUES ('Alt', 'Eins'), ('Alt', 'Zwei')"));
    panelOeffnen(datei);
    f.frm1_ed4_1_Tabelle->setText("panel_import");
    f.frm1_chk4_1_Titel->setChecked(true);
    f.frm1_cb4_1_Zeichensatz->setItemIndex(0);
    svc.clear();
    for (int i = 0; i < 4; ++i) svc.answer(vcl::idYes);  // replace the table, its backup, the character set
    // the signal comes while the rows are read: the first time the window runs its events
    QTimer::singleShot(0, [] { vcl::SignalEndeVorgeben(true); });
    f.frm1_btn4_Importieren->Click();
    vcl::SignalEndeVorgeben(false);
    EXPECT_TRUE(f.frm1_rtf4_Status->Text().contains("panel_import bleibt unverändert"))
        << f.frm1_rtf4_Status->Text().toStdString();
    EXPECT_EQ(db->rows("SELECT Ort FROM panel_import ORDER BY Ort"), (QStringList{"|Eins|", "|Zwei|"}));
    EXPECT_EQ(db->rows("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"),
              QStringList{"|1|"});
}

}  // namespace
