/*
 * Checks or converts one typed key according to a mode number and a character set.
 */
#include "editor/data/sql_korrektur.h"

#include "common/maincontext.h"

namespace pelsamo {

QChar ASCII_Korrektur(int typ, QChar taste, const QString& menge) {
    QString set = menge;
    if (set.isEmpty())
        if (common::MainContext* m = common::Main()) set = m->zSonderAscii;
    // This comes before the switch, so modes 10 and 11 also change case only when some set is
    // present.
    if (set.isEmpty()) return taste;
    switch (typ) {
        case 0: return set.contains(taste) ? QChar() : taste;
        case 1: return set.contains(taste) ? taste : QChar();
        case 10: return taste.toLower();
        case 11: return taste.toUpper();
        default: return taste;
    }
}

}  // namespace pelsamo
