#pragma once
// Login and password dialog.

#include <QString>

#include "platform/forms.h"

namespace pelsamo {

class TForm4 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner = nullptr);
};
extern TForm4* Form4;

}  // namespace pelsamo
