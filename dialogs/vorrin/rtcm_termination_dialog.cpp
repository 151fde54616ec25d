// RTCM Termination: which line ends (CR, LF, both or none) follow each RTCM message the receiver
// puts out.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The two check boxes are the dialog's whole state: ShowDefaults or ShowQueried sets them, and
// SendSet turns them back into text.
class CVrnRTCMTermDlg final : public QuerySetDialog {
  public:
    explicit CVrnRTCMTermDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kRtcmTermination, str::kCouldNotGetSetRtcmTerminators) {}

  protected:
    void ShowDefaults() override {
        Controls().SetCheck(ctl::kTerminatorCr, true);
        Controls().SetCheck(ctl::kTerminatorLf, true);
    }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kRtcmTerminators, kQuery, group_tag::kDialogQuery,
                    true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        // The query goes out as a single command without maintenance mode around it, so its reply
        // is at index 0.
        if (group.GetCount() < 1) return false;
        const CBinaryData& reply = group.GetAt(0).reply;
        // Each box is set by its own search, so order and separator do not matter. A reply with
        // neither text clears both boxes and still counts as an answer.
        Controls().SetCheck(ctl::kTerminatorCr, reply.Find("CR") != CBinaryData::kNotFound);
        Controls().SetCheck(ctl::kTerminatorLf, reply.Find("LF") != CBinaryData::kNotFound);
        return true;
    }

    // "=CR+LF", "=CR", "=LF", or "=" alone for no terminator at all.
    void SendSet() override {
        const bool cr = Controls().GetCheck(ctl::kTerminatorCr);
        const bool lf = Controls().GetCheck(ctl::kTerminatorLf);
        // The plus sign joins the two names and so appears only when both are ticked: LF alone
        // gives "=LF".
        std::string payload = "=";
        if (cr) payload += "CR";
        if (cr && lf) payload += "+";
        if (lf) payload += "LF";
        SendCommand(family::kVorrin, vorrin::kRtcmTerminators, payload, group_tag::kDialogSet,
                    true);
    }
};

}  // namespace

int RunRtcmTermination(CVrnRecBaseView& view, int /*command*/) {
    CVrnRTCMTermDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
