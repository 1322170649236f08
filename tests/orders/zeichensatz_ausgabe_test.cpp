// An order table an administrator converted to utf8mb4 holds characters
// Windows-1252 lacks: the order panel shows them as stored, and the exports
// write them where the file can hold them and name those the text file cannot.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/datengitter.h"
#include "tests/support/auftrag_records.h"
#include "tests/support/auftragsfenster_verbunden.h"

namespace {

using namespace kortavel;
using tk::test::MitFeld;

class ZeichensatzAusgabe : public tk::test::EingabeAuftragsfenster<ZeichensatzAusgabe> {
public:
    static constexpr const char* kDatenbank = "zeichensatz_ausgabe";

protected:
    void SetUp() override {
        EingabeAuftragsfenster::SetUp();
        if (!bereit()) return;
        form->zBenutzerAktuell = "|Anna|x|1111111111111111111111111111111111111111|";
        // two orders through the window, the table converted, one given characters
        // Windows-1252 lacks as the editor writes them
        for (const char* titel : {"Drucker", "Pumpe"}) {
            form->frm1_MenuAuftrag_NeuClick(nullptr);
            form->frm1_grd2_Auftrag->setCell(1, 0, MitFeld(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftrag, titel));
            form->frm1_rtf2_Auftrag->setText("Text");
            form->frm1_rtf3_Auftrag->setText("Text");
            form->frm1_lblEintragenClick(nullptr);
            ASSERT_FALSE(form->frm1_lblEintragen->Visible());
            nummern << common::FeldRoh(form->frm1_grd2_Auftrag->Cells(1, 0), feld::Auftragnummer);
        }
        ASSERT_TRUE(db->exec("ALTER TABLE auftraege CONVERT TO CHARACTER SET utf8mb4"));
        ASSERT_TRUE(db->exec("UPDATE auftraege SET `09_Betrifft` = " + Utf8(kBetrifft) + ", `11_Gemeldet_durch` = " +
                             Utf8(kMelder) + ", `20_Auftragstext` = " + Utf8(kText) +
                             " WHERE `02_Auftrag` = 'Drucker'"));
        form->frm1_btn1_AktuellClick(nullptr);
        for (int r = 1; r < form->frm1_grd1_Liste->RowCount(); ++r)
            if (common::FeldRoh(form->frm1_grd1_Liste->Cells(0, r), feld::Auftragnummer) == nummern[0])
                form->frm1_grd1_Liste->setRow(r);
        form->frm1_btn2_AktuellClick(nullptr);
        svc.clear();
    }
    static QString Utf8(const QString& text) {
        return "CONVERT(UNHEX('" + QString::fromLatin1(text.toUtf8().toHex()) + "') USING utf8mb4)";
    }
    QByteArray datei(const QString& name) const {
        QFile f(form->zTempPfad + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    void exportieren(vcl::TTabSheet* seite) {
        QFile::remove(form->zTempPfad + "Export.txt");
        QFile::remove(form->zTempPfad + "Export.rtf");
        form->frm1_tabReiter->setActivePage(seite);
        svc.clear();
        form->findComponent<vcl::TMenuItem>("frm1_menuDatei_Export")->Click();
    }

    const QString kBetrifft = QString::fromUtf8("Haus B – Labor 🙂");
    const QString kMelder = QString::fromUtf8("Łukasz");
    const QString kText = QString::fromUtf8("Kontakt: Łukasz 🙂");
    QStringList nummern;
};

// The panel (and its hint) shows the stored characters, as the inputs do; the
// other order shows its values as they are.
TEST_F(ZeichensatzAusgabe, ThePanelShowsTheStoredCharacters) {
    vcl::TStringGrid* panel = form->frm1_grdAuftrag;
    ASSERT_EQ(common::FeldRoh(panel->Cells(1, 0), feld::Auftragnummer), nummern[0]);
    ASSERT_EQ(common::FeldRoh(panel->Cells(1, 0), feld::Betrifft), kBetrifft);
    form->resize(1400, 1000);
    form->show();
    for (const auto& [n, wert] : {qMakePair(int(feld::Betrifft), kBetrifft), qMakePair(int(feld::Auftrag), QString("Drucker"))}) {
        const int zeile = DatenZeile(kFelderAnzeige, n, panel->RowCount());
        ASSERT_GE(zeile, 0);
        const QPoint pos = panel->CellRect(1, zeile).center();
        QHelpEvent hilfe(QEvent::ToolTip, pos, panel->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(panel->viewport(), &hilfe);
        EXPECT_EQ(QToolTip::text(), wert) << n;
    }
}

// The list, the order's data and its text: the RTF file holds every character (its
// Unicode escape), the Windows-1252 text file '?', and a box names those and the order.
TEST_F(ZeichensatzAusgabe, ExportsWriteTheCharactersOrNameThem) {
    const QByteArray lach = "\\u-10179?\\u-8638?";  // U+1F642 as two UTF-16 units
    exportieren(form->frm1_tabListe);
    EXPECT_TRUE(datei("Export.txt").contains("Haus B \x96 Labor ?")) << datei("Export.txt").toStdString();
    EXPECT_TRUE(datei("Export.rtf").contains("Labor " + lach)) << datei("Export.rtf").toStdString();
    EXPECT_TRUE(datei("Export.rtf").contains("\\u321?ukasz"));
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().startsWith(QString::fromUtf8(
        "Die Daten enthalten Zeichen, die Windows-1252 nicht kennt: 🙂 (U+1F642), Ł (U+0141) (Aufträge: ") +
        nummern[0] + ")"))
        << svc.lastMessage().toStdString();

    // a row holding a character as a save left it there: named as well
    vcl::TStringGrid* liste = form->frm1_grd1_Liste;
    for (int r = 1; r < liste->RowCount(); ++r)
        if (common::FeldRoh(liste->Cells(0, r), feld::Auftragnummer) == nummern[1])
            liste->setCell(0, r, MitFeld(liste->Cells(0, r), feld::Betrifft, QString::fromUtf8("Ω-Ventil 😀")));
    exportieren(form->frm1_tabListe);
    EXPECT_TRUE(datei("Export.rtf").contains("\\u937?-Ventil \\u-10179?\\u-8704?")) << datei("Export.rtf").toStdString();
    // one '?' for a character beyond U+FFFF, not one per UTF-16 half
    EXPECT_TRUE(datei("Export.txt").contains("\t?-Ventil ?\t")) << datei("Export.txt").toStdString();
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().contains(QString::fromUtf8("Ω (U+03A9), 😀 (U+1F600)"))) << svc.lastMessage().toStdString();
    EXPECT_TRUE(svc.lastMessage().contains("(Aufträge: " + nummern[0] + ", " + nummern[1] + ")"))
        << svc.lastMessage().toStdString();

    exportieren(form->frm1_tabAuftrag);
    EXPECT_TRUE(datei("Export.rtf").contains("Labor " + lach)) << datei("Export.rtf").toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 1);

