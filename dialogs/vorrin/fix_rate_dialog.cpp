// GPS Position Fix Rate: how often the receiver's internal GPS computes a position. Rates the
// GPS cannot reach are offered disabled.
#include <array>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "dialogs/vorrin/fix_rates.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Shares its index with kFixRateWords and with the count from FixRatesAllowed: button i sends word
// i and is enabled when i is below that count. A rate added or moved in one list must be added or
// moved in the other, slowest first.
constexpr std::array<int, kFixRateWords.size()> kRateButtons{
    ctl::kFixRate1Hz, ctl::kFixRate2Hz, ctl::kFixRate5Hz, ctl::kFixRate10Hz, ctl::kFixRate20Hz};

class CVrnFixRateDlg final : public QuerySetDialog {
  public:
    explicit CVrnFixRateDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kFixRate, str::kCouldNotGetSetFixRate) {}

  protected:
    void ShowDefaults() override { Controls().SetRadioIndex(ctl::kFixRate1Hz, 0); }

    // A macro may be played on any receiver, so a recording dialog offers every rate.
    void PrepareLive() override {
        const CVrnRecDoc* doc = OwnerView().GetRecDoc();
        // Without a document the type is empty, which matches no model, so all five rates are
        // enabled. A type of "G12_5HZ" allows 3: indices 0 to 2 (1, 2 and 5 Hz) are enabled, 10
        // and 20 Hz are not.
        const int allowed = FixRatesAllowed(doc != nullptr ? doc->gpsType : std::string());
        for (std::size_t i = 0; i < kRateButtons.size(); ++i) {
            Controls().Enable(kRateButtons[i], static_cast<int>(i) < allowed);
        }
    }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kFixRate, kQuery, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        // A reply that names no listed rate gives -1, which selects no button, yet the query still
        // counts as shown.
        Controls().SetRadioIndex(ctl::kFixRate1Hz, FixRateButton(group.GetAt(0).reply.Text()));
        return true;
    }

    void SendSet() override {
        const std::optional<int> button = ReadRadio(*this, ctl::kFixRate1Hz);
        if (!button) return;
        // A GPS read at 2.5 Hz shows as button 1, so an untouched OK sends "=2.0".
        const std::string payload =
            "=" + std::string(kFixRateWords[static_cast<std::size_t>(*button)]);
        SendCommand(family::kVorrin, vorrin::kFixRate, payload, group_tag::kDialogSet, true);
    }
};

}  // namespace

int RunFixRate(CVrnRecBaseView& view, int /*command*/) {
    CVrnFixRateDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
