// The rights check of both programs: administrator, position per program,
// the current user's rights and the refusal message.
#include "common/sicherheit.h"

#include "common/maincontext.h"
#include "tests/support/test_fixture.h"

namespace {

using common::Sicherheit;
using common::SicherheitEditor;

const QString kMeldung = QStringLiteral(
    "Ihre Benutzerrechte sind nicht ausreichend für diese Funktion.\r\r"
    "Diese werden im Menü Eigenschaften -> Benutzerverwaltung eingestellt.\r\r"
    "Geprüftes Benutzerrecht: ");

// n characters of '0' with '1' at the given positions (counted from 1).
QString Rechte(int laenge, std::initializer_list<int> gesetzt) {
    QString r(laenge, u'0');
    for (int p : gesetzt) r[p - 1] = u'1';
    return r;
}

class SicherheitTest : public tk::test::ServicesFixture {
protected:
    void TearDown() override {
        common::setRechteListe(nullptr);
        common::setMain(nullptr);
        ServicesFixture::TearDown();
    }
};

TEST_F(SicherheitTest, DecidesByAdministratorAndPositionPerProgram) {
    struct Fall {
        QString rechte;
        int recht;
        bool auftrag, editor;
    } faelle[] = {
        {Rechte(100, {1}), 1, true, true},     // administrator: everything
        {Rechte(100, {1}), 99, true, true},
        {"1", 50, true, true},                 // nothing beyond the first character is looked at
        {Rechte(100, {2}), 2, true, false},    // order program: right n at n
        {Rechte(100, {2}), 1, false, true},    // editor: right n at n + 1
        {Rechte(100, {2}), 3, false, false},
        {Rechte(100, {14}), 13, false, true},
        {Rechte(100, {13}), 13, true, false},
        {Rechte(10, {10}), 10, true, false},
        {Rechte(10, {10}), 11, false, false},  // beyond the end refuses
        {"0005", 4, true, false},              // any digit but '0' grants
        {"00x-", 3, false, false},             // other characters refuse
        {"0000", 0, false, false},
        {"0000", -1, false, false},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Sicherheit(0, f.recht, f.rechte), f.auftrag) << f.rechte.toStdString() << " " << f.recht;
        EXPECT_EQ(SicherheitEditor(0, f.recht, f.rechte), f.editor) << f.rechte.toStdString() << " " << f.recht;
    }
    EXPECT_TRUE(svc.messages().isEmpty());  // mode 0 stays silent
}

TEST_F(SicherheitTest, EmptyArgumentTakesTheCurrentUsersRights) {
    // no main window, or a user record without rights: everything refused
    EXPECT_FALSE(Sicherheit(0, 1));
    common::MainContext haupt(7);
    common::setMain(&haupt);
    haupt.zBenutzerAktuell = "|anna|geheim|";
    EXPECT_FALSE(Sicherheit(0, 1));
    EXPECT_FALSE(SicherheitEditor(0, 0));

    haupt.zBenutzerAktuell = "|anna|geheim| " + Rechte(100, {21}) + " |x|";  // read trimmed
    EXPECT_TRUE(Sicherheit(0, 21));
    EXPECT_FALSE(Sicherheit(0, 20));
    EXPECT_TRUE(SicherheitEditor(0, 20));
    haupt.zBenutzerAktuell = "|chef|pw|1|";
    EXPECT_TRUE(Sicherheit(0, 77));
    // an explicit rights string wins over the user's
    EXPECT_FALSE(Sicherheit(0, 77, "0"));
}

TEST_F(SicherheitTest, RefusalInModeOneNamesTheRightFromEachProgramsList) {
    // without a list the right is "unknown"
    EXPECT_FALSE(Sicherheit(1, 21, Rechte(100, {})));
    ASSERT_EQ(svc.count("MessageBox"), 1);
    EXPECT_EQ(svc.lastMessage(), kMeldung + "<21 unbekannt?>");
    EXPECT_EQ(svc.last("MessageBox")->caption, "Information");
    EXPECT_EQ(svc.last("MessageBox")->flags, vcl::mbOK | vcl::mbIconInformation);

    QStringList auftragListe;
    for (int n = 1; n <= 99; ++n) auftragListe << QStringLiteral("A %1  Recht").arg(n, 2, 10, QChar(u'0'));
    auftragListe[20] = "A 21  Auftrag ändern";
    common::setRechteListe([&] { return auftragListe; });
    EXPECT_FALSE(Sicherheit(1, 21, Rechte(100, {})));
    EXPECT_EQ(svc.lastMessage(), kMeldung + "A 21  Auftrag ändern");

    QStringList editorListe;
    for (int n = 0; n <= 60; ++n) editorListe << QStringLiteral("%1  Recht").arg(n, 2, 10, QChar(u'0'));
    editorListe[13] = "13  Tabelle leeren";
    common::setRechteListe([&] { return editorListe; });
    EXPECT_FALSE(SicherheitEditor(1, 13, Rechte(100, {13})));
    EXPECT_EQ(svc.lastMessage(), kMeldung + "13  Tabelle leeren");
    // a number the list does not hold is still a plain refusal
    EXPECT_FALSE(SicherheitEditor(1, 61, Rechte(100, {})));
    EXPECT_EQ(svc.lastMessage(), kMeldung + "<61 unbekannt?>");
    EXPECT_EQ(svc.count("MessageBox"), 4);
}

}  // namespace
