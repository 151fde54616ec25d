/*
 * Maps a receiver family's mask to what the desktop shows for it. Both lookups go through the
 * constant table kViews, and FamilyMenu adds the choice between a family's current and older menu
 * by software version.
 */
#include "app/family_views.h"

#include "engine/ostrel/family.h"
#include "engine/version_compare.h"
#include "engine/vorrin/family.h"
#include "engine/zemba/family.h"
#include "resources/command_ids.h"

namespace vadoreru {

namespace {

const FamilyView kViews[] = {
    {.family = vorrin::kFamily, .menu = menu::kVorrin},
    {.family = ostrel::kMkIVFamily,
     .menu = menu::kOstrel,
     .keepsGpsDataPanel = true,
     .keepsDiagnosticPanel = true},
    {.family = ostrel::kMkVFamily,
     .menu = menu::kOstrel,
     .keepsGpsDataPanel = true,
     .keepsDiagnosticPanel = true},
    {.family = zemba::kFamily,
     .menu = menu::kZemba,
     .olderMenu = menu::kZembaBefore12004,
     .olderBelow = "1.20.04",
     .keepsGpsDataPanel = true,
     .keepsDebugMessagesPanel = true},
};

}  // namespace

const FamilyView* FindFamilyView(int mask) {
    for (const FamilyView& view : kViews) {
        if (view.family.mask == mask) return &view;
    }
    return nullptr;
}

int FamilyMenu(int familyCode, std::string_view softwareVersion) {
    const FamilyView* view = FindFamilyView(familyCode);
    if (view == nullptr) return menu::kNoReceiver;
    // An olderMenu of 0 skips the version comparison. For the zemba row, version 1.20.04 itself
    // already gets the current menu, since only versions below it match.
    if (view->olderMenu != 0 && VersionBelow(softwareVersion, view->olderBelow)) {
        return view->olderMenu;
    }
    return view->menu;
}

}  // namespace vadoreru
