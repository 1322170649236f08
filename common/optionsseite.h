#pragma once
// The options page of both configuration dialogs: the option tree built from
// the option file, the option a tree item stands for, the input read back by
// the option's kind, and opening the tree at one group.

#include "common/optionsliste.h"
#include "platform/components.h"
#include "platform/components_treeview.h"

#include <exception>
#include <functional>

namespace common {

// Fills `baum` with a heading per group and an item "007  Caption" per option.
// `ueberschrift`, when given, styles each heading as it is added.
void OptionsBaumFuellen(vcl::TTreeView* baum, const OptionsListe& liste,
                        const std::function<void(vcl::TTreeNode*)>& ueberschrift = {});

// The option tree item `knoten` stands for: its number and its line in `liste`.
// 0 and -1 for no item, a heading, or a number the list lacks.
int GewaehlteOption(const vcl::TTreeNode* knoten, const OptionsListe& liste, int& index);

// Number and type of an option line (fields 1 and 3, quotes removed); false when
// it holds no number above 0.
bool OptionsKopf(const QString& zeile, int& nummer, int& typ);

// The input for an option of kind `art`: the edit's text, the check box as "-1"/"0",
// or the combo box's text; empty for kinds without input.
QString OptionsEingabe(OptionsArt art, const vcl::TEdit* ed, const vcl::TCheckBox* chk, const vcl::TComboBox* cb);

// The configuration dialog's box for a failed handler: the reason under "TForm3::handler()".
void OptionsFehler(const char* handler, const std::exception& e);

// Collapses the tree and opens heading number `gruppe` (from 0), its first option
// selected. False when there is no such heading (nothing is selected then).
bool OptionsGruppeZeigen(vcl::TTreeView* baum, int gruppe);

}  // namespace common
