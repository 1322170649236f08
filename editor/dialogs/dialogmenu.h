#pragma once
// The main menu of the record and field dialogs: a menu bar on top of the
// dialog, drawn by the main window's menu painter with the pictures of its
// symbol list. Top items carry Tag 9999, the hidden filler "Pseudo" Tag 9998.

#include "platform/components.h"

#include <initializer_list>

class QMenuBar;

namespace pelsamo {

struct DialogMenuPunkt {
    vcl::TMenuItem** ziel;  // nullptr: a separator
    const char* name;
    const char* caption;    // UTF-8
    const char* taste;      // shortcut, "" none
    int bild;               // picture of the main window's symbol list, -1 none
    vcl::Handler klick;
};

// The menu bar of `dialog`, named `name`.
QMenuBar* DialogMenuLeiste(QWidget* dialog, const char* name);
// A top item with its items.
vcl::TMenuItem* DialogMenu(QMenuBar* leiste, QWidget* dialog, const char* name, const char* caption,
                           std::initializer_list<DialogMenuPunkt> punkte);
// The filler item and the painter; call once all menus are made. The dialog's
// components then move down below the bar, except `unten` (the status bar),
// which keeps to the bottom edge.
void DialogMenuAbschliessen(QMenuBar* leiste, QWidget* dialog, const char* pseudoName, QWidget* unten = nullptr);
// Disables or enables top items together with their items, so that their keys rest too.
void MenusSchalten(std::initializer_list<vcl::TMenuItem*> menus, bool an);

// Windows tools the menus name have no counterpart here: say so instead of doing nothing.
void KeinProgramm(const QString& programm);

}  // namespace pelsamo
