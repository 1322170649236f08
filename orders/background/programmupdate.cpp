#include "orders/background/programmupdate.h"

#include <QDir>

#include "orders/app/form1.h"

namespace kortavel {

bool ProgrammUpdate(int typ) {
    if (!Form1) return false;
    if (typ == 1) {
        // nothing waits in an empty or missing update folder
        const QDir ordner(Form1->zUpdatePfad);
        if (!ordner.exists() || ordner.isEmpty(QDir::Files | QDir::NoDotAndDotDot)) return false;
        // installing is left to the updater; the files stay where they are
        return false;
    }
    // no update server is configured: no newer versions are offered
    return false;
}

}  // namespace kortavel
