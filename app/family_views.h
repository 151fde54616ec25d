#pragma once

#include <string_view>

#include "engine/family_table.h"

namespace vadoreru {

// What the desktop program shows for one receiver family, beside its row of the engine's family
// table: the status window's menu and the panels that stay.
struct FamilyView {
    const FamilyRow& family;
    int menu;
    // Software below olderBelow has the older menu (0: every version has the same menu).
    int olderMenu = 0;
    std::string_view olderBelow = {};
    bool keepsGpsDataPanel = false;
    bool keepsDiagnosticPanel = false;
    bool keepsDebugMessagesPanel = false;
};

// The view of a family mask; nullptr for none.
const FamilyView* FindFamilyView(int mask);

// The status window's menu for a receiver of the family with that software version.
int FamilyMenu(int familyCode, std::string_view softwareVersion);

// The receiver families the "Receiver Type" bar offers, in list order, with their family values
// (a MkIII is probed as a MkIV).
struct FamilyChoice {
    const char* text;
    int family;
};
inline constexpr FamilyChoice kFamilyChoices[] = {
    {"Vorrin Family", family::kVorrin},    {"Zemba Family", family::kZemba},
    {"Ostrel MkIII", family::kOstrelMkIV}, {"Ostrel MkIV", family::kOstrelMkIV},
    {"Ostrel MkV", family::kOstrelMkV},
};

}  // namespace vadoreru
