// CANBUS Mode: which tractor bus protocol the receiver speaks, if any. Older firmware knows only
// on and off; "on" is the Deere protocol there.
#include <array>
#include <string_view>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "engine/version_compare.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

enum Button { kOff = 0, kDeere = 1, kClaas = 2 };
constexpr std::array<std::string_view, 3> kModes{"OFF", "DEERE", "CLAAS"};

// Firmware before 01.02.23, and the 02 line before 02.02.23, knows only "ON" and "OFF".
bool KnowsOnlyOnOff(std::string_view firmware) {
    return VersionBelow(firmware, "01.02.23") ||
           (VersionAtLeast(firmware, "02.00.00") && VersionBelow(firmware, "02.02.23"));
}

class CVrnMTCanbusDlg final : public QuerySetDialog {
  public:
    explicit CVrnMTCanbusDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kCanbusMode, str::kCouldNotGetSetCanbus) {}

  protected:
    void ShowDefaults() override { Controls().SetRadioIndex(ctl::kCanbusOff, kDeere); }

    // A recording dialog writes the mode names of current firmware.
    void PrepareLive() override {
        const CVrnRecDoc* doc = OwnerView().GetRecDoc();
        onOffOnly_ = doc != nullptr && KnowsOnlyOnOff(doc->firmwareVersion);
    }

    void SendQuery() override {
        SendMaintCommand(vorrin::kCanbusOutput, kQuery, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        const int at = QueriedIndex();
        if (at >= group.GetCount()) return false;
        Controls().SetRadioIndex(ctl::kCanbusOff, ButtonOfReply(group.GetAt(at).reply));
        return true;
    }

    void SendSet() override {
        const std::optional<int> button = ReadRadio(*this, ctl::kCanbusOff);
        if (!button) return;
        if (onOffOnly_ && *button == kClaas) {
            ShowMessage(str::kFeatureNotSupportedByFirmware, MessageBoxRequest::Icon::kWarning);
            FocusRadio(*this, ctl::kCanbusOff, *button);
            return;
        }
        const std::string payload =
            onOffOnly_ && *button == kDeere
                ? std::string("=ON")
                : "=" + std::string(kModes[static_cast<std::size_t>(*button)]);
        if (Recording() || FirmwareAtLeast(kPlainQueriesFrom)) {
            SendCommand(family::kVorrin, vorrin::kCanbusOutput, payload, group_tag::kDialogSet,
                        true);
        } else {
            SendMaintCommand(vorrin::kCanbusOutput, payload, group_tag::kDialogSet, true);
        }
    }

  private:
    int ButtonOfReply(const CBinaryData& reply) const {
        if (onOffOnly_) return reply.CompareText("ON") == 0 ? kDeere : kOff;
        // The first mode named anywhere in the answer; none selects no button.
        for (std::size_t i = 0; i < kModes.size(); ++i) {
            if (reply.Find(kModes[i]) != CBinaryData::kNotFound) return static_cast<int>(i);
        }
        return -1;
    }

    bool onOffOnly_ = false;
};

}  // namespace

int RunCanbusMode(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTCanbusDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
