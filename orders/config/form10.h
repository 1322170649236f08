#pragma once
// The employee dialog. For now it offers the order's employee assignment: the
// employees of table `mitarbeiter` to tick for "Zugeordnet" (several, joined by
// " / ") or one for "Annahme durch" of a new order. Administration, statistics and
// user folders come with the full dialog.

#include <QString>
#include <QStringList>

#include "platform/components.h"
#include "platform/forms.h"

namespace kortavel {

// The names of an assignment value: "A / B" gives A and B (blanks trimmed, empties dropped).
QStringList ZuordnungNamen(const QString& wert);
// The value the dialog writes for the ticked names.
QString ZuordnungWert(const QStringList& namen);

class TForm10 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm10(QWidget* owner = nullptr);

    vcl::TLabel* frm10_lblHinweis;
    vcl::TCheckListBox* frm10_clbMitarbeiter;
    vcl::TButton* frm10_btnOK;
    vcl::TButton* frm10_btnAbbruch;

    void FormShow(QObject* Sender) override;
    void frm10_btnOKClick(QObject* Sender);
    void frm10_clbMitarbeiterClickCheck(QObject* Sender);

private:
    int iFeld = 0;  // order field being assigned: 6 assignment, 7 acceptor
};
extern TForm10* Form10;

}  // namespace kortavel
