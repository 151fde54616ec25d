// Send/Receive VBS Tables: which file, which way and which tables; then the transfer runs.
#include <filesystem>
#include <string>
#include <system_error>

#include "dialogs/rec_base_view.h"
#include "dialogs/vorrin/table_transfer_dialog.h"
#include "dialogs/vorrin/vbs_tables.h"
#include "dialogs/vrn_receiver.h"
#include "platform/core/file_chooser.h"
#include "platform/core/settings_store.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

constexpr const char* kSection = "VBSTables";
// Stands in the file edit until a file is chosen. OnOK refuses it in any letter case, and
// ChooseFile does not offer it as a name.
constexpr const char* kNoFile = "NONE SELECTED";

// Folds only the letters A to Z; other characters must match exactly.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Collects the choice and checks it, but moves no table itself: RunVbsTables starts the transfer
// after OK. The members are filled from the settings at the start and later from the controls by
// ReadControls, which OnOK and ChooseFile call first, because typing in the controls does not
// update the members.
class CVrnVBSTables final : public CVrnReceiver {
  public:
    explicit CVrnVBSTables(CVrnRecBaseView& owner)
        : CVrnReceiver(owner, dlg::kSendReceiveVbsTables) {}

    // Meant for after OK, when OnOK has read and checked the members. Radio index 1 is receiving.
    VbsTableTransfer Transfer() const { return {fileName_, direction_ == 1, almanac_, siteRef_}; }

  protected:
    bool OnInitDialog() override {
        // Without a store the members keep their initial values: no file, both tables. The
        // direction is not stored and starts as a send.
        if (SettingsStore* store = OwnerView().GetSettingsStore()) {
            fileName_ = store->GetText(kSection, "FileName", kNoFile);
            almanac_ = store->GetInt(kSection, "Almanac", 1) != 0;
            siteRef_ = store->GetInt(kSection, "SiteRef", 1) != 0;
        }
        // Comes after the stored settings, so that a table switched off in an earlier run does not
        // stay off in a macro.
        if (Recording()) {
            // A macro can only send, and always both tables.
            Controls().Enable(ctl::kVbsTablesReceive, false);
            Controls().Enable(ctl::kVbsTablesAlmanac, false);
            Controls().Enable(ctl::kVbsTablesSiteRef, false);
            almanac_ = true;
            siteRef_ = true;
        }
        Controls().SetText(ctl::kVbsTablesFileEdit, fileName_);
        Controls().SetCheck(ctl::kVbsTablesAlmanac, almanac_);
        Controls().SetCheck(ctl::kVbsTablesSiteRef, siteRef_);
        // kVbsTablesSend stands for the whole radio group: index 0 is send, 1 is receive.
        Controls().SetRadioIndex(ctl::kVbsTablesSend, direction_);
        return true;
    }

    void OnControl(int id, ControlEvent event) override {
        if (id == ctl::kVbsTablesSelectFile && event == ControlEvent::kClicked) ChooseFile();
    }

    void OnOK() override {
        ReadControls();
        if (fileName_.empty() || SameIgnoringCase(fileName_, kNoFile)) {
            ShowMessage(str::kValueMustBeSelected);
            Controls().SetFocus(ctl::kVbsTablesFileEdit);
            return;
        }
        // A negative index counts as no direction selected.
        if (direction_ < 0) {
            ShowMessage(str::kValueMustBeSelected);
            Controls().SetFocus(ctl::kVbsTablesSend);
            return;
        }
        if (!almanac_ && !siteRef_) {
            ShowMessage(str::kSelectAtLeastOneTable);
            Controls().SetFocus(ctl::kVbsTablesSiteRef);
            return;
        }
        // A macro records the file name alone, so the file need not exist yet. The stored settings
        // below are also left as they are, so the forced table choice does not replace the user's
        // own.
        if (!Recording() && !FileFitsDirection()) {
            Controls().SetFocus(ctl::kVbsTablesFileEdit);
            return;
        }
        if (!Recording()) {
            if (SettingsStore* store = OwnerView().GetSettingsStore()) {
                store->SetText(kSection, "FileName", fileName_);
                store->SetInt(kSection, "Almanac", almanac_ ? 1 : 0);
                store->SetInt(kSection, "SiteRef", siteRef_ ? 1 : 0);
            }
        }
        EndDialog(modal_result::kOk);
    }

