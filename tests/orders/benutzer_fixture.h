#pragma once
// The order window with its configuration and log-in dialogs over a temporary
// program folder: the set-up the user, log-in and configuration tests share.
#include "common/benutzerliste.h"
#include "orders/app/hauptfenster.h"
#include "orders/config/konfigdialog.h"
#include "orders/config/anmeldedialog.h"
#include "tests/support/test_fixture.h"

#include <memory>

namespace tk::test {

class BenutzerFenster : public ServicesFixture {
protected:
    TempFolder programm{true};
    std::unique_ptr<kortavel::TForm1> haupt;

    void SetUp() override {
        ServicesFixture::SetUp();
        haupt = std::make_unique<kortavel::TForm1>();
        haupt->OrdnerAbleiten(programm.path());
        kortavel::Form3 = new kortavel::TForm3(haupt.get());
        kortavel::Form4 = new kortavel::TForm4(haupt.get());
    }
    void TearDown() override {
        haupt.reset();
        kortavel::Form3 = nullptr;
        kortavel::Form4 = nullptr;
        ServicesFixture::TearDown();
    }

    QString pfad() const { return haupt->zKonfigPfad + "benutzer.ini"; }
    void dateiMit(const QStringList& records) { ASSERT_TRUE(common::BenutzerDatei(pfad()).Schreiben(records)); }
};

}  // namespace tk::test
