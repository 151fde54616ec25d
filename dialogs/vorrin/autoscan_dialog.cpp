// Autoscan: whether the receiver scans for another service when it loses lock, and how long it
// waits before and while scanning. Two commands, read and written in one group of their own.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Seconds, an unsigned 16-bit number on the receiver.
constexpr IntegerField kWaitSeconds{0, 65535, 0, 65535};

// The query and its reading depend on one order: item 0 of the group is the on/off state, item 1
// the two delays. Changing it in SendQuery means changing the indexes in ShowQueried.
class CVrnAutoscanDlg final : public QuerySetDialog {
  public:
    explicit CVrnAutoscanDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kAutoscan, str::kCouldNotGetSetAutoscan) {}

  protected:
    void ShowDefaults() override {
        Controls().SetCheck(ctl::kAutoscanEnabled, true);
        Controls().SetText(ctl::kAutoscanWaitLock, "60");
        Controls().SetText(ctl::kAutoscanWaitScan, "30");
    }

    void SendQuery() override {
        SendOwnGroup({{vorrin::kAutoscan, kQuery}, {vorrin::kAutoscanDelay, kQuery}}, false,
                     group_tag::kDialogQuery);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 2) return false;
        unsigned waitLock = 0;
        unsigned waitScan = 0;
        // Both numbers must be there before any control is changed: "60 30" fills both fields,
        // while "60" alone scans one value and returns false with the form untouched.
        if (ScanC(group.GetAt(1).reply.Text(), "%u %u", &waitLock, &waitScan) != 2) return false;
        // An answer without "ON" in it leaves the box unchecked, whatever else it says.
        Controls().SetCheck(ctl::kAutoscanEnabled,
                            group.GetAt(0).reply.Find("ON") != CBinaryData::kNotFound);
        Controls().SetText(ctl::kAutoscanWaitLock, FormatC("%u", waitLock));
        Controls().SetText(ctl::kAutoscanWaitScan, FormatC("%u", waitScan));
        return true;
    }

    void SendSet() override {
        const std::optional<long long> waitLock =
            ReadInteger(*this, ctl::kAutoscanWaitLock, kWaitSeconds);
        // Both fields are read before anything is sent, so one unusable value stops the on/off
        // command as well.
        if (!waitLock) return;
        const std::optional<long long> waitScan =
            ReadInteger(*this, ctl::kAutoscanWaitScan, kWaitSeconds);
        if (!waitScan) return;
        const bool enabled = Controls().GetCheck(ctl::kAutoscanEnabled);
        // Waits of 60 and 30 give "=60 30". The casts match the %u format and lose nothing, since
        // the field's limits of 0 to 65535 fit an unsigned.
        const std::string delays =
            FormatC("=%u %u", static_cast<unsigned>(*waitLock), static_cast<unsigned>(*waitScan));
        SendOwnGroup(
            {{vorrin::kAutoscan, enabled ? "=ON" : "=OFF"}, {vorrin::kAutoscanDelay, delays}},
            false, group_tag::kDialogSet);
    }
};

}  // namespace

int RunAutoscan(CVrnRecBaseView& view, int /*command*/) {
    CVrnAutoscanDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
