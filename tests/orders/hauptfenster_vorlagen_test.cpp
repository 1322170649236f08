// Template commands of the main window: the template menus, the order-data
// templates, the order text as RTF document and HTML page, and the coloured
// order text with its link overview.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <memory>
#include <utility>

#include "common/dateipipe.h"
#include "orders/app/hauptfenster.h"
#include "orders/app/hauptfenster_vorlagen.h"
#include "platform/codec.h"
#include "platform/rtf_vorlage.h"
#include "tests/orders/auftragsfenster.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

QString HauptVorlagenRecord(const QString& nummer, const QString& titel, const QString& text = QString()) {
    QString r = QStringLiteral("|");
    for (int i = 0; i < 35; ++i) r += u'|';
    r = common::DateiPipe(common::kPipeErsetzen, 1, r, nummer);
    r = common::DateiPipe(common::kPipeErsetzen, 2, r, titel);
    return common::DateiPipe(common::kPipeErsetzen, 20, r, text);
}

class Form1Vorlagen : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(ordner.ok());
        form = tk::test::Auftragsfenster();
        form->zVorlagenPfad = ordner.path() + "Vorlagen/";
        form->zTempPfad = ordner.path() + "Temp/";
        ordner.write("Temp/.keep", "");
        vorlage("Vorlage_Auftragsdaten.rtf", "{\\rtf1\\ansi Kurz {\\b <AUFNR>}: <AUFTI>}");
        vorlage("Vorlage_Auftragsdaten_Lang.rtf", "{\\rtf1\\ansi Lang <AUFNR>: <AUFTI>}");
        vorlage(QString::fromUtf8("Vorlage_Übersicht-TK_4.rtf"), "{\\rtf1\\ansi Liste <AUFNR>}");
        vorlage("Vorlage_Klein.rtf", "{}");
        svc.clear();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
    void vorlage(const QString& name, const QByteArray& inhalt) { ordner.write("Vorlagen/" + name, inhalt); }
    void zeigen(const QString& record) {
        form->frm1_grdAuftrag->setCell(1, 0, record);
        form->frm1_lblAuftragNr->setCaption(common::DateiPipe(common::kPipeLesen, 1, record));
    }
    // The text of the RTF document that was opened last ("" when none was opened).
    QString geoeffnet() const {
        const auto* r = svc.last("OpenDocument");
        if (!r) return QString();
        EXPECT_TRUE(r->text.endsWith("Temp/Export.rtf")) << r->text.toStdString();
        return vcl::RtfText(ordner.read("Temp/Export.rtf"));
    }
    template <class T>
    T* komponente(const char* name) {
        auto* k = form->findComponent<T>(QString::fromLatin1(name));
        EXPECT_NE(k, nullptr) << name;
        return k;
    }

    TempFolder ordner;
    std::unique_ptr<TForm1> form;
};

// The two template menus list the templates of the folder; an item fills or shows its file.
TEST_F(Form1Vorlagen, TemplateMenus) {
    Vorlagen(1, 0, QString(), QString());
    Vorlagen(1, 0, QString(), QString());  // a second build replaces the items
    const QStringList erwartet{"01  Vorlage_Auftragsdaten", "02  Vorlage_Auftragsdaten_Lang",
                               QString::fromUtf8("03  Vorlage_Übersicht-TK_4")};
    const std::pair<vcl::TMenuItem*, int> menus[] = {{form->frm1_MenuVorlage_SubAuftrag, 0},
                                                     {form->frm1_MenuVorlage_SubOriginal, 100}};
    for (const auto& [menu, basis] : menus) {
        EXPECT_TRUE(menu->isEnabled());  // greyed while no template was found
        QStringList captions;
        for (QAction* a : menu->subMenu()->actions()) captions << a->text();
        EXPECT_EQ(captions, erwartet);
        auto* item = komponente<vcl::TMenuItem>(basis ? "frm1_MenuVorlage_102" : "frm1_MenuVorlage_2");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Tag, basis + 2);
    }

    zeigen(HauptVorlagenRecord("4711", "Drucker {defekt}"));
    komponente<vcl::TMenuItem>("frm1_MenuVorlage_1")->Click();
    EXPECT_EQ(geoeffnet(), "Kurz 4711: Drucker {defekt}");
    komponente<vcl::TMenuItem>("frm1_MenuVorlage_102")->Click();
    EXPECT_EQ(geoeffnet(), "Lang <AUFNR>: <AUFTI>") << "the original is shown unfilled";
    komponente<vcl::TMenuItem>("frm1_MenuVorlage_Uebersicht")->Click();
    EXPECT_EQ(geoeffnet(), "Liste <AUFNR>");
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join("\n").toStdString();
}

