#pragma once
// A database editor main window in a temporary program folder, shown headless
// with scripted services.

#include "editor/app/hauptfenster.h"
#include "tests/support/test_database.h"
#include "tests/support/test_fixture.h"

#include "platform/inifile.h"

#include <QTest>

#include <functional>
#include <memory>

namespace tk::test {

// The main window started with "-db" and shown (connect timer off), holding the
// access data of `bank` and backtick quoting; not connected yet.
inline std::unique_ptr<pelsamo::TForm1> EditorMitZugang(const TestDatabase& bank) {
    auto form = std::make_unique<pelsamo::TForm1>();
    form->zCmdLineRoh = "/opt/velmora/velmora_pelsamo -db";
    form->FormShow(nullptr);
    form->frm1_tmrConnect->setEnabled(false);
    form->zDatabase = bank.hostName();
    form->zBankname = bank.name();
    form->zBenutzer = bank.user();
    form->zPasswort = bank.password();
    form->zHochkomma = "`";
    return form;
}

class EditorFixture : public ServicesFixture {
protected:
    TempFolder folder{true};
    std::unique_ptr<pelsamo::TForm1> form;

    QString ini() const { return folder.kunde() + "kunde_pelsamo.ini"; }

    // Creates and shows the main window (which runs FormShow) with a command line.
    pelsamo::TForm1& starten(const QString& cmdLine = "/opt/velmora/velmora_pelsamo") {
        form = std::make_unique<pelsamo::TForm1>();
        form->zCmdLineRoh = cmdLine;
        form->show();
        return *form;
    }
    // Connects the shown window to the test database through its connect button,
    // without loading a database list; true when the connection stands.
    bool testbankVerbinden(const TestDatabase& bank) {
        form->zDatabase = bank.hostName();
        form->zBankname = bank.name();
        form->zBenutzer = bank.user();
        form->zPasswort = bank.password();
        form->oDBLaden = false;
        form->ZugangsdatenAnzeigen();
        form->frm1_btn2_dbConnectClick(nullptr);
        return form->lzBank->Connected();
    }
    // Starts without the login, connect timer off, connected to `bank` with an
    // administrator as the current user; false when the connection fails.
    // `vorher` runs on the shown window before it connects (to create the
    // dialogs the program owns, as its start does).
    bool alsAdminVerbinden(const TestDatabase& bank, const std::function<void(pelsamo::TForm1&)>& vorher = {}) {
        vcl::TIniFile ini(this->ini());
        ini.WriteBool("Sicherheit", "Passwort", false);
        ini.UpdateFile();
        starten().frm1_tmrConnect->setEnabled(false);
        if (vorher) vorher(*form);
        if (!testbankVerbinden(bank)) return false;
        form->zBenutzerAktuell = "|Admin||1" + QString(70, u'0') + "|";
        return true;
    }
    // `datei` into the new table `tabelle` through the import page, as the user
    // runs it: a title line, no error file. The run's closing box stays in svc.
    void dateiImportieren(const QString& datei, const QString& tabelle) {
        pelsamo::TForm1& f = *form;
        f.frm1_cb4_Software->setItemIndex(f.frm1_cb4_Software->IndexOf("[einzelne Datei]"));
        f.frm1_cb4_SoftwareChange(f.frm1_cb4_Software);
        f.frm1_ed4_DateiOrdner->setText(datei);
        QTest::keyClick(f.frm1_ed4_DateiOrdner, Qt::Key_Return);
        f.frm1_ed4_1_Tabelle->setText(tabelle);
        f.frm1_chk4_1_Titel->setChecked(true);
        f.frm1_chk4_1_Error->setChecked(false);
        f.frm1_btn4_1_OK->OnClick(f.frm1_btn4_1_OK);
        svc.clear();
        f.frm1_btn4_ImportierenClick(f.frm1_btn4_Importieren);
    }
    // Closes the window (FormClose writes the settings) and frees it.
    void schliessen() {
        form->close();
        form.reset();
    }
    void TearDown() override {
        form.reset();
        ServicesFixture::TearDown();
    }
};

// An editor fixture whose suite works in a test database of its own, named by
// the suite's `kDatenbank`; the database is made once for the suite and dropped after it.
template <class Suite>
class EditorDbFixture : public EditorFixture {
protected:
    static void SetUpTestSuite() { db = new TestDatabase(QString::fromUtf8(Suite::kDatenbank)); }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    static inline TestDatabase* db = nullptr;
};

}  // namespace tk::test
