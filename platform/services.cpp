#include "platform/services.h"

#include "platform/qt_services.h"

namespace vcl {

namespace {
Services* installed = nullptr;
}

Services& services() {
    static QtServices real;
    return installed ? *installed : real;
}

void setServices(Services* s) { installed = s; }

}  // namespace vcl