// Image, panel and menu item use the long order-data template, the number label the short one;
// without a displayed order nothing is produced.
TEST_F(Form1Vorlagen, OrderDataTemplates) {
    komponente<vcl::TImage>("frm1_img2_Vorlage")->OnClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Markieren Sie im Reiter 'Liste' bitte erst einen Auftrag.");
    EXPECT_EQ(svc.count("OpenDocument"), 0);

    zeigen(HauptVorlagenRecord("4711", "Drucker"));
    komponente<vcl::TImage>("frm1_img2_Vorlage")->OnClick(nullptr);
    EXPECT_EQ(geoeffnet(), "Lang 4711: Drucker");
    form->frm1_lblAuftragNr->OnClick(form->frm1_lblAuftragNr);
    EXPECT_EQ(geoeffnet(), "Kurz 4711: Drucker");
    zeigen(HauptVorlagenRecord("4712", "Monitor"));
    komponente<vcl::TMenuItem>("frm1_MenuVorlage_AktAuftrag")->Click();
    EXPECT_EQ(geoeffnet(), "Lang 4712: Monitor");
    EXPECT_EQ(form->frm1_rtfPseudo->Text(), "Lang 4712: Monitor");
    EXPECT_EQ(Vorlagen(99, 0, form->zVorlagenPfad + "Vorlage_Auftragsdaten.rtf", HauptVorlagenRecord("1", "Mail")), QString());
    EXPECT_EQ(form->frm1_rtfPseudo->Text(), "Kurz 1: Mail") << "mode 99 fills the work area only";
    EXPECT_EQ(svc.count("OpenDocument"), 3);
}

// Vorlage_Auftragsdaten filled for an order holding characters Windows-1252 lacks:
// Export.rtf holds each as its Unicode escape (in a template counting no fallbacks too),
// the order text included; a plain-text template's document as well.
TEST_F(Form1Vorlagen, FilledDocumentsKeepEveryCharacter) {
    const QString titel = QString::fromUtf8("Zeichen ł und 😀"), text = QString::fromUtf8("Łódź 🙂 αβγ");
    vorlage("Vorlage_Auftragsdaten.rtf", "{\\rtf1\\ansi\\uc0 Kurz {\\b <AUFNR>}: <AUFTI> / <AUFTE>}");
    vorlage("Vorlage_Auftragsdaten_Lang.rtf", "Lang <AUFNR>: <AUFTI> / <AUFTE> \xFC");
    zeigen(HauptVorlagenRecord("4711", titel, text));
    form->frm1_lblAuftragNr->OnClick(form->frm1_lblAuftragNr);
    EXPECT_EQ(geoeffnet(), "Kurz 4711: " + titel + " / " + text);
    const QByteArray rtf = ordner.read("Temp/Export.rtf");
    EXPECT_TRUE(rtf.contains("{\\uc1 Zeichen \\u322? und \\u-10179?\\u-8704?}")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("{\\uc1 \\u321?\\'f3d\\u378? \\u-10179?\\u-8638? \\u945?\\u946?\\u947?}")) << rtf.toStdString();
    komponente<vcl::TImage>("frm1_img2_Vorlage")->OnClick(nullptr);
    EXPECT_EQ(geoeffnet(), "Lang 4711: " + titel + " / " + text + QString::fromUtf8(" ü"));
    EXPECT_EQ(form->frm1_rtfPseudo->Text(), "Lang 4711: " + titel + " / " + text + QString::fromUtf8(" ü"));
    EXPECT_TRUE(svc.messages().isEmpty()) << svc.messages().join("\n").toStdString();
}

// A configured template program opens the filled document; without one the desktop does.
TEST_F(Form1Vorlagen, FilledTemplateOpensInTheTemplateProgram) {
    ordner.write("bin/textprogramm", "#!/bin/sh\n");
    form->zExportVorl = ordner.path() + "bin/textprogramm";
    zeigen(HauptVorlagenRecord("4711", "Drucker"));
    form->frm1_lblAuftragNr->OnClick(form->frm1_lblAuftragNr);
    const auto* start = svc.last("StartProgram");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->caption, form->zExportVorl);
    ASSERT_EQ(start->args.size(), 1);
    EXPECT_TRUE(start->args[0].endsWith("Temp/Export.rtf")) << start->args[0].toStdString();
    EXPECT_EQ(vcl::RtfText(ordner.read("Temp/Export.rtf")), "Kurz 4711: Drucker");
    EXPECT_EQ(svc.count("OpenDocument"), 0);
}

