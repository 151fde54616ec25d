// Automatic channel selection: the receiver picks its channel itself. No dialog: the family builds
// the group from the channel it is on, and the next status tick reads the channel again.
#include "commands/group_messages.h"
#include "dialogs/channels.h"
#include "dialogs/rec_base_view.h"
#include "engine/command_engine.h"
#include "engine/family_table.h"
#include "platform/core/modal.h"

namespace vadoreru {

int RunAutomaticChannel(CVrnRecBaseView& view, int /*command*/) {
    CVrnRecDoc* doc = view.GetRecDoc();
    CommandEngine* engine = view.GetEngine();
    if (doc == nullptr || engine == nullptr) return modal_result::kCancel;
    const FamilyRow* row = FindFamily(doc->familyCode);
    if (row == nullptr || row->buildAutomaticChannel == nullptr) return modal_result::kCancel;
    std::unique_ptr<CVrnCmdArray> group = row->buildAutomaticChannel(*doc, engine->Id());
    if (!group) return modal_result::kCancel;
    view.ViewLoop().Post(engine->Id(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    view.SetPollPhase(1);
    return modal_result::kOk;
}

}  // namespace vadoreru
