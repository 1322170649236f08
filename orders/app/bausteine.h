#pragma once
// Creating a component of the order program's windows under its object name,
// the name the handlers and the tests find it by.

#include <QString>
#include <QWidget>

#include <utility>

namespace kortavel {

template <class T, class... Args>
T* Neu(QWidget* parent, const QString& name, Args&&... args) {
    auto* c = new T(parent, std::forward<Args>(args)...);
    c->setObjectName(name);
    return c;
}

}  // namespace kortavel
