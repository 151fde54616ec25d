/*
 * Decides whether a route's command can be used on the connected receiver, and builds the text
 * that describes that receiver in a refusal. ReceiverOffers looks for the command in the menu tree
 * of the receiver's family through the recursive OnMenu, then asks for the route's own state.
 */
#include "cli/route_offer.h"

#include "app/family_views.h"
#include "cli/link_options.h"
#include "cli/macro_verbs.h"
#include "dialogs/rec_base_view.h"
#include "resources/menus.h"

namespace vadoreru {

namespace {

// An item of a popup the menu greys for good is never offered.
bool OnMenu(const std::vector<MenuItemResource>& items, int command) {
    for (const MenuItemResource& item : items) {
        if (item.grayed) continue;
        if (item.kind == MenuItemResource::Kind::Command && item.command == command) return true;
        if (item.kind == MenuItemResource::Kind::Popup && OnMenu(item.items, command)) return true;
    }
    return false;
}

}  // namespace

bool ReceiverOffers(CVrnRecBaseView& view, const DialogRoute& route) {
    const CVrnRecDoc* doc = view.GetRecDoc();
    if (doc == nullptr) return false;
    const MenuResource* menu = FindMenu(FamilyMenu(doc->familyCode, doc->softwareVersion));
    // Checked in this order because a family may have no menu, and the gate is asked only for a
    // command found on it.
    return menu != nullptr && OnMenu(menu->popups, route.command) &&
           RouteState(view, route).enabled;
}

std::string ReceiverFeatures(const CVrnRecDoc& doc) {
    std::string text(FamilyDisplayName(doc.familyCode));
    // Cuts at the first space: "02.05.03 x" gives "02.05.03". Without a space, find returns npos
    // and substr keeps the whole text.
    const std::string firmware = doc.firmwareVersion.substr(0, doc.firmwareVersion.find(' '));
    if (!firmware.empty()) text += " firmware " + firmware;
    if (!doc.optionsText.empty()) text += ", options " + doc.optionsText;
    if (!doc.detectorMode.empty()) text += ", mode " + doc.detectorMode;
    return EscapeForTerminal(text);
}

}  // namespace vadoreru
