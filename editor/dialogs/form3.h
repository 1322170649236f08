#pragma once
// Configuration dialog.

#include <QString>

#include "common/benutzerseite.h"
#include "platform/forms.h"

namespace pelsamo {

// The users file of the editor in `konfigPfad`: "benutzer_db.ini" when it exists, else "benutzer.ini".
QString BenutzerDateiDesEditors(const QString& konfigPfad);

class TForm3 : public common::BenutzerSeite {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);
    // Path of the option list file; set by the main window when it is first shown.
    QString zOptionenDatei;

    // ==== Users page (login) ====
    // The components and handlers of the users page come from common::BenutzerSeite.
    // The 61 items of the rights list, "00  Administrator (ersetzt alle Rechte)" to "60".
    static QStringList RechteListe();
    QString BenutzerDateiPfad() const override;

protected:
    common::MainContext* Haupt() const override;
    void StandardPasswoerter(QString& admin, QString& kunde) const override;
    void BenutzerWechsel() override;
    void BenutzerAnzeigen() override;
    QString Stempel() const override;
    common::EintragAussehen BenutzerAussehen(int index, const QString& record, bool aktiv,
                                             bool ausgewaehlt) const override;
};
extern TForm3* Form3;

}  // namespace pelsamo
