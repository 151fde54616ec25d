// GPS Type: tells the receiver which GPS module it carries. The receiver is reset to take the new
// type, so the text is checked before anything is sent: a text the receiver cannot take in its
// quoted payload would otherwise cost a reset for nothing.
#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/catalogue.h"
#include "dialogs/vorrin/gps_type_text.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

class CVrnGPSTypeDlg final : public QuerySetDialog {
  public:
    explicit CVrnGPSTypeDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kGpsType, str::kCouldNotGetSetGpsType) {}

  protected:
    void ShowDefaults() override { Controls().SetText(ctl::kGpsTypeEdit, ""); }

    void SendQuery() override {
        SendMaintCommand(vorrin::kGpsType, kQuery, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        const int at = QueriedIndex();
        if (at >= group.GetCount()) return false;
        const std::optional<std::string> type = GpsTypeOfReply(group.GetAt(at).reply.Text());
        if (!type) return false;
        Controls().SetText(ctl::kGpsTypeEdit, *type);
        return true;
    }

    void SendSet() override {
        const std::optional<std::string> type =
            GpsTypeToSend(Controls().GetText(ctl::kGpsTypeEdit));
        if (!type) {
            ShowMessage(str::kValueMustBeSelected, MessageBoxRequest::Icon::kWarning);
            Controls().SetFocus(ctl::kGpsTypeEdit);
            return;
        }
        SendMaintCommandAndReset(vorrin::kGpsType, "=\"" + *type + "\"", group_tag::kDialogSet,
                                 true);
    }

    // The reset changed what the receiver reports: read its whole status again.
    void AfterLiveSet() override { OwnerView().SetPollPhase(0); }
};

}  // namespace

int RunGpsType(CVrnRecBaseView& view, int /*command*/) {
    CVrnGPSTypeDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
