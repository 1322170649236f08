/*
 * Declares a form that adds nothing but a constructor, and its global pointer.
 */
#pragma once
// Query builder.

#include <QString>

#include "platform/forms.h"

namespace pelsamo {

class TForm7 : public vcl::TForm {
    Q_OBJECT
public:
    explicit TForm7(QWidget* owner = nullptr);
};
extern TForm7* Form7;

}  // namespace pelsamo
