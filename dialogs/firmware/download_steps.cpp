// The menu's download: the settings dialog, then the download with the longer reply time-out;
// afterwards the receiver is identified afresh, so the status window and every firmware gate see
// the software now in it.
#include "dialogs/firmware/download_settings_dialog.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "dialogs/firmware/ostrel_download_dialog.h"
#include "dialogs/firmware/soft_download_dialog.h"
#include "dialogs/firmware/zemba_download_dialog.h"
#include "engine/command_engine.h"
#include "resources/command_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr int kDownloadResponseMs = 10000;
// The family values the Tools menu's downloads set for a receiver nobody identified.

// Runs the family's download window; the Tools menu's forced values become the families they
// stand for.
int RunWindow(CVrnRecBaseView& view, const DownloadRequest& request, DownloadReport& report) {
    CVrnRecDoc* doc = view.GetRecDoc();
    bool forced = false;
    if (doc != nullptr &&
        (doc->familyCode == kForcedOstrelFamily || doc->familyCode == kForcedZembaFamily)) {
        doc->familyCode =
            doc->familyCode == kForcedOstrelFamily ? family::kOstrelMkIV : family::kZemba;
        forced = true;
    }
    const int family = doc != nullptr ? doc->familyCode : 0;
    if (family == family::kOstrelMkIV || family == family::kOstrelMkV) {
        COstrelDownloadDlg dialog(view, request, report, forced);
        return view.RunDialog(dialog);
    }
    if (family == family::kZemba) {
        ZembaDownloadDlg dialog(view, request, report, forced);
        return view.RunDialog(dialog);
    }
    CVrnSoftDownloadDlg dialog(view, request, report);
    return view.RunDialog(dialog);
}

}  // namespace

int RunSoftwareDownload(CVrnRecBaseView& view, const DownloadRequest& request,
                        DownloadReport* report) {
    CommandEngine* engine = view.GetEngine();
    const int keptTimeout = engine ? engine->ResponseTimeoutMs() : 0;
    if (engine) engine->SetResponseTimeout(kDownloadResponseMs);
    DownloadReport local;
    const int result = RunWindow(view, request, report ? *report : local);
    if (CommandEngine* still = view.GetEngine()) {
        still->SetResponseTimeout(keptTimeout);
        still->WatchStrayRefusals(false);
    }
    if (CVrnRecDoc* doc = view.GetRecDoc()) doc->ForgetIdentity();
    view.SetPollPhase(0);
    return result;
}

int RunDownloadNewSoftware(CVrnRecBaseView& view, int /*command*/) {
    DownloadRequest request;
    {
        CVrnDownloadDlg settings(view);
        if (view.RunDialog(settings) != modal_result::kOk) return modal_result::kCancel;
        request.path = settings.Path();
        request.autoSwitch = settings.AutoSwitch();
    }
    return RunSoftwareDownload(view, request);
}

int RunForcedSoftwareDownload(CVrnRecBaseView& view, int command) {
    const bool zemba = command == cmd::kZembaSoftwareDownload;
    if (ShowStringMessage(view.ViewLoop(), view.ViewWindow(),
                          zemba ? str::kAskForcedZembaDownload : str::kAskForcedOstrelDownload,
                          MessageBoxRequest::Icon::kQuestion,
                          MessageBoxRequest::Buttons::kYesNo) != modal_result::kYes) {
        return modal_result::kCancel;
    }
    if (view.GetRecDoc() == nullptr) return modal_result::kCancel;
    ForceDownloadFamily(view, zemba);
    return RunDownloadNewSoftware(view, command);
}

void ForceDownloadFamily(CVrnRecBaseView& view, bool zemba) {
    // The group in flight (an identification probe, most likely) gets its failure now.
    if (CommandEngine* engine = view.GetEngine()) engine->Refresh();
    if (CVrnRecDoc* doc = view.GetRecDoc())
        doc->familyCode = zemba ? kForcedZembaFamily : kForcedOstrelFamily;
}

}  // namespace vadoreru
