#pragma once

#include "dialogs/rec_base_view.h"

namespace vadoreru {

// The family a channel dialog works for: the connected receiver's, or, in a macro view, the one
// the macro is recorded for.
inline int ChannelFamily(CVrnRecBaseView& view) {
    return view.IsMacroView() ? view.MacroFamily() : view.FamilyCode();
}

inline bool IsOstrelFamily(int familyCode) {
    return familyCode == family::kOstrelMkIV || familyCode == family::kOstrelMkV;
}

}  // namespace vadoreru
