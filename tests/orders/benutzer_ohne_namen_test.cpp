// A users-file line whose name is blank: it stays in the file and in the loaded
// list, is left off the users page, and no blank name finds it.
#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/anmeldedialog.h"
#include "platform/codec.h"
#include "tests/orders/benutzer_fixture.h"

#include <QDir>
#include <QFile>

namespace {

using namespace kortavel;
using common::BenutzerRecord;

class BenutzerOhneNamen : public tk::test::BenutzerFenster {
protected:
    QByteArray lesen() const {
        QFile f(pfad());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(BenutzerOhneNamen, BlankNamesStayLoadedButOffThePage) {
    const QString admin = BenutzerRecord("Admin", common::PasswortHash("3958"), QString(100, u'1'), "");
    const QString eva = BenutzerRecord("Eva", common::PasswortHash("Eva12345"), "0" + QString(99, u'1'), "");
    const QByteArray leer1 = vcl::toAnsi(common::RecordGespeichert("|  |1234|" + QString(100, u'1') + "|||"));
    const QByteArray leer2 = vcl::toAnsi(common::RecordGespeichert("||x|1|"));
    QDir().mkpath(haupt->zKonfigPfad);
    QFile f(pfad());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(vcl::toAnsi(common::RecordGespeichert(admin)) + "\r\n" + leer1 + "\r\n" +
            vcl::toAnsi(common::RecordGespeichert(eva)) + "\r\n" + leer2 + "\r\n");
    f.close();

    haupt->zBenutzerAktuell = "|Admin|||";
    Form3->frm3_btnK_Benutzer_Aktuell->Tag = 99;
    Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
    EXPECT_EQ(haupt->lzBenutzer.size(), 4);
    QStringList gezeigt;
    for (const QString& r : Form3->frm3_lbK_Benutzer_Liste->Items()) gezeigt << common::BenutzerName(r);
    EXPECT_EQ(gezeigt, (QStringList{"Admin", "Eva"}));
    EXPECT_EQ(common::BenutzerName(haupt->zBenutzerAktuell), "Admin");

    // changing every user's rights and deleting a blank name leave both lines alone
    svc.answer(vcl::idYes);
    Form3->frm3_edK_Benutzer_Name->setText(" ");
    Form3->frm3_imgK_Benutzer_LoeschenClick(nullptr);
    Form3->frm3_lbK_Benutzer_Liste->setItemIndex(1);
    Form3->frm3_chkK_Benutzer_Rechte->setItemIndex(20);
    Form3->frm3_btnK_Benutzer_AktAlleClick(nullptr);
    const QByteArray inhalt = lesen();
    EXPECT_TRUE(inhalt.contains(leer1 + "\r\n")) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(leer2 + "\r\n"));
    QStringList records;
    ASSERT_TRUE(common::BenutzerDatei(pfad()).Lesen(records));
    EXPECT_EQ(records.size(), 4);
    EXPECT_EQ(common::AdministratorAnzahl(records), 1) << "a record without a name is no administrator";

    // saving the list as it is (mode 0) keeps them as well
    Form3->frm3_btnK_Benutzer_Aktuell->Tag = 0;
    Form3->frm3_btnK_Benutzer_AktuellClick(nullptr);
    EXPECT_TRUE(lesen().contains(leer1 + "\r\n"));
}

}  // namespace
