// Select Macro File: the macro to play, remembered between runs (section "MACROS", "FileName").
#include <string_view>

#include "dialogs/macros/macro_player.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/file_chooser.h"
#include "platform/core/settings_store.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

// Lets the user choose a macro and then plays it. The name starts from the settings store, may be
// replaced through the file chooser, and lives in the dialog's text control until OK checks it and
// copies it to the field and the store. RunPlayMacro runs the two dialogs one after the other, so
// the player is built only from a name that OnOK has accepted.
constexpr const char* kSection = "MACROS";
constexpr const char* kEntry = "FileName";
constexpr std::string_view kNoneSelected = "NONE SELECTED";

// Only the name is put into upper case, so the constant must stay in capitals. "None Selected"
// matches; a longer name that merely starts that way does not.
bool IsNoneSelected(std::string_view name) {
    if (name.size() != kNoneSelected.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != kNoneSelected[i]) return false;
    }
    return true;
}

class CVrnMacroFileDlg final : public CVrnReceiver {
  public:
    explicit CVrnMacroFileDlg(CVrnRecBaseView& owner)
        : CVrnReceiver(owner, dlg::kSelectMacroFile) {}

    const std::string& FileName() const { return fileName_; }

  protected:
    bool OnInitDialog() override {
        SettingsStore* store = OwnerView().GetSettingsStore();
        fileName_ = store != nullptr ? store->GetText(kSection, kEntry) : std::string();
        // Without a store or a remembered name, the placeholder stands in the control.
        if (fileName_.empty()) fileName_ = kNoneSelected;
        Controls().SetText(ctl::kMacroFileName, fileName_);
        return true;
    }

    void OnControl(int id, ControlEvent event) override {
        if (id != ctl::kSelectMacroFileButton || event != ControlEvent::kClicked) return;
        const std::string shown = Controls().GetText(ctl::kMacroFileName);
        FileChooserRequest request;
        request.title = "Select Macro File";
        request.filter = LoadString(str::kFilterMacroFiles);
        request.defaultExtension = "MAC";
        // The placeholder is no file name, so the chooser then starts with an empty one.
        request.initialName = IsNoneSelected(shown) ? std::string() : shown;
        request.mustExist = true;
        request.notFound = MessageTemplateFromString(
            str::kFileNotFound, MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk);
        // Leaving the chooser without a choice keeps the name shown before.
        if (ShowFileChooser(Loop(), Id(), request) == modal_result::kOk && request.chosen) {
            Controls().SetText(ctl::kMacroFileName, *request.chosen);
        }
    }

    void OnOK() override {
        const std::string name = Controls().GetText(ctl::kMacroFileName);
        if (name.empty() || IsNoneSelected(name)) {
            // Returning before EndDialog keeps the dialog open for another try.
            ShowMessage(str::kValueMustBeSelected, MessageBoxRequest::Icon::kWarning);
            return;
        }
        fileName_ = name;
        // Without a store the choice still holds for this playback; it is just not remembered.
        if (SettingsStore* store = OwnerView().GetSettingsStore()) {
            store->SetText(kSection, kEntry, fileName_);
        }
        EndDialog(modal_result::kOk);
    }

  private:
    std::string fileName_;
};

}  // namespace

int RunPlayMacro(CVrnRecBaseView& view, int /*command*/) {
    CVrnMacroFileDlg chooser(view);
    // Cancelling here returns before any command is sent, so the identity is not read again.
    if (view.RunDialog(chooser) != modal_result::kOk) return modal_result::kCancel;
    CVrnPlayMacroDlg player(view, chooser.FileName());
    const int result = view.RunDialog(player);
    // Whatever the macro did, the status window shows the receiver as it is now.
    view.ReadIdentityAgain();
    return result;
}

}  // namespace vadoreru
