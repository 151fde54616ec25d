// Automatic site output: the receiver chooses the sites it puts out itself. No dialog: the view
// posts the group and the table is read again by the status passes.
#include <memory>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/vrn_cmd_array.h"
#include "dialogs/rec_base_view.h"
#include "dialogs/vbs_sites.h"
#include "engine/command_engine.h"

namespace vadoreru {

namespace {

// The view's own group: a receiver view's engine reads its answer (as it reads a mode group's),
// a macro view records it.
std::unique_ptr<CVrnCmdArray> ViewGroup(CVrnRecBaseView& view, int tag) {
    CommandEngine* engine = view.GetEngine();
    auto group = std::make_unique<CVrnCmdArray>(engine ? engine->Id() : view.ViewWindow());
    group->tag = tag;
    return group;
}

void Post(CVrnRecBaseView& view, std::unique_ptr<CVrnCmdArray> group) {
    view.ViewLoop().Post(view.ViewWindow(), msg::kCommandRequest, kRequestGroup,
                         Box(std::move(group)));
}

}  // namespace

int RunRemoteSitesAuto(CVrnRecBaseView& view, int /*command*/) {
    const int family = view.IsMacroView() ? view.MacroFamily() : view.FamilyCode();
    CVrnRecDoc* doc = view.GetRecDoc();
    // Lower case asks a receiver that reports the extended status.
    const bool extended = doc != nullptr && !view.IsMacroView() && doc->status.extendedStatus;
    const char* letter = extended ? "a" : "A";
    auto group = ViewGroup(view, group_tag::kDialogSet);
    if (family == family::kOstrelMkIV) {
        group->Add(
            std::make_unique<CVrnCmd>(family::kOstrelMkIV, ostrel::kSetStationsMkIV, true, letter));
    } else if (family == family::kOstrelMkV) {
        group->Add(std::make_unique<CVrnCmd>(family::kOstrelMkV, ostrel::kSetStationsMkV, true,
                                             std::string(letter) + ",0"));
    } else if (family == family::kZemba) {
        group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kSetRemoteSites, true, "A"));
    }
    Post(view, std::move(group));
    if (doc != nullptr && !view.IsMacroView()) doc->remoteSiteCount = 0;
    return modal_result::kOk;
}

int RunGlonassSitesAuto(CVrnRecBaseView& view, int /*command*/) {
    auto group = ViewGroup(view, group_tag::kReceiverMode);
    group->Add(std::make_unique<CVrnCmd>(family::kZemba, zemba::kSetGlonassSites, true, "A"));
    Post(view, std::move(group));
    CVrnRecDoc* doc = view.GetRecDoc();
    if (doc != nullptr && !view.IsMacroView()) doc->glonassSiteCount = 0;
    return modal_result::kOk;
}

}  // namespace vadoreru
