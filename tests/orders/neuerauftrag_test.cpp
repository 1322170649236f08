// The new-order command: the record it builds from the workstation's defaults,
// a template and the info text file, and pressing it again while one is open.
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "common/pipefeld.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/mitarbeiterdialog.h"
#include "tests/orders/auftragsfenster.h"
#include "orders/orders/auftragsrecord.h"
#include "orders/orders/mitarbeiterlisten.h"
#include "orders/orders/statustexte.h"
#include "orders/orders/mitarbeitertabelle.h"
#include "tests/support/test_fixture.h"

namespace {

using namespace kortavel;
using tk::test::ServicesFixture;
using tk::test::TempFolder;

class NeuerAuftrag : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        form = tk::test::Auftragsfenster();
        form->frm1_stbStatus->Panels(5).setText("1");
        form->zBenutzerAktuell = "|Anna|x|1|";
        form->frm1_lblPCName->setCaption("pc-a");
        form->zBerichtePfad = programm.path();
        form->zKonfigPfad = programm.path();
        form->oNrPool = false;
        form->oNrLang = false;
        // no database here: edit mode skips the edit lock, as in laptop mode without protection
        form->oLaptopMode = form->oNoSchutz = true;
        setMitarbeiterListe([] {
            QStringList l;
            for (const char* name : {"Bernd", "Anna"}) l << QString("|G,H|%1||").arg(name);
            return l;
        });
        svc.clear();
    }
    void TearDown() override {
        MitarbeiterQuellenInstallieren();  // back to the program\'s own sources
        form.reset();
        ServicesFixture::TearDown();
    }
    QString neu(int tag = 0) {
        if (auto* m = form->findComponent<vcl::TMenuItem>("frm1_MenuAuftrag_Neu")) m->Tag = tag;
        form->frm1_MenuAuftrag_NeuClick(nullptr);
        return form->frm1_grd2_Auftrag->Cells(1, 0);
    }
    // What the journal page and the report files of the program folder hold.
    QString journalUndBerichte() const {
        QString alles = form->frm1_rtf9_Journal->Text();
        for (QDirIterator it(programm.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            QFile datei(it.next());
            if (datei.open(QIODevice::ReadOnly)) alles += QString::fromLatin1(datei.readAll());
        }
        return alles;
    }
    TempFolder programm{true};
    std::unique_ptr<TForm1> form;
};

