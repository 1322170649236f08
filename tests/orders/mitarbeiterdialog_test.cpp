// The assignment values of the employee dialog.

#include <gtest/gtest.h>

#include "orders/config/mitarbeiterdialog.h"

namespace {

TEST(Zuordnung, NamesAndValue) {
    struct Fall {
        QString wert;
        QStringList namen;
    };
    const Fall faelle[] = {
        {"", {}},
        {"<unbekannt>", {}},
        {"Lange, Michael", {"Lange, Michael"}},
        {"Lange, Michael / Schäfer, Julia", {"Lange, Michael", "Schäfer, Julia"}},
        {" Lange, Michael /  / Vogel, Martin ", {"Lange, Michael", "Vogel, Martin"}},
        // each employee once, whatever the case; any placeholder naming "unbekannt" is nobody
        {"Lange, Michael / lange, michael / [Unbekannt] / Vogel, Martin", {"Lange, Michael", "Vogel, Martin"}},
        // a name is never found inside another one
        {"Langer, Michaela / Lange, Michael", {"Langer, Michaela", "Lange, Michael"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert.toStdString());
        EXPECT_EQ(kortavel::ZuordnungNamen(f.wert), f.namen);
    }
    EXPECT_EQ(kortavel::ZuordnungWert({"Lange, Michael", "Schäfer, Julia"}), "Lange, Michael / Schäfer, Julia");
    EXPECT_EQ(kortavel::ZuordnungNamen(kortavel::ZuordnungWert({"A", "B"})), QStringList({"A", "B"}));
}

}  // namespace
