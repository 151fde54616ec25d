/*
 * Lets the user pick the software file and checks the choice before a download may start. The
 * dialog opens with the remembered settings, the select button replaces the path through the file
 * chooser, and OK validates the field's text again, saves it and closes. The caller reads the path
 * and the switch choice from the object after an OK result. Name rules and the check box depend on
 * the receiver's family.
 */
#include "dialogs/firmware/download_settings_dialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "dialogs/firmware/firmware_choosers.h"
#include "firmware/h86_name.h"
#include "firmware/image_names.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr const char* kSection = "Download";
constexpr const char* kNoneSelected = "NONE SELECTED";

// The sizes are compared first because std::equal reads as many characters from the second text as
// the first one has. Only the given text is raised to upper case, so the constant must stay in
// capitals.
bool NothingChosen(std::string_view text) {
    const std::string_view none = kNoneSelected;
    return text.empty() || (text.size() == none.size() &&
                            std::equal(text.begin(), text.end(), none.begin(), [](char a, char b) {
                                return std::toupper(static_cast<unsigned char>(a)) == b;
                            }));
}

}  // namespace

CVrnDownloadDlg::CVrnDownloadDlg(CVrnRecBaseView& owner)
    : CVrnReceiver(owner, dlg::kSoftwareDownload) {}

// A family code of 0 is treated as a Vorrin, so the H86 name rule and the check box apply to it
// too.
bool CVrnDownloadDlg::VorrinFamily() {
    const int family = OwnerView().FamilyCode();
    return family == family::kVorrin || family == 0;
}

bool CVrnDownloadDlg::OnInitDialog() {
    const SettingsStore* store = OwnerView().GetSettingsStore();
    path_ = store ? store->GetText(kSection, "FileName", kNoneSelected) : kNoneSelected;
    Controls().SetText(ctl::kDownloadFileEdit, path_);
    if (VorrinFamily()) {
        autoSwitch_ = store ? store->GetInt(kSection, "AutoSwitch", 1) != 0 : true;
        Controls().SetCheck(ctl::kDownloadAutoSwitch, autoSwitch_);
    } else {
        autoSwitch_ = false;
        Controls().Show(ctl::kDownloadAutoSwitch, false);
    }
    return true;
}

void CVrnDownloadDlg::OnControl(int id, ControlEvent event) {
    if (id != ctl::kDownloadSelectFile || event != ControlEvent::kClicked) return;
    const CVrnRecDoc* doc = OwnerView().GetRecDoc();
    const std::string highest =
        firmware::MaxAreaText(doc != nullptr ? doc->status.thirdVersion : std::string());
    // Maps 0 to the Vorrin code, in line with VorrinFamily, so that the chooser and OnOK go by the
    // same family.
    const int family = OwnerView().FamilyCode() == 0 ? family::kVorrin : OwnerView().FamilyCode();
    if (auto chosen = ChooseFirmwareFile(Loop(), Id(), family, path_, highest)) {
        path_ = *chosen;
        Controls().SetText(ctl::kDownloadFileEdit, path_);
    }
}

void CVrnDownloadDlg::OnOK() {
    path_ = Controls().GetText(ctl::kDownloadFileEdit);
    if (NothingChosen(path_)) {
        ShowMessage(str::kValueMustBeSelected, MessageBoxRequest::Icon::kError);
        return;
    }
    // A remembered name skipped the chooser's checks: they are made again here.
    if (VorrinFamily() && !firmware::CheckH86Name(path_, "00", "99")) {
        ShowMessage(str::kInvalidH86FileName, MessageBoxRequest::Icon::kError);
        return;
    }
    if (!VorrinFamily() && !firmware::HasBinExtension(path_)) {
        ShowMessage(str::kNotABinaryImage, MessageBoxRequest::Icon::kError, path_);
        return;
    }
    // The error_code overload reports failure instead of throwing; a missing file or a directory
    // ends in the message below.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_, error)) {
        ShowMessage(str::kCouldNotOpenSoftwareFile, MessageBoxRequest::Icon::kError, path_);
        return;
    }
    autoSwitch_ = VorrinFamily() && Controls().GetCheck(ctl::kDownloadAutoSwitch);
    // Reached only after the checks have passed, so a refused name does not replace the remembered
    // one.
    if (SettingsStore* store = OwnerView().GetSettingsStore()) {
        store->SetText(kSection, "FileName", path_);
        store->SetInt(kSection, "AutoSwitch", autoSwitch_ ? 1 : 0);
    }
    EndDialog(modal_result::kOk);
}

}  // namespace vadoreru
