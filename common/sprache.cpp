#include "common/sprache.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace common {

bool DeutscheQtTexteLaden() {
    // one translator for the whole run; a second call keeps the first
    static QTranslator* uebersetzer = nullptr;
    if (uebersetzer) return true;
    // what Qt writes by the locale (the file dialog's types, sizes, dates; month names)
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* neu = new QTranslator(QCoreApplication::instance());
    if (!neu->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete neu;
        return false;
    }
    QCoreApplication::installTranslator(neu);
    uebersetzer = neu;
    return true;
}

}  // namespace common
