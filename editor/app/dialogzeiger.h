#pragma once
// Each of the editor's dialogs keeps its global pointer while it exists.

#include <QLatin1String>
#include <QObject>

namespace pelsamo {

template <class T>
void Anmelden(T* form, T*& global, const char* name) {
    form->setObjectName(QLatin1String(name));
    global = form;
    QObject::connect(form, &QObject::destroyed, [&global, form] {
        if (global == form) global = nullptr;
    });
}

}  // namespace pelsamo
