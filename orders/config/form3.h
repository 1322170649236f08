#pragma once
// The configuration dialog: options, users, addresses, column layouts and sites.

#include "platform/forms.h"

namespace kortavel {

class TForm3 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);
};
extern TForm3* Form3;

}  // namespace kortavel
