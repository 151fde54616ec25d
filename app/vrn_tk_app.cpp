/*
 * Start-up reads the saved settings, builds the main frame and then the macro document machinery,
 * and opens either a named file or the receiver document. After that, commands go first to the
 * file commands and then to a fixed list handled here, whose handlers open modal dialogs over the
 * frame or quit. The update rate and the preference word are kept in memory as the values in
 * force. The frame has to be created before documents are registered, because the document manager
 * works inside its windows.
 */
#include "app/vrn_tk_app.h"

#include "app/app_settings.h"
#include "app/options_dialogs.h"
#include "dialogs/access_code_options.h"
#include "dialogs/macros/mac_view.h"
#include "dialogs/macros/macro_window_document.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

CVrnTKApp::CVrnTKApp(EventLoop& loop, SettingsStore& settings, VersionTexts versions)
    : loop_(loop), settings_(settings), versions_(std::move(versions)) {}

CVrnTKApp::~CVrnTKApp() = default;

bool CVrnTKApp::InitInstance(FrameHooks hooks) {
    updateRate_ =
        settings_.GetInt(settings::kMain, settings::kUpdateRate, settings::kDefaultUpdateRateMs);
    // The 32-bit word is stored as two settings, a low and a high half; kAllConfirmations applies
    // when nothing is stored.
    preferenceWord_ = settings_.GetSplit32(settings::kMain, settings::kPreferencesLo,
                                           settings::kPreferencesHi, settings::kAllConfirmations);
    frame_ = std::make_unique<CMainFrame>(loop_, settings_, *this, hooks);
    if (!frame_->Create()) return false;
    // Must come after Create, since it uses the frame's id, child frames and menus, and before
    // OpenPath, which needs documents_.
    RegisterDocumentTypes();
    if (!startupFile_.empty()) {
        // A named file (a macro) opens its own document and no receiver document is made; one that
        // does not open has been reported, and start-up ends.
        if (documents_->OpenPath(startupFile_) == nullptr) return false;
    } else if (makeReceiver_ && !makeReceiver_()) {
        // Only a factory that returns false ends start-up; with no factory set, the program goes
        // on without a receiver document.
        return false;
    }
    // Left to the end so that a failed start-up returns before this hook runs.
    if (hooks.show) hooks.show();
    // Time texts need no set-up: every conversion goes through timegm/gmtime_r (universal time).
    return true;
}

void CVrnTKApp::RegisterDocumentTypes() {
    // The app owns the list; the document manager and the frame's menus get plain pointers to it.
    recentFiles_ = std::make_unique<RecentFileList>(&settings_, cmd::kRecentFile1);
    recentFiles_->Load();
    documents_ = std::make_unique<DocumentManager>(loop_, frame_->ChildFrames(),
                                                   DocumentTextsFromStrings(), recentFiles_.get());
    documents_->SetOwner(frame_->Id());
    // The receiver document and the panels are made by the receiver station; only macros come
    // and go through the file commands.
    DocTemplate::Factories macro;
    macro.document = [] { return std::make_unique<MacroDocument>(); };
    // A document of another type yields no view, as CVrnMacView needs a MacroDocument.
    macro.view = [this](EventLoop& loop, Document& document) -> std::unique_ptr<View> {
        auto* macroDocument = dynamic_cast<MacroDocument*>(&document);
        if (macroDocument == nullptr) return nullptr;
        return std::make_unique<CVrnMacView>(loop, *macroDocument, &settings_);
    };
    documents_->AddTemplate(std::make_unique<DocTemplate>(
        menu::kMacro, LoadString(str::kMacroDocumentStrings), std::move(macro)));
    // Holds on to the manager, so documents_ has to exist first.
    fileCommands_ = std::make_unique<DocumentCommands>(
        *documents_, FileCommandNumbers{cmd::kFileNew, cmd::kFileOpen, cmd::kFileClose,
                                        cmd::kFileSave, cmd::kFileSaveAs});
    frame_->Menus().SetRecentFiles(recentFiles_.get());
}

// Before documents are registered there is nothing to ask about, so closing may go ahead.
bool CVrnTKApp::CloseAllDocuments() {
    return documents_ == nullptr || documents_->CloseAll();
}

void CVrnTKApp::CloseChildFrame(ChildFrame& frame) {
    Document* document = frame.GetDocument();
    // The manager is asked first, so a frame whose document it does not hold is left open.
    if (documents_ && document && documents_->Contains(document)) documents_->CloseFrame(frame);
}

// Keep these cases in step with OnCommand: returning true claims the command, and state is left as
// it was passed in.
bool CVrnTKApp::UpdateCommand(int command, CommandState& state) {
    if (fileCommands_ && fileCommands_->UpdateCommand(command, state)) return true;
    switch (command) {
        case cmd::kFilePrintSetup:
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
    // File commands get the first chance; the pointer is null until RegisterDocumentTypes has run.
    if (fileCommands_ && fileCommands_->OnCommand(command)) return true;
    switch (command) {
        case cmd::kFilePrintSetup:
            loop_.PrintSetup(frame_->Id());
            return true;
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
    // ChangeUpdateRate alters only the member, and the store is written here after a Yes. If 1000
    // is stored and the user picks 2000, then answers No, 2000 is in force but 1000 is still
    // stored.
    settings_.SetInt(settings::kMain, settings::kUpdateRate, updateRate_);
    frame_->Close();
}

void CVrnTKApp::EditPreferences() {
    CPreferenceDlg dialog(loop_, frame_->Id(), preferenceWord_);
    if (dialog.DoModal() != modal_result::kOk) return;
    preferenceWord_ = dialog.PreferenceWord();
    // Unlike the update rate, preferences are stored as soon as the dialog is accepted.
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
    // The empty optional means no receiver family is given; codes is declared first so that it
    // outlives the dialog using it.
    AccessCodeOptionsDialog dialog(loop_, frame_->Id(), codes, std::nullopt);
    dialog.DoModal();
}

}  // namespace vadoreru
