#pragma once
// Configuration dialog.

#include <QString>

#include "platform/forms.h"

namespace pelsamo {

class TForm3 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);
    // Path of the option list file; set by the main window when it is first shown.
    QString zOptionenDatei;
};
extern TForm3* Form3;

}  // namespace pelsamo
