/*
 * Declares the order program's version of the shared log-in dialog. The base class calls the
 * protected overrides for the program's main window, user file, rights check and time stamp, and
 * to report a log-in.
 */
#pragma once
// The log-in and change-password dialog of the order program.

#include "common/anmeldung.h"

namespace kortavel {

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

}  // namespace kortavel
