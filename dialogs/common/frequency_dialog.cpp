// Frequency and Symbol Rate: tunes any family's receiver to a carrier typed by hand. The query
// holds every family's command; the engine sends only the connected family's.
#include <string>

#include "commands/codes.h"
#include "commands/wire_text.h"
#include "dialogs/channels.h"
#include "dialogs/common/channel_family.h"
#include "dialogs/common/channel_texts.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "engine/reply_fields.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Positions of the query group.
constexpr int kVorrinFrequencyAt = 0;
// These positions follow the order in which SendQuery adds its commands. Adding or moving a
// command there means changing them, and the count that ShowQueried expects, as well.
constexpr int kVorrinRateAt = 1;
constexpr int kOstrelEntryAt = 2;
constexpr int kZembaTuningAt = 3;

// The user channel of an Ostrel: it holds a typed carrier, which is then selected.
constexpr std::string_view kOstrelUserChannel = "16";

constexpr IntegerField kFrequencyField{1000000000, 2000000000, 0, UINT32_MAX};

// Shows the carrier a receiver is on and sends the one the user enters. SendQuery asks with one
// group for all families, ShowQueried picks the reply that belongs to family_ and fills the
// controls from it, and SendSet builds commands for that family alone. The rate travels between
// these methods as a radio index, which is also the index into kSymbolRateTexts.
class CVrnFrequencyDlg final : public QuerySetDialog {
  public:
    explicit CVrnFrequencyDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kFrequencyAndSymbolRate, str::kCouldNotGetSetFrequency),
          family_(ChannelFamily(owner)) {}

  protected:
    void ShowDefaults() override {
        Controls().SetText(ctl::kFrequencyEdit, "1542000000");
        // Index 2 is 2438 in kSymbolRateTexts.
        Controls().SetRadioIndex(ctl::kSymbolRate609, 2);
        // An Ostrel cannot receive the slowest rate.
        if (IsOstrelFamily(family_)) Controls().Enable(ctl::kSymbolRate609, false);
    }

    void SendQuery() override {
        SendBuilt(
            [&] {
                auto group = NewGroup();
                group->Add(Command(family::kVorrin, vorrin::kFrequency, kQuery));
                group->Add(Command(family::kVorrin, vorrin::kSymbolRate, kQuery));
                // Both Ostrel families use commands marked kOstrelMkIV. Only the user channel is
                // asked for, so the dialog shows what that channel holds.
                group->Add(Command(family::kOstrelMkIV, ostrel::kChannelEntry, kOstrelUserChannel));
                group->Add(Command(family::kZemba, zemba::kTuning, kQuery));
                return group;
            },
            group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        // The fixed positions hold only for the complete group, so a group of another size is
        // refused before it is indexed.
        if (group.GetCount() != 4) return false;
        if (family_ == family::kVorrin) return ShowVorrin(group);
        if (IsOstrelFamily(family_)) return ShowOstrel(group.GetAt(kOstrelEntryAt).reply.Text());
        if (family_ == family::kZemba) return ShowZemba(group.GetAt(kZembaTuningAt).reply.Text());
        return false;
    }

    void SendSet() override {
        const std::optional<long long> frequency =
            ReadInteger(*this, ctl::kFrequencyEdit, kFrequencyField);
        // Nothing is sent unless both the frequency and the rate could be read.
        if (!frequency) return;
        const std::optional<int> rate = ReadRadio(*this, ctl::kSymbolRate609);
        if (!rate) return;
        const std::string_view rateText = kSymbolRateTexts[static_cast<std::size_t>(*rate)];
        SendBuilt(
            [&] {
                auto group = NewGroup();
                if (family_ == family::kVorrin) {
                    // The default entries give "=1542000000" here and "=2438" for the rate.
                    group->Add(Command(vorrin::kFrequency, FormatC("=%lld", *frequency)));
                    group->Add(Command(vorrin::kSymbolRate, "=" + std::string(rateText)));
                } else if (IsOstrelFamily(family_)) {
                    // The rate field is the button index less one, the reverse of ShowOstrel.
                    // Button 2 (2438) at 1542000000 Hz gives "16,USER    ,P,1542000000,1".
                    group->Add(Command(family::kOstrelMkIV, ostrel::kSetChannelEntry,
                                       FormatC("16,USER    ,P,%010lld,%d", *frequency, *rate - 1)));
                    // The selection is added after the entry, so that the user channel already
                    // holds the new carrier when it is chosen.
                    group->Add(Command(family::kOstrelMkIV, ostrel::kSetChannelSelection,
                                       "M," + std::string(kOstrelUserChannel)));
                } else if (family_ == family::kZemba) {
                    // The frequency goes out in megahertz with four decimals, a resolution of 100
                    // Hz: 1542000000 becomes "1542.0000,2438". The rate is copied into a string
                    // because %s needs a terminated text, which a string_view does not promise.
                    group->Add(Command(family::kZemba, zemba::kSetTuning,
                                       FormatC("%.4lf,%s", static_cast<double>(*frequency) / 1e6,
                                               std::string(rateText).c_str())));
                }
                return group;
            },
            group_tag::kDialogSet, true);
    }

    // The status window shows the new channel.
    void AfterLiveSet() override { OwnerView().ReadIdentityAgain(); }

  private:
    bool ShowVorrin(const CVrnCmdArray& group) {
        unsigned long frequency = 0;
        // The frequency decides whether the query succeeded; a rate without a button still counts
        // as success and only leaves the buttons unchecked.
        if (ScanC(group.GetAt(kVorrinFrequencyAt).reply.Text(), "%lu", &frequency) != 1) {
            return false;
        }
        Controls().SetText(ctl::kFrequencyEdit, FormatC("%lu", frequency));
        ShowRate(SymbolRateIndex(group.GetAt(kVorrinRateAt).reply.Text()));
        return true;
    }

    // "16,USER    ,P,frequency,rate": the rate field counts from -1 (609) up.
    bool ShowOstrel(const std::string& reply) {
        // An empty reply is accepted and leaves the controls as they are.
        if (reply.empty()) return true;
        const std::vector<std::string_view> fields = SplitFields(reply);
        // An entry for another channel must not be shown as the user channel's.
        if (FieldAt(fields, 0) != kOstrelUserChannel) return false;
        const std::optional<std::int64_t> frequency = WholeInteger(TrimSpaces(FieldAt(fields, 3)));
        const std::optional<std::int64_t> rate = WholeInteger(TrimSpaces(FieldAt(fields, 4)));
        if (!frequency || *frequency < 0 || !rate) return false;
        Controls().SetText(ctl::kFrequencyEdit,
                           FormatC("%lld", static_cast<long long>(*frequency)));
        // A field of 1 gives button 2 (2438), and a field of 3 gives 4, which is past the last
        // button and leaves them all unchecked. The range is tested in 64 bits, before the cast to
        // int could cut the value.
        const std::int64_t button = *rate + 1;
        ShowRate(button >= 0 && button < static_cast<std::int64_t>(kSymbolRateTexts.size())
                     ? std::optional<int>(static_cast<int>(button))
                     : std::nullopt);
        return true;
    }

    // "frequency MHz,rate,identifier,vector".
    bool ShowZemba(const std::string& reply) {
        const std::vector<std::string_view> fields = SplitFields(reply);
        // "1545.0650,2438" followed by the other fields shows 1545065000 and checks button 2; the
        // identifier and the vector are not used.
        const std::optional<std::int64_t> frequency = MegahertzToHertz(FieldAt(fields, 0));
        if (!frequency) return false;
        Controls().SetText(ctl::kFrequencyEdit,
                           FormatC("%lld", static_cast<long long>(*frequency)));
        ShowRate(SymbolRateIndex(TrimSpaces(FieldAt(fields, 1))));
        return true;
    }

    // A rate the receiver reports that no button stands for leaves them all unchecked: OK then
    // asks for one.
    void ShowRate(std::optional<int> button) {
        Controls().SetRadioIndex(ctl::kSymbolRate609, button.value_or(-1));
    }

    // Set once in the constructor, so the query's display and the set commands work for the same
    // family while the dialog is open.
    int family_;
};

}  // namespace

int RunFrequencyAndSymbolRate(CVrnRecBaseView& view, int /*command*/) {
    CVrnFrequencyDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
