#pragma once
// The log-in and change-password dialog.

#include "platform/forms.h"

namespace kortavel {

class TForm4 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner = nullptr);
};
extern TForm4* Form4;

}  // namespace kortavel
