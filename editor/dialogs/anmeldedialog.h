/*
 * Declares the editor's form of the shared login dialog, whose overrides supply what
 * common::AnmeldeDialog needs from this program, and the global pointer Form4 through which it is
 * reached.
 */
#pragma once
// Login and password dialog of the editor.

#include "common/anmeldung.h"

namespace pelsamo {

class TForm4 : public common::AnmeldeDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner = nullptr);

protected:
    common::MainContext* Haupt() const override;
    QString BenutzerDateiPfad() const override;
    bool PasswortRecht() override;
    void BenutzerAnzeigen(const QString& name, int id) override;
    void ClientDateiSchreiben() override;
    void DebugUmschalten() override;
    vcl::TMenuItem* BeendenMenue() const override;
    QString Stempel() const override;
};
extern TForm4* Form4;

}  // namespace pelsamo
