#pragma once
// The options lists beside the editor's grids and logs: a header item, then one
// ticked item per on/off option.

#include <initializer_list>

namespace vcl {
class TCheckListBox;
}

namespace pelsamo {

// Item k (from 1) stands for the k-th flag. Tag 99 (taken) fills the ticks from the
// flags and answers true; otherwise the ticks become the flags and it answers false.
bool OptionenAbgleichen(vcl::TCheckListBox* liste, std::initializer_list<bool*> flags);

}  // namespace pelsamo
