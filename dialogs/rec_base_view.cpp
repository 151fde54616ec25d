/*
 * Gives the configuration dialogs what they need from their owning view: facts about the connected
 * receiver, the mode command and a modal run that tells the engine a dialog is open. The document
 * and the engine can each be absent, so they are fetched and checked on every call.
 */
#include "dialogs/rec_base_view.h"

#include <memory>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/vrn_cmd_array.h"
#include "dialogs/vrn_receiver.h"
#include "engine/command_engine.h"
#include "link/maint_access_code.h"

namespace vadoreru {

// Gives 0 for a macro view or without a document. Otherwise the code is looked up by serial
// number, or is the default when the view has no code table.
std::int32_t CVrnRecBaseView::AccessCode() {
    const CVrnRecDoc* doc = GetRecDoc();
    if (IsMacroView() || doc == nullptr) return 0;
    if (const MaintAccessCode* codes = GetAccessCodes()) return codes->For(doc->serialNumber);
    return MaintAccessCode::kDefaultCode;
}

int CVrnRecBaseView::FamilyCode() {
    const CVrnRecDoc* doc = GetRecDoc();
    return doc != nullptr && !IsMacroView() ? doc->familyCode : family::kNone;
}

// The order is that of characters, not numbers: "5.10" sorts before "5.9". Without a blank, find
// gives npos and the whole text is kept; without a document the version is empty and sorts before
// any other text.
int CVrnRecBaseView::CompareFirmwareVersion(std::string_view text) {
    const CVrnRecDoc* doc = GetRecDoc();
    std::string_view version = doc != nullptr ? std::string_view(doc->firmwareVersion) : "";
    version = version.substr(0, version.find(' '));
    return version.compare(text);
}

int CVrnRecBaseView::CompareSoftwareVersion(std::string_view text) {
    const CVrnRecDoc* doc = GetRecDoc();
    const std::string_view version = doc != nullptr ? std::string_view(doc->softwareVersion) : "";
    return version.compare(text);
}

// From "2.0 (Jul 5b)" this compares "Jul 5". A version without "(" counts as an empty tag.
int CVrnRecBaseView::CompareBuildTag(std::string_view text) {
    const CVrnRecDoc* doc = GetRecDoc();
    std::string_view version = doc != nullptr ? std::string_view(doc->firmwareVersion) : "";
    const std::size_t open = version.find('(');
    version = open == std::string_view::npos ? std::string_view() : version.substr(open + 1);
    version = version.substr(0, version.find_first_of("b)"));
    return version.compare(text);
}

void CVrnRecBaseView::SetReceiverMode(std::string_view modeText) {
    // The mode group is the receiver view's own: its answer goes to the engine, whose status
    // reading shows the new mode and reads the status again. A macro view keeps it.
    CommandEngine* engine = GetEngine();
    auto group = std::make_unique<CVrnCmdArray>(engine ? engine->Id() : ViewWindow());
    group->Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kDetectorMode, true, modeText));
    // Drops the leading "=". The empty case is kept apart because substr(1) on an empty view
    // throws.
    const std::string_view zembaText = modeText.empty() ? modeText : modeText.substr(1);
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kSetOutputFormat, true, zembaText));
    group->tag = group_tag::kReceiverMode;
    ViewLoop().Post(ViewWindow(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
}

void CVrnRecBaseView::SetDialogOpen(bool open) {
    dialogOpen_ = open;
    if (CommandEngine* engine = GetEngine()) engine->SetDialogOpen(open);
}

int CVrnRecBaseView::RunDialog(CVrnReceiver& dialog) {
    // A dialog can be run from another one; restoring the earlier state keeps the inner one's end
    // from reporting that none is open.
    const bool wasOpen = dialogOpen_;
    SetDialogOpen(true);
    CommandEngine* engine = GetEngine();
    if (engine && dialog.IsMonitor()) engine->SetMonitorDialog(dialog.Id());
    const int result = dialog.DoModal();
    // The engine may have gone with the document while the dialog ran.
    if ((engine = GetEngine()) != nullptr && dialog.IsMonitor()) {
        engine->SetMonitorDialog(kNoWindow);
    }
    SetDialogOpen(wasOpen);
    return result;
}

void CVrnRecBaseView::SetPollPhase(int phase) {
    if (CommandEngine* engine = GetEngine()) engine->SetPollPhase(phase);
}

}  // namespace vadoreru
