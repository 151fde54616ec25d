#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/dialog_model.h"

namespace vadoreru {

// One control of a dialog as a user sees it: its number, what kind it is, the text beside it,
// and its state.
struct ControlView {
    int id = 0;
    std::string kind;   // "edit", "check", "radio", "button", "list", …
    std::string label;  // the label before it in its row, or its own text; no mnemonic marks
    std::string text;
    bool checked = false;
    int selection = -1;
    bool enabled = true;
    std::vector<std::string> entries;  // the entries of a combo or list box
    bool hasEntries = false;
    bool multiSelect = false;   // a list box that takes several selections
    std::vector<int> selected;  // its selected entries
};

// The visible, numbered controls of a dialog in template order.
std::vector<ControlView> ViewControls(const DialogModel& dialog);

nlohmann::ordered_json ControlsJson(const std::vector<ControlView>& controls);

// One line per control: number, kind, label and state, escaped for a terminal.
std::string ControlsText(const std::vector<ControlView>& controls);

}  // namespace vadoreru
