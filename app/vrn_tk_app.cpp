#include "app/vrn_tk_app.h"

#include "app/app_settings.h"
#include "app/options_dialogs.h"
#include "dialogs/access_code_options.h"
#include "resources/command_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

CVrnTKApp::CVrnTKApp(EventLoop& loop, SettingsStore& settings, VersionTexts versions)
    : loop_(loop), settings_(settings), versions_(std::move(versions)) {}

CVrnTKApp::~CVrnTKApp() = default;

bool CVrnTKApp::InitInstance(FrameHooks hooks) {
    updateRate_ =
        settings_.GetInt(settings::kMain, settings::kUpdateRate, settings::kDefaultUpdateRateMs);
    preferenceWord_ = settings_.GetSplit32(settings::kMain, settings::kPreferencesLo,
                                           settings::kPreferencesHi, settings::kAllConfirmations);
    // The macro, receiver and panel document templates are registered here once those documents
    // exist.
    frame_ = std::make_unique<CMainFrame>(loop_, settings_, *this, hooks);
    if (!frame_->Create()) return false;
    if (!startupFile_.empty()) {
        // A named file opens its own document and no receiver document is made. Macro files are
        // the only files the program opens, and their document type is not here yet: the user is
        // told, and start-up ends as when no document can be opened.
        ShowStringMessage(loop_, frame_->Id(), str::kCannotOpenStartupFile,
                          MessageBoxRequest::Icon::kError, MessageBoxRequest::Buttons::kOk,
                          startupFile_);
        return false;
    }
    if (makeReceiver_ && !makeReceiver_()) return false;
    if (hooks.show) hooks.show();
    // Time texts need no set-up: every conversion goes through timegm/gmtime_r (universal time).
    return true;
}

bool CVrnTKApp::UpdateCommand(int command, CommandState& /*state*/) {
    switch (command) {
        case cmd::kAbout:
        case cmd::kEditPreferences:
        case cmd::kChangeUpdateRate:
        case cmd::kMaintenanceAccessCode:
        case cmd::kExit:
            return true;
        default:
            return false;
    }
}

bool CVrnTKApp::OnCommand(int command) {
    switch (command) {
        case cmd::kAbout:
            About();
            return true;
        case cmd::kEditPreferences:
            EditPreferences();
            return true;
        case cmd::kChangeUpdateRate:
            ChangeUpdateRate();
            return true;
        case cmd::kMaintenanceAccessCode:
            EditDefaultAccessCode();
            return true;
        case cmd::kExit:
            Exit();
            return true;
        default:
            return false;
    }
}

void CVrnTKApp::Exit() {
    const int answer =
        ShowStringMessage(loop_, frame_->Id(), str::kConfirmQuit,
                          MessageBoxRequest::Icon::kQuestion, MessageBoxRequest::Buttons::kYesNo);
    if (answer != modal_result::kYes) return;
    settings_.SetInt(settings::kMain, settings::kUpdateRate, updateRate_);
    frame_->Close();
}

void CVrnTKApp::EditPreferences() {
    CPreferenceDlg dialog(loop_, frame_->Id(), preferenceWord_);
    if (dialog.DoModal() != modal_result::kOk) return;
    preferenceWord_ = dialog.PreferenceWord();
    settings_.SetSplit32(settings::kMain, settings::kPreferencesLo, settings::kPreferencesHi,
                         preferenceWord_);
}

void CVrnTKApp::ChangeUpdateRate() {
    CUpdateRateDlg dialog(loop_, frame_->Id(), updateRate_);
    if (dialog.DoModal() == modal_result::kOk) updateRate_ = dialog.UpdateRateMs();
}

void CVrnTKApp::About() {
    CAboutDlg dialog(loop_, frame_->Id(), versions_);
    dialog.DoModal();
}

void CVrnTKApp::EditDefaultAccessCode() {
    MaintAccessCode codes(&settings_);
    AccessCodeOptionsDialog dialog(loop_, frame_->Id(), codes, std::nullopt);
    dialog.DoModal();
}

}  // namespace vadoreru
