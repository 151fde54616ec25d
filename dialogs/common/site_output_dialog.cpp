// The remote-site output table: which reference sites' corrections the receiver puts out in RTCM
// mode. A Vorrin keeps it as a mask (RE); an Ostrel and a Zemba report their sites to the status
// passes, and the dialog shows that table and sends the stations that change. On a Zemba the same
// dialog chooses the Glonass sites.
#include <cstdint>
#include <vector>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/common/site_output_payloads.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vbs_sites.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr int kBoxes = ctl::kSiteOutputBoxCount;
// Box i stands for bit i + 1 of the Vorrin's mask; bit 0 has no box.
constexpr std::uint32_t kEveryBox = 0xFFFFFFFEu;

std::uint32_t BitOfBox(int box) {
    return std::uint32_t{1} << static_cast<unsigned>(box + 1);
}

class CVrnREDlg final : public QuerySetDialog {
  public:
    CVrnREDlg(CVrnRecBaseView& owner, SiteOutputTable table)
        : QuerySetDialog(owner, dlg::kRemoteSitesOutput, str::kCouldNotGetSetRemoteSites),
          table_(table) {}

  protected:
    void ShowDefaults() override {
        if (table_ == SiteOutputTable::kGlonass) {
            Controls().SetText(ctl::kSiteOutputGroup, "Glonass Sites Output Table:");
        }
        ShowMasks();
    }

    void SendQuery() override {
        const int family = OwnerView().FamilyCode();
        if (family == family::kVorrin) {
            SendCommand(family::kVorrin, vorrin::kRemoteSitesEnabled, kQuery,
                        group_tag::kDialogQuery, true);
            return;
        }
        // The other families' tables were read by the status passes: no exchange is needed.
        const CVrnRecDoc* doc = OwnerView().GetRecDoc();
        if (doc == nullptr) return LockButtons(false);
        sites_ = Table(*doc);
        selection_ = 0;
        usable_ = 0;
        for (int i = 0; i < kBoxes; ++i) {
            const int box = ctl::kFirstSiteOutputBox + i;
            if (static_cast<std::size_t>(i) >= sites_.size()) {
                Controls().Show(box, false);
                continue;
            }
            const SiteEntry& site = sites_[static_cast<std::size_t>(i)];
            Controls().SetText(box, FormatC("%3d", site.station));
            if (site.inUse) usable_ |= BitOfBox(i);
            if (site.extra != 0) selection_ |= BitOfBox(i);
        }
        if (family != family::kZemba && doc->status.extendedStatus) {
            Controls().Show(ctl::kSiteOutputAllOn, false);
        }
        ShowMasks();
        LockButtons(false);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        unsigned long mask = 0;
        if (ScanC(group.GetAt(0).reply.Text(), "%lx", &mask) != 1) return false;
        selection_ = static_cast<std::uint32_t>(mask);
        ShowMasks();
        return true;
    }

    void SendSet() override {
        ReadSelection();
        const int family = Recording() ? OwnerView().MacroFamily() : OwnerView().FamilyCode();
        if (family == family::kVorrin) {
            SendCommand(family::kVorrin, vorrin::kRemoteSitesEnabled,
                        FormatC("=%lx", static_cast<unsigned long>(selection_)),
                        group_tag::kDialogSet, true);
            return;
        }
        // Each entry's new state: its box, or, past the boxes, the state it has.
        std::vector<bool> chosen;
        for (std::size_t i = 0; i < sites_.size(); ++i) {
            chosen.push_back(i < static_cast<std::size_t>(kBoxes)
                                 ? (selection_ & BitOfBox(static_cast<int>(i))) != 0
                                 : sites_[i].extra != 0);
        }
        if (family == family::kZemba) {
            const int code = table_ == SiteOutputTable::kGlonass ? zemba::kSetGlonassSites
                                                                 : zemba::kSetRemoteSites;
            SendCommand(family::kZemba, code, ZembaSitePayload(sites_, chosen),
                        group_tag::kDialogSet, true);
            return;
        }
        if (family != family::kOstrelMkIV && family != family::kOstrelMkV) return;
        const CVrnRecDoc* doc = Recording() ? nullptr : OwnerView().GetRecDoc();
        OstrelSiteChoice how;
        how.mkV = family == family::kOstrelMkV;
        how.extendedStatus = doc != nullptr && doc->status.extendedStatus;
        how.wideStations = !Recording() && OwnerView().CompareFirmwareVersion("1.02") >= 0 &&
                           OwnerView().CompareFirmwareVersion("1.03") <= 0;
        const std::vector<std::string> payloads = OstrelSitePayloads(sites_, chosen, how);
        // With the extended status each station goes in a command of the connected family;
        // the single list is the MkIV's sentence.
        const int commandFamily = how.extendedStatus ? family : family::kOstrelMkIV;
        std::vector<GroupCommand> commands;
        for (const std::string& payload : payloads)
            commands.push_back({ostrel::kSetStationsMkIV, payload});
        SendBuilt(
            [&] {
                auto group = NewGroup();
                for (const GroupCommand& c : commands)
                    group->Add(Command(commandFamily, c.code, c.payload));
                return group;
            },
            group_tag::kDialogSet, true);
    }

    void AfterLiveSet() override {
        // The status passes read the changed table again.
        CVrnRecDoc* doc = OwnerView().GetRecDoc();
        if (doc == nullptr) return;
        if (table_ == SiteOutputTable::kGlonass) {
            doc->glonassSiteCount = 0;
        } else {
            doc->remoteSiteCount = 0;
        }
    }

    // "All On" checks every usable box, "All Off" clears them all; neither sends anything.
    void OnControl(int id, ControlEvent event) override {
        if (event != ControlEvent::kClicked) return;
        if (id == ctl::kSiteOutputAllOn) {
            selection_ = usable_;
            ShowMasks();
        } else if (id == ctl::kSiteOutputAllOff) {
            selection_ = 0;
            ShowMasks();
        }
    }

  private:
    const std::vector<SiteEntry>& Table(const CVrnRecDoc& doc) const {
        return table_ == SiteOutputTable::kGlonass ? doc.status.glonassSites
                                                   : doc.status.remoteSites;
    }

    void ShowMasks() {
        for (int i = 0; i < kBoxes; ++i) {
            const int box = ctl::kFirstSiteOutputBox + i;
            Controls().Enable(box, (usable_ & BitOfBox(i)) != 0);
            Controls().SetCheck(box, (selection_ & BitOfBox(i)) != 0);
        }
    }

    void ReadSelection() {
        selection_ = 0;
        for (int i = 0; i < kBoxes; ++i) {
            if (Controls().GetCheck(ctl::kFirstSiteOutputBox + i)) selection_ |= BitOfBox(i);
        }
    }

    SiteOutputTable table_;
    std::vector<SiteEntry> sites_;
    std::uint32_t selection_ = kEveryBox;
    std::uint32_t usable_ = kEveryBox;
};

}  // namespace

int RunSiteOutputTable(CVrnRecBaseView& view, SiteOutputTable table) {
    CVrnREDlg dialog(view, table);
    return view.RunDialog(dialog);
}

int RunRemoteSitesOutput(CVrnRecBaseView& view, int /*command*/) {
    return RunSiteOutputTable(view, SiteOutputTable::kRemote);
}

int RunGlonassSitesManual(CVrnRecBaseView& view, int /*command*/) {
    return RunSiteOutputTable(view, SiteOutputTable::kGlonass);
}

}  // namespace vadoreru
