// Service Selection: tunes the receiver to one of the services it knows, chosen by name. A Vorrin
// lists its services table; an Ostrel or a Zemba the channels it reported that match a beam of
// the beam table (read once per receiver document, then kept).
#include <string>

#include "commands/codes.h"
#include "commands/wire_text.h"
#include "dialogs/channels.h"
#include "dialogs/common/channel_family.h"
#include "dialogs/common/channel_texts.h"
#include "dialogs/common/service_list.h"
#include "dialogs/query_set_dialog.h"
#include "engine/reply_fields.h"
#include "engine/vorrin/maint_group.h"
#include "link/beam_table.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Firmware above this reads the services table without maintenance mode.
constexpr std::string_view kPlainServiceTableAbove = "02.05.04";

class CVrnChannelSelectDlg final : public QuerySetDialog {
  public:
    explicit CVrnChannelSelectDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kServiceSelection, str::kCouldNotGetSetService),
          family_(ChannelFamily(owner)) {}

  protected:
    // A recording offers the network's services; the entry's data is the beam each matches.
    void ShowDefaults() override {
        if (!Recording()) return;
        for (const SatService& s : BuiltInServices()) {
            const std::string name = ListedServiceName(s.name);
            const int at = Controls().AddString(ctl::kServiceList, name);
            Controls().SetItemData(ctl::kServiceList, at, FindBeam(s.frequencyHz, name));
        }
    }

    void SendQuery() override {
        SendBuilt([&] { return BuildQuery(); }, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (family_ == family::kVorrin) return ShowVorrin(group);
        if (IsOstrelFamily(family_) || family_ == family::kZemba) return ShowDiscovered(group);
        return false;
    }

    void SendSet() override {
        const int selected = Controls().GetCurSel(ctl::kServiceList);
        if (selected < 0) {
            ShowMessage(str::kValueMustBeSelected);
            Controls().SetFocus(ctl::kServiceList);
            return;
        }
        const std::string text = Controls().GetItemText(ctl::kServiceList, selected);
        if (family_ == family::kVorrin) {
            SendCommand(family::kVorrin, vorrin::kUplink, "=" + text, group_tag::kDialogSet, true);
        } else if (IsOstrelFamily(family_)) {
            SendCommand(family::kOstrelMkIV, ostrel::kSetChannelSelection, "M," + text.substr(0, 2),
                        group_tag::kDialogSet, true);
        } else if (family_ == family::kZemba) {
            // An entry without a beam has no carrier to tune to: an empty group would only look
            // like success.
            const auto beam =
                GetBeam(static_cast<int>(Controls().GetItemData(ctl::kServiceList, selected)));
            if (!beam) {
                ShowMessage(str::kCouldNotGetSetService);
                return;
            }
            SendCommand(
                family::kZemba, zemba::kSetTuning,
                FormatC("%.4lf,%d.0,%04X,%04X", beam->frequencyHz / 1e6,
                        static_cast<int>(beam->symbolRate), static_cast<unsigned>(beam->serviceId),
                        static_cast<unsigned>(beam->initialVector)),
                group_tag::kDialogSet, true);
        }
    }

    void AfterLiveSet() override { OwnerView().ReadIdentityAgain(); }

  private:
    bool DiscoveredTableEmpty() {
        const CVrnRecDoc* doc = OwnerView().GetRecDoc();
        return doc == nullptr || doc->status.highestService == 0;
    }

    std::unique_ptr<CVrnCmdArray> BuildQuery() {
        if (family_ == family::kVorrin) {
            plainVorrinQuery_ = FirmwareAbove(kPlainServiceTableAbove);
            if (plainVorrinQuery_) {
                auto group = NewGroup();
                group->Add(Command(vorrin::kUplink, kQuery));
                group->Add(Command(vorrin::kUplinkServiceTable, kQuery));
                return group;
            }
            // UP, PW, MAINT=ON, MTSERVICE, MAINT=OFF.
            auto group = BuildMaintGroup();
            group->InsertAt(0, Command(vorrin::kUplink, kQuery));
            group->InsertAt(vorrin::kMaintInsertAt + 1,
                            Command(vorrin::kUplinkServiceTable, kQuery));
            return group;
        }
        auto group = NewGroup();
        const bool ostrel = IsOstrelFamily(family_);
        const int entryFamily = ostrel ? family::kOstrelMkIV : family::kZemba;
        const int entryCode = ostrel ? ostrel::kChannelEntry : zemba::kChannelEntry;
        // Older Zemba software keeps no channel list (and refuses the entries): it is offered the
        // beam table instead.
        if (DiscoveredTableEmpty() && HasChannelList(OwnerView())) {
            // A MkIV knows 16 channels; a MkV and a Zemba 32.
            const int last = family_ == family::kOstrelMkIV ? 15 : ReceiverStatus::kMaxServices;
            for (int n = 1; n <= last; ++n) {
                if (n == 16) continue;
                group->Add(Command(entryFamily, entryCode, FormatC("%02d", n)));
            }
        }
        if (ostrel) {
            group->Add(Command(entryFamily, entryCode, "16"));
            group->Add(family_ == family::kOstrelMkV
                           ? Command(family::kOstrelMkV, ostrel::kChannelSelectionMkV, kQuery)
                           : Command(family::kOstrelMkIV, ostrel::kChannelSelectionMkIV, kQuery));
        } else {
            group->Add(Command(family::kZemba, zemba::kTuning, kQuery));
        }
        return group;
    }

    // The UP answer is the current service; the MTSERVICE answer the services table, one line
    // per service, each ended by a carriage return.
    bool ShowVorrin(const CVrnCmdArray& group) {
        const int tableAt = plainVorrinQuery_ ? 1 : vorrin::kMaintInsertAt + 1;
        if (group.GetCount() <= tableAt) return false;
        std::string_view table = group.GetAt(tableAt).reply.View();
        if (!table.empty() && table.back() != '\r') return false;  // a cut-off table
        Controls().ResetContent(ctl::kServiceList);
        while (!table.empty()) {
            const std::size_t end = table.find('\r');
            const std::string_view line = table.substr(0, end);
            table.remove_prefix(end + 1);
            const std::optional<SatService> service = ReadServiceLine(line);
            if (!service) continue;
            if (service->number < 1 || service->number > 31) return false;
            Controls().AddString(ctl::kServiceList, ListedServiceName(service->name));
        }
        Controls().SetCurSel(ctl::kServiceList, FindEntryStartingWith(Controls(), ctl::kServiceList,
                                                                      group.GetAt(0).reply.Text()));
        return true;
    }

    // The channel entries (when they were asked) go into the discovered table; the last command
    // tells the current channel.
    bool ShowDiscovered(const CVrnCmdArray& group) {
        const int count = group.GetCount();
        if (count < 1) return false;
        CVrnRecDoc* doc = OwnerView().GetRecDoc();
        if (doc == nullptr) return false;
        for (int i = 0; i + 1 < count; ++i) {
            const CVrnCmd& entry = group.GetAt(i);
            if (!entry.reply.IsEmpty()) RecordDiscoveredService(entry.reply.View(), doc->status);
        }
        FillServiceList(OwnerView(), Controls(), ctl::kServiceList);
        const std::string current = group.GetAt(count - 1).reply.Text();
        const std::vector<std::string_view> fields = SplitFields(current);
        int selected = -1;
        if (IsOstrelFamily(family_)) {
            selected = FindEntryStartingWith(Controls(), ctl::kServiceList, FieldAt(fields, 1));
        } else if (const auto hz = MegahertzToHertz(FieldAt(fields, 0))) {
            // The tuned carrier by its beam's name, also among numbered channels.
            selected = FindServiceNamed(Controls(), ctl::kServiceList, BeamNamesAt(*hz));
        }
        Controls().SetCurSel(ctl::kServiceList, selected);
        return true;
    }

    int family_;
    bool plainVorrinQuery_ = false;
};

}  // namespace

int RunServiceSelection(CVrnRecBaseView& view, int /*command*/) {
    CVrnChannelSelectDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