// A right click on an order of the list makes the document of that order.
TEST_F(Form1Vorlagen, RightClickOnTheListMakesTheClickedOrdersDocument) {
    vcl::TStringGrid* liste = form->frm1_grd1_Liste;
    form->show();
    liste->setRowCount(3);
    liste->setCell(0, 1, HauptVorlagenRecord("4711", "Drucker"));
    liste->setCell(0, 2, HauptVorlagenRecord("4712", "Monitor"));
    liste->setCurrent(0, 1);
    form->frm1_btn2_Aktuell->Tag = 0;
    form->frm1_btn2_AktuellClick(nullptr);
    svc.clear();
    const QRect zeile2 = liste->CellRect(0, 2);
    ASSERT_FALSE(zeile2.isEmpty());
    QTest::mouseClick(liste->viewport(), Qt::RightButton, {}, zeile2.center());
    EXPECT_EQ(geoeffnet(), "Lang 4712: Monitor");
    EXPECT_EQ(liste->Row(), 2);
}

// A missing template stops with its message; neither the work area nor the last document change.
TEST_F(Form1Vorlagen, MissingTemplateProducesNothing) {
    zeigen(HauptVorlagenRecord("4711", "Drucker"));
    form->frm1_lblAuftragNr->OnClick(form->frm1_lblAuftragNr);
    ASSERT_EQ(geoeffnet(), "Kurz 4711: Drucker");
    const QByteArray vorher = ordner.read("Temp/Export.rtf");
    QFile::remove(form->zVorlagenPfad + "Vorlage_Auftragsdaten.rtf");
    QFile::remove(form->zVorlagenPfad + "Vorlage_Auftragsdaten_Lang.rtf");

    zeigen(HauptVorlagenRecord("4712", "Monitor"));
    svc.clear();
    komponente<vcl::TImage>("frm1_img2_Vorlage")->OnClick(nullptr);
    EXPECT_EQ(svc.lastMessage(), "Datei nicht gefunden!?\r\r" + form->zVorlagenPfad + "Vorlage_Auftragsdaten.rtf");
    EXPECT_EQ(svc.count("OpenDocument"), 0);
    EXPECT_EQ(ordner.read("Temp/Export.rtf"), vorher);
    EXPECT_EQ(form->frm1_rtfPseudo->Text(), "Kurz 4711: Drucker");
}

// The shown order text is coloured and listed; its RTF document keeps the colours, its HTML page
// carries the links.
TEST_F(Form1Vorlagen, OrderTextLinksDocumentAndPage) {
    form->oLinklist = true;
    form->oLinkBenu = false;  // user stamps are coloured, not listed
    const QString text = QString("Siehe <file=C:\\Plan.pdf>") + QChar(0x90) + QChar(0x8F) +
                         "<Anna - 07.03.2009> <web=javascript:alert(1)>";
    form->AuftragTexteZeigen(HauptVorlagenRecord("4711", "Drucker", text));
    auto* links = komponente<vcl::TListBox>("frm1_lb3_Links");
    ASSERT_NE(links, nullptr);
    EXPECT_TRUE(links->Visible());
    ASSERT_EQ(links->Count(), 2);
    EXPECT_TRUE(links->Item(0).endsWith("***  <file=C:\\Plan.pdf>"));
    EXPECT_TRUE(links->Item(1).endsWith("***  <web=javascript:alert(1)>"));

    komponente<vcl::TImage>("frm1_img3_Vorlage")->OnClick(nullptr);
    const QByteArray rtf = ordner.read("Temp/Export.rtf");
    EXPECT_TRUE(rtf.contains("\\red0\\green128\\blue0")) << "the file link stays green";
    EXPECT_TRUE(rtf.contains("\\red255\\green0\\blue0")) << "the user stamp stays red";
    EXPECT_TRUE(geoeffnet().startsWith("Siehe <file=C:\\Plan.pdf>\n<Anna - 07.03.2009> <web=javascript:alert(1)>"))
        << geoeffnet().toStdString();

    komponente<vcl::TImage>("frm1_img3_HtmlLink")->OnClick(nullptr);
    const auto* r = svc.last("OpenDocument");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->text.endsWith("Temp/Export.html")) << r->text.toStdString();
    const QByteArray seite = ordner.read("Temp/Export.html");
    EXPECT_TRUE(seite.contains("<a href=\"file:///C:\\Plan.pdf\">c:\\plan.pdf</a>")) << seite.toStdString();
    EXPECT_FALSE(seite.contains("href=\"javascript")) << seite.toStdString();
    EXPECT_EQ(form->frm1_tabReiter->ActivePage(), form->frm1_tabText);
}

}  // namespace
