#pragma once

#include <optional>
#include <vector>

#include "link/vrn_rec_doc.h"

namespace vadoreru {

// The receiver document's answer to a menu item's update query.
struct GateAnswer {
    bool enabled = true;
    std::optional<bool> checked;  // set only for items that show a mark (the mode items)
};

// Whether a receiver-menu command is enabled for the connected receiver, from the family, the
// firmware version and what the receiver reported. Commands without a gate are always enabled.
// wholePopup: the item stands for a whole popup menu (only presence counts for VBS then); a popup
// carries no mark, so `checked` stays unset.
GateAnswer QueryFeatureGate(int commandId, const CVrnRecDoc& doc, bool wholePopup = false);

// The commands that have a gate, in the order of the gate table.
std::vector<int> GatedCommandIds();

}  // namespace vadoreru