TEST_F(NeuerAuftrag, RecordFromDefaults) {
    const QString kAngelegt = "<Anna - 07.03.2009, 14:05:09  (Sa)>\nAuftrag neu angelegt.\n";
    const struct {
        QString vorgabe;
        bool neuInfo;
        // status, prio, assigned, acceptor, subject, report kind, escalation, text
        QStringList erwartet;
        // the editors: the order's own text, else the opening line
        QString editor;
    } faelle[] = {
        {"|<unbekannt>|<unbekannt>|100%|Telefonanruf||||||||||", false,
         {"Offen", "100%", "<unbekannt>", "<unbekannt>", "", "Telefonanruf", "[Status und Priorität beachten]", ""},
         kAngelegt},
        {"|Anna||||||Esk|Drucker|", false,
         {"Offen", "100%", "<unbekannt>", "Anna", "Drucker", "", "Esk", ""},
         kAngelegt},
        // a group entry becomes its members; a name already there is not repeated
        {"|Anna|Anna / Gruppe:G|50%|Mail|", true,
         {"Offen", "50%", "Anna / Bernd", "Anna", "", "Mail", "[Status und Priorität beachten]",
          "<Anna - 07.03.2009, 14:05:09  (Sa)>\rAuftrag neu eröffnet.\r\r"},
         "<Anna - 07.03.2009, 14:05:09  (Sa)>\nAuftrag neu eröffnet.\n\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorgabe.toStdString());
        form->zVorgabe = f.vorgabe;
        form->oNeuInfo = f.neuInfo;
        const QString r = neu();
        EXPECT_EQ(QStringList({common::FeldRoh(r, feld::Status), common::FeldRoh(r, feld::Prio),
                               common::FeldRoh(r, feld::Zugeordnet), common::FeldRoh(r, feld::Annahme),
                               common::FeldRoh(r, feld::Betrifft), common::FeldRoh(r, feld::Meldungsart),
                               common::FeldRoh(r, feld::Eskalation), common::FeldRoh(r, feld::Auftragstext)}),
                  f.erwartet);
        EXPECT_EQ(common::FeldRoh(r, feld::Auftragnummer), "090307140509");
        EXPECT_EQ(common::FeldRoh(r, feld::DatumZeit), "07.03.2009, 14:05:09  (Sa)");
        EXPECT_EQ(common::FeldRoh(r, feld::Absender), "pc-a  <Anna>");
        EXPECT_EQ(common::FeldRoh(r, feld::DateErzeugt), "07.03.2009");
        EXPECT_EQ(common::FeldRoh(r, feld::Zeitaufwand), "0T 00:00");
        EXPECT_TRUE(r.endsWith("|||||"));
        EXPECT_EQ(form->frm1_grdAuftrag->Cells(1, 0), r);
        EXPECT_EQ(form->frm1_lbl2_AuftragAkt->Caption(), r);
        EXPECT_EQ(form->frm1_rtf2_Auftrag->Text(), f.editor);
        EXPECT_EQ(form->frm1_rtf3_Auftrag->Text(), f.editor);
        EXPECT_EQ(form->frm1_symNeu->Tag, 1);
        form->frm1_symNeu->Tag = 0;
    }
    EXPECT_EQ(svc.count("MessageBox"), 0) << svc.lastMessage().toStdString();
}

TEST_F(NeuerAuftrag, TemplateAndInfoText) {
    form->zVorgabe = "|Anna|Bernd|100%|Telefon||||Betreff aus Vorgabe|";
    programm.write("Auftrag_Neu_Vorgabe.txt", "  erste Zeile 'x' \n zweite|Zeile\\r \n");
    QStringList v(36);
    v[feld::Status] = "";
    v[feld::Prio] = "10%";
    v[feld::Auftrag] = "Vorlage";
    v[feld::Betrifft] = "";
    v[feld::Auftragstext] = "Text der Vorlage";
    v[feld::Annahme] = "Zoe";
    form->AuftragBefehleAnlegen();
    form->frm1_edAuftrag->setText(v.join('|') + '|');
    const QString r = neu(1);
    EXPECT_EQ(common::FeldRoh(r, feld::Status), "Offen");  // empty in the template: the new value stays
    EXPECT_EQ(common::FeldRoh(r, feld::Prio), "10%");
    EXPECT_EQ(common::FeldRoh(r, feld::Auftrag), "Vorlage");
    EXPECT_EQ(common::FeldRoh(r, feld::Betrifft), "");     // taken from the template also when empty
    EXPECT_EQ(common::FeldRoh(r, feld::Annahme), "Anna");  // never from the template
    // as written: apostrophes and the text "\r" stay; only "|" is kept as byte 166
    EXPECT_EQ(common::FeldRoh(r, feld::Auftragstext),
              QString("  erste Zeile 'x' \r zweite") + QChar(0xA6) + "Zeile\\r \r\n\r\n\r\n");
}

TEST_F(NeuerAuftrag, NoEditLockLeavesNoNewOrderOpen) {
    form->oLaptopMode = form->oNoSchutz = false;
    form->zVorgabe = "|Anna|Bernd|";
    neu();
    neu();
    // a new order takes no lock: the box says what failed
    EXPECT_TRUE(svc.lastMessage().startsWith("Die Auftragsnummer (090307140509) des neuen Auftrags konnte nicht geprüft "
                                             "werden:\rob ein anderer Auftrag sie schon hat, ist nicht bekannt.\r"
                                             "Der neue Auftrag wird daher nicht begonnen.\r\r"))
        << svc.lastMessage().toStdString();
    EXPECT_FALSE(svc.lastMessage().contains("Schreibschutz")) << svc.lastMessage().toStdString();
    EXPECT_EQ(form->frm1_symNeu->Tag, 0);
    EXPECT_FALSE(form->oErstEintrag);
    EXPECT_FALSE(form->frm1_lblEintragen->Visible());
    // nothing was begun: neither the journal nor the report says so
    EXPECT_FALSE(journalUndBerichte().contains("Auftrag Neu")) << journalUndBerichte().toStdString();
}

TEST_F(NeuerAuftrag, PressedAgainWhileOpenAbandonsIt) {
    form->zVorgabe = "|Anna|Bernd|";
    neu();
    ASSERT_EQ(form->frm1_symNeu->Tag, 1);
    EXPECT_EQ(form->frm1_rtf9_Journal->Text().count("Auftrag Neu -> Beginn"), 1);
    svc.setNow(svc.defaultNow().addSecs(5));
    const QString r = neu();
    EXPECT_EQ(form->frm1_symNeu->Tag, 0);
    EXPECT_NE(common::FeldRoh(r, feld::Auftragnummer), "090307140514");
    EXPECT_TRUE(form->lzUndo.isEmpty());
}

// With "Neuaufträge mit Zuordnung beginnen" a new order begins in the employee
// dialog. Leaving it with Esc or its Beenden button gives the new order up, as Esc
// on an order nothing was typed into; OK keeps it open with the choice.
TEST_F(NeuerAuftrag, LeavingTheEmployeeDialogItBeginsWithGivesItUp) {
    Form10 = new TForm10(form.get());
    form->zVorgabe = "|Anna||";
    form->oAutoNeuZ = true;
    enum Weg { Esc, Beenden, OK };
    const struct {
        const char* name;
        Weg weg;
        bool offen;  // the new order stays open
    } faelle[] = {{"Esc", Esc, false}, {"Beenden", Beenden, false}, {"OK", OK, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        svc.clear();
        int gezeigt = 0;
        svc.onShowModal = [&](QWidget* dialog) {
            ++gezeigt;
            EXPECT_EQ(dialog, Form10);
            switch (fall.weg) {
                case Esc: QTest::keyClick(Form10, Qt::Key_Escape); break;
                case Beenden: Form10->frm10_btnAbbrechen->click(); break;
                case OK:
                    svc.answer(vcl::idYes);  // no employee chosen: "[unbekannt]" after all
                    Form10->frm10_btnOK->click();
                    break;
            }
            return vcl::idCancel;
        };
        neu();
        svc.onShowModal = nullptr;
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(form->frm1_symNeu->Tag == 1, fall.offen);
        EXPECT_EQ(form->frm1_lblEintragen->Visible(), fall.offen);
        EXPECT_EQ(form->oErstEintrag, fall.offen);
        if (fall.offen) {
            EXPECT_EQ(common::FeldRoh(form->frm1_lbl2_AuftragAkt->Caption(), feld::Zugeordnet), "<unbekannt>");
            form->frm1_lblAbbruch->Tag = 2;
            form->frm1_lblAbbruchClick(form->frm1_lblAbbruch);
        } else {
            EXPECT_TRUE(form->frm1_lbl2_AuftragAkt->Caption().isEmpty());
            // nothing was entered: no question whether to throw entries away
            EXPECT_FALSE(svc.messages().join("\n").contains("noch nicht eingetragen")) << svc.lastMessage().toStdString();
        }
        EXPECT_EQ(form->frm1_symNeu->Tag, 0);
    }
    delete Form10;
    Form10 = nullptr;
}

}  // namespace