    // the order text's document is the RTF: every character, no box
    exportieren(form->frm1_tabText);
    EXPECT_TRUE(datei("Export.rtf").contains("Kontakt: \\u321?ukasz " + lach)) << datei("Export.rtf").toStdString();
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

// The sender as a latin1 table holds a name beyond Windows-1252 ("&#321;") is written
// as typed by every export of the list and of the order shown, and a name typed as
// "&#321;" stays as typed; the text file names the character it lacks.
TEST_F(ZeichensatzAusgabe, ExportsWriteTheSenderAsTyped) {
    vcl::TStringGrid* liste = form->frm1_grd1_Liste;
    for (int r = 1; r < liste->RowCount(); ++r) {
        const QString nummer = common::FeldRoh(liste->Cells(0, r), feld::Auftragnummer);
        if (nummer == nummern[1]) {
            liste->setCell(0, r, MitFeld(liste->Cells(0, r), feld::Absender, "pc-a => &#321;ukasz  (x)"));
            liste->setCell(0, r, MitFeld(liste->Cells(0, r), feld::Auftragsende, "y  pc-a => &#321;ukasz"));
        } else {
            liste->setCell(0, r, MitFeld(liste->Cells(0, r), feld::Absender, "pc-a => &#38;#321;ukasz  (x)"));
        }
    }
    exportieren(form->frm1_tabListe);
    const QByteArray rtf = datei("Export.rtf"), txt = datei("Export.txt");
    EXPECT_TRUE(rtf.contains("pc-a => \\u321?ukasz  (x)")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("y  pc-a => \\u321?ukasz")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("pc-a => &#321;ukasz  (x)")) << rtf.toStdString();
    EXPECT_TRUE(txt.contains("pc-a => ?ukasz  (x)")) << txt.toStdString();
    EXPECT_TRUE(txt.contains("pc-a => &#321;ukasz  (x)")) << txt.toStdString();
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_TRUE(svc.lastMessage().contains("(Aufträge: " + nummern[0] + ", " + nummern[1] + ")"))
        << svc.lastMessage().toStdString();
}

}  // namespace