  private:
    void ReadControls() {
        fileName_ = Controls().GetText(ctl::kVbsTablesFileEdit);
        almanac_ = Controls().GetCheck(ctl::kVbsTablesAlmanac);
        siteRef_ = Controls().GetCheck(ctl::kVbsTablesSiteRef);
        direction_ = Controls().GetRadioIndex(ctl::kVbsTablesSend);
    }

    // A send needs a file to read; a receive replaces an existing file only when the user has
    // said so, here or in the chooser.
    bool FileFitsDirection() {
        namespace fs = std::filesystem;
        // With an error code, status reports a missing or unreachable path without throwing.
        std::error_code ec;
        const fs::file_status status = fs::status(fs::path(fileName_), ec);
        // A folder or a missing path fails here, and OnOK then keeps the dialog open.
        if (direction_ == 0) {
            if (fs::is_regular_file(status)) return true;
            ShowMessage(str::kCouldNotOpenFile, MessageBoxRequest::Icon::kError, fileName_);
            return false;
        }
        // The consent holds for exactly this name. After the chooser has confirmed "a.tbl", typing
        // "b.tbl" brings the question again if that file exists.
        if (!fs::exists(status) || fileName_ == overwriteConfirmed_) return true;
        const int answer = ShowStringMessage(Loop(), Id(), str::kFileExistsReplace,
                                             MessageBoxRequest::Icon::kWarning,
                                             MessageBoxRequest::Buttons::kYesNo, fileName_);
        if (answer != modal_result::kYes) return false;
        overwriteConfirmed_ = fileName_;
        return true;
    }

    void ChooseFile() {
        // The direction decides the kind of chooser and the typed name is its starting point, so
        // both must be current.
        ReadControls();
        const bool receive = direction_ == 1;
        FileChooserRequest request;
        request.save = receive;
        request.title = "Select VBS Tables File";
        request.filter = std::string(LoadString(str::kFilterVbsTableFiles));
        request.defaultExtension = "tbl";
        request.initialName = SameIgnoringCase(fileName_, kNoFile) ? std::string() : fileName_;
        request.mustExist = !receive;
        request.promptOverwrite = receive;
        using Icon = MessageBoxRequest::Icon;
        using Buttons = MessageBoxRequest::Buttons;
        request.notFound =
            MessageTemplateFromString(str::kFileNotFound, Icon::kWarning, Buttons::kOk);
        request.overwriteQuestion =
            MessageTemplateFromString(str::kFileExistsReplace, Icon::kWarning, Buttons::kYesNo);
        if (ShowFileChooser(Loop(), Id(), request) != modal_result::kOk || !request.chosen) return;
        // The dialog may have ended while the chooser was open; its controls are then left alone.
        if (!IsRunning()) return;
        // Only the control is set here; fileName_ follows at the next ReadControls.
        Controls().SetText(ctl::kVbsTablesFileEdit, *request.chosen);
        // The chooser asked before naming an existing file for a receive.
        if (receive) overwriteConfirmed_ = *request.chosen;
    }

    std::string fileName_ = kNoFile;
    bool almanac_ = true;
    bool siteRef_ = true;
    int direction_ = 0;
    std::string overwriteConfirmed_;
};

}  // namespace

int RunVbsTableTransfer(CVrnRecBaseView& view, const VbsTableTransfer& transfer, bool autoClose) {
    CVrnTablesDlg dialog(view, transfer, autoClose);
    return view.RunDialog(dialog);
}

int RunVbsTableSend(CVrnRecBaseView& view, const std::string& file, bool almanac, bool sites) {
    return RunVbsTableTransfer(view, {file, false, almanac, sites}, true);
}

int RunVbsTables(CVrnRecBaseView& view, int command) {
    (void)command;
    CVrnVBSTables choice(view);
    const int chosen = view.RunDialog(choice);
    // Any result but OK ends the command with no transfer started, and the caller gets that
    // result.
    if (chosen != modal_result::kOk) return chosen;
    return RunVbsTableTransfer(view, choice.Transfer(), false);
}

}  // namespace vadoreru
