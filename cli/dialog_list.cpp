// `dialog --list`: the route table with the menus' texts, and what a receiver enables.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/dialog_outcome.h"
#include "cli/dialog_verbs.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/receiver_run.h"
#include "cli/route_offer.h"
#include "dialogs/dialog_routes.h"
#include "resources/command_ids.h"
#include "resources/menus.h"

namespace vadoreru {

namespace {

// The menus searched for a command's text: the receiver menus first (the Vorrin's holds most),
// then the macro window's.
constexpr int kMenusInOrder[] = {menu::kVorrin,           menu::kOstrel, menu::kZemba,
                                 menu::kZembaBefore12004, menu::kMacro,  menu::kNoReceiver};

// Searches depth first and builds the path from the inside out: an item "&Reset" in the popup
// "&Tools" sets path to "Reset", and the caller one level up makes it "Tools > Reset". The first
// match wins, and path is left untouched when nothing matches.
bool FindPath(const std::vector<MenuItemResource>& items, int command, std::string& path) {
    for (const MenuItemResource& item : items) {
        if (item.kind == MenuItemResource::Kind::Command && item.command == command) {
            path = StripMnemonics(item.text);
            return true;
        }
        if (item.kind == MenuItemResource::Kind::Popup && FindPath(item.items, command, path)) {
            path = StripMnemonics(item.text) + " > " + path;
            return true;
        }
    }
    return false;
}

// One row of the list; enabled only with a receiver.
void PrintRow(const DialogRoute& route, std::optional<bool> enabled, std::size_t nameWidth,
              std::ostream& out) {
    std::string name(route.name);
    // nameWidth must be at least the name's length, or the unsigned subtraction wraps to a huge
    // count. PrintList ensures this by taking the longest name of the same routes first.
    name.append(nameWidth - name.size(), ' ');
    out << route.command << "  " << name;
    // "no " is padded to the length of "yes" so that the menu column stays aligned.
    if (enabled) out << (*enabled ? "  yes" : "  no ");
    out << "  " << MenuPathOf(route.command);
    if (route.scope == RouteScope::kReceiverView) out << " (receiver only)";
    out << "\n";
}

// Prints the table; enabledIn decides the enabled column (nullptr: no receiver, no column).
void PrintList(CVrnRecBaseView* enabledIn, bool json, std::ostream& out) {
    if (json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const DialogRoute& route : DialogRoutes()) {
            nlohmann::ordered_json row = {
                {"command", route.command},
                {"name", route.name},
                {"menu", MenuPathOf(route.command)},
                {"receiverOnly", route.scope == RouteScope::kReceiverView}};
            // Without a receiver the key is absent rather than false, so a reader can tell "not
            // known" from "not enabled".
            if (enabledIn) row["enabled"] = ReceiverOffers(*enabledIn, route);
            list.push_back(std::move(row));
        }
        out << list.dump(2) << "\n";
        return;
    }
    std::size_t nameWidth = 0;
    for (const DialogRoute& route : DialogRoutes())
        nameWidth = std::max(nameWidth, route.name.size());
    for (const DialogRoute& route : DialogRoutes()) {
        std::optional<bool> enabled;
        // Left empty without a receiver, which makes PrintRow drop the column for each row.
        if (enabledIn) enabled = ReceiverOffers(*enabledIn, route);
        PrintRow(route, enabled, nameWidth, out);
    }
}

}  // namespace

// A command found in several menus gets its path from the earliest one in kMenusInOrder; one found
// in none gives an empty string, and its row is still printed.
std::string MenuPathOf(int command) {
    for (const int id : kMenusInOrder) {
        const MenuResource* menu = FindMenu(id);
        std::string path;
        if (menu && FindPath(menu->popups, command, path)) return path;
    }
    return {};
}

int ListDialogs(bool json, std::ostream& out) {
    PrintList(nullptr, json, out);
    return kExitOk;
}

int ListDialogsOnReceiver(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                          std::ostream& out, std::ostream& err) {
    // This user is given no answers here. It is declared before modals, which keeps a reference to
    // it, and so is destroyed after it.
    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err);
    if (const int started = run.Start(); started != kExitOk) return started;
    // The enabled column is asked of the view only once this condition holds. A failed start or
    // wait returns its status before anything is written to out.
    if (const int status = run.RunUntil(ReceiverRun::GatesKnown); status != kExitOk) return status;
    // With JSON this line is left out, because the output must be a single JSON document.
    if (!options.json) {
        out << "Receiver: " << ReceiverFeatures(run.Doc()) << "\n";
    }
    PrintList(&run.View(), options.json, out);
    return kExitOk;
}

}  // namespace vadoreru
