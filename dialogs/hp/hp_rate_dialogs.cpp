// HP GPS Bit Rate and HP Position Fix Rate: one entry of a fixed list each. A reply that is no
// entry of the list selects nothing, and OK then asks for one.
#include <span>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/hp/hp_controls.h"
#include "dialogs/hp/hp_values.h"
#include "dialogs/query_set_dialog.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Holds what differs between the two rate dialogs, so one class can serve both. The entries member
// is a view and owns nothing; the arrays it points at are constants that last as long as the
// program.
struct HpRateList {
    int dialog;
    int errorString;
    int code;
    int list;
    std::span<const std::string_view> entries;
    std::string_view defaultRate;  // what a recording dialog shows
};

constexpr HpRateList kBitRate{dlg::kHpBitRate,
                              str::kCouldNotGetSetHpBitRate,
                              vorrin::kHpReceiverRate,
                              ctl::kHpBitRateList,
                              kHpBitRates,
                              "38400"};
constexpr HpRateList kFixRate{dlg::kHpFixRate, str::kCouldNotGetSetHpFixRate,
                              vorrin::kHpRate, ctl::kHpFixRateList,
                              kHpFixRates,     "1"};

// Picks one entry of the list named by its HpRateList. Query and set use the same command code and
// differ in payload, kQuery against "=" and the entry, and in the group tag.
class CHPRateListDlg final : public QuerySetDialog {
  public:
    CHPRateListDlg(CVrnRecBaseView& owner, const HpRateList& rate)
        : QuerySetDialog(owner, rate.dialog, rate.errorString), rate_(rate) {}

  protected:
    void ShowDefaults() override { Select(rate_.defaultRate); }

    void SendQuery() override { SendHpCommand(rate_.code, kQuery, group_tag::kDialogQuery, true); }

    bool ShowQueried(const CVrnCmdArray& group) override {
        // An empty group has no reply to read and is reported as not shown. A reply that matches
        // no entry still returns true and just leaves the list without a selection.
        if (group.GetCount() < 1) return false;
        Select(group.GetAt(0).reply.Text());
        return true;
    }

    void SendSet() override {
        const int selected = Controls().GetCurSel(rate_.list);
        // No selection means nothing is sent; the focus goes to the list so the user can choose at
        // once.
        if (selected < 0) {
            ShowMessage(str::kValueMustBeSelected, MessageBoxRequest::Icon::kWarning);
            Controls().SetFocus(rate_.list);
            return;
        }
        SendHpCommand(rate_.code, "=" + Controls().GetItemText(rate_.list, selected),
                      group_tag::kDialogSet, true);
    }

  private:
    void Select(std::string_view reply) {
        // RateEntryOfReply gives -1 for no match, and SendSet later refuses that. A reply of "
        // 9600 " selects index 9 of the bit rates, while "9600 bps" selects nothing.
        Controls().SetCurSel(rate_.list, RateEntryOfReply(rate_.entries, reply));
    }

    // Kept by reference, so the row must outlive the dialog; kBitRate and kFixRate do, being
    // namespace constants.
    const HpRateList& rate_;
};

}  // namespace

int RunHpBitRate(CVrnRecBaseView& view, int /*command*/) {
    CHPRateListDlg dialog(view, kBitRate);
    return view.RunDialog(dialog);
}

int RunHpFixRate(CVrnRecBaseView& view, int /*command*/) {
    CHPRateListDlg dialog(view, kFixRate);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
