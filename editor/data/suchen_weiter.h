#pragma once
// Find next in a control of the database editor: the shared search of
// common/suchencontrol.h with the editor's column exclusion list.

#include "common/suchencontrol.h"

namespace pelsamo {

inline constexpr int kSucheGitter = common::kSucheGitter;
inline constexpr int kSucheMemo = common::kSucheMemo;
inline constexpr int kSucheRichEdit = common::kSucheRichEdit;
inline constexpr int kSucheListe = common::kSucheListe;

// `spalten` is a pipe record of field numbers left out of the comparison; the
// rest as common::SuchenControl.
QString SuchenControl(int art, int versteckte, const QString& suchText, const QString& spalten, QObject* control,
                      vcl::TButton* button, bool grossKlein);

}  // namespace pelsamo
