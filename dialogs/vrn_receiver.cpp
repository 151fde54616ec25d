/*
 * Carries the traffic between a receiver dialog and its owner view. The Send methods differ in
 * which commands they put around the requested one; SendBuilt runs their builders, and SendGroup
 * addresses the group to this dialog and posts it to the owner. The finished group returns through
 * OnMessage, which matches it by reply window, updates the counters and lends it to OnReply.
 * Recording replaces the access code by 0 and closes the firmware gates.
 */
#include "dialogs/vrn_receiver.h"

#include <new>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "engine/version_compare.h"
#include "engine/vorrin/maint_group.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// Called while the base class is being initialised, so an unknown id throws before any dialog
// exists.
const DialogTemplate& TemplateOf(int templateId) {
    const DialogTemplate* tmpl = FindDialogTemplate(templateId);
    if (tmpl == nullptr) throw std::logic_error("no dialog template " + std::to_string(templateId));
    return *tmpl;
}

}  // namespace

CVrnReceiver::CVrnReceiver(CVrnRecBaseView& owner, int templateId)
    : Dialog(owner.ViewLoop(), TemplateOf(templateId), owner.ViewWindow()),
      owner_(owner),
      recording_(owner.IsMacroView()) {}

std::unique_ptr<CVrnCmdArray> CVrnReceiver::NewGroup() {
    return std::make_unique<CVrnCmdArray>(Id());
}

std::unique_ptr<CVrnCmd> CVrnReceiver::Command(int familyMask, int code, Payload payload) {
    // The presence of a payload separates a set from a query, so an empty string that is present
    // still makes a set.
    return std::make_unique<CVrnCmd>(familyMask, code, payload.has_value(),
                                     payload.value_or(std::string_view()));
}

std::unique_ptr<CVrnCmdArray> CVrnReceiver::BuildMaintGroup() {
    auto group = NewGroup();
    auto maint = vorrin::BuildMaintGroup(Id(), recording_ ? 0 : owner_.AccessCode());
    // The commands move over one by one, taken from the front to keep their order, so that they
    // end up in a group made by the virtual NewGroup.
    while (maint->GetCount() > 0)
        group->Add(maint->RemoveAt(0));
    return group;
}

bool CVrnReceiver::FirmwareAtLeast(std::string_view version) {
    const CVrnRecDoc* doc = owner_.GetRecDoc();
    return !recording_ && doc != nullptr && VersionAtLeast(doc->firmwareVersion, version);
}

bool CVrnReceiver::FirmwareAbove(std::string_view version) {
    const CVrnRecDoc* doc = owner_.GetRecDoc();
    return !recording_ && doc != nullptr && CompareVersion(doc->firmwareVersion, version) > 0;
}

bool CVrnReceiver::PlainMaintQuery() {
    return FirmwareAtLeast(kPlainQueriesFrom);
}

int CVrnReceiver::QueriedIndex() {
    // Right for queries only: a command with a payload is put at kMaintInsertAt whatever the
    // firmware.
    return PlainMaintQuery() ? 0 : vorrin::kMaintInsertAt;
}

bool CVrnReceiver::SendGroup(std::unique_ptr<CVrnCmdArray> group, int tag, bool lock) {
    try {
        // OnMessage accepts a returning group only if it carries this id.
        group->replyWindow = Id();
        group->tag = tag;
        if (lock) LockButtons(true);
        ++inFlight_;
        Loop().Post(Owner(), msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
        return true;
    } catch (const std::bad_alloc&) {
        // Frees the commands before the message box needs memory of its own.
        group.reset();
        OnOutOfMemory();
        return false;
    }
}

bool CVrnReceiver::SendBuilt(const std::function<std::unique_ptr<CVrnCmdArray>()>& build, int tag,
                             bool lock) {
    std::unique_ptr<CVrnCmdArray> group;
    try {
        group = build();
    } catch (const std::bad_alloc&) {
        group.reset();
        OnOutOfMemory();
        return false;
    }
    // Outside the try block because SendGroup handles its own memory failure; the user is told
    // once.
    return SendGroup(std::move(group), tag, lock);
}

bool CVrnReceiver::SendCommand(int familyMask, int code, Payload payload, int tag, bool lock) {
    // Capturing by reference works here and in the methods below because SendBuilt calls the
    // builder before it returns.
    return SendBuilt(
        [&] {
            auto group = NewGroup();
            group->Add(Command(familyMask, code, payload));
            return group;
        },
        tag, lock);
}

bool CVrnReceiver::SendPasswordCommand(int code, Payload payload, int tag, bool lock) {
    return SendBuilt(
        [&] {
            auto group = NewGroup();
            const std::int32_t accessCode = recording_ ? 0 : owner_.AccessCode();
            // The access code comes first, so a handler finds the answer to the real command at
            // index 1.
            group->Add(Command(vorrin::kPassword, FormatC("=%ld", static_cast<long>(accessCode))));
            group->Add(Command(code, payload));
            return group;
        },
        tag, lock);
}

bool CVrnReceiver::SendMaintCommand(int code, Payload payload, int tag, bool lock) {
    // Only queries can skip maintenance mode here; a set is wrapped on every firmware.
    if (!payload && PlainMaintQuery())
        return SendCommand(family::kVorrin, code, payload, tag, lock);
    return SendBuilt(
        [&] {
            auto group = BuildMaintGroup();
            // Lands between maintenance on and maintenance off: access code 0, on 1, this command
            // 2, off 3.
            group->InsertAt(vorrin::kMaintInsertAt, Command(code, payload));
            return group;
        },
        tag, lock);
}

bool CVrnReceiver::SendMaintCommandAndReset(int code, Payload payload, int tag, bool lock) {
    return SendBuilt(
        [&] {
            auto group = BuildMaintGroup();
            // Drops maintenance off, so the group becomes access code, maintenance on, the
            // command, reset.
            group->RemoveAt(group->GetCount() - 1);
            group->Add(Command(code, payload));
            group->Add(Command(vorrin::kReset, kQuery));
            return group;
        },
        tag, lock);
}

bool CVrnReceiver::SendHpCommand(int code, Payload payload, int tag, bool lock) {
    if (!payload && !recording_) return SendCommand(family::kVorrin, code, payload, tag, lock);
    return SendBuilt(
        [&] {
            auto group = NewGroup();
            group->Add(Command(code, payload));
            // A set's answer therefore holds two entries, a query's just one.
            if (payload) group->Add(Command(vorrin::kHpSendSettings, kQuery));
            return group;
        },
        tag, lock);
}

void CVrnReceiver::OnOutOfMemory() {
    ShowMessage(str::kMemoryLow);
    EndDialog(modal_result::kCancel);
}

int CVrnReceiver::ShowMessage(int stringId, MessageBoxRequest::Icon icon, std::string_view arg1,
                              std::string_view arg2) {
    return ShowStringMessage(Loop(), Id(), stringId, icon, MessageBoxRequest::Buttons::kOk, arg1,
                             arg2);
}

void CVrnReceiver::FailWith(int stringId) {
    ShowMessage(stringId);
    EndDialog(modal_result::kCancel);
}

bool CVrnReceiver::IsFailure(int result) {
    return result == group_result::kTimeout || result == group_result::kRefused ||
           result == group_result::kLinkError;
}

bool CVrnReceiver::IsKnownResult(int result) {
    return result == group_result::kDone || IsFailure(result);
}

void CVrnReceiver::OnMessage(Message& message) {
    if (message.number == msg::kMonitorTick) {
        OnTick();
        return;
    }
    if (message.number != msg::kCommandReply) return;
    // Peek leaves the group in the message; ownership is taken only after the window matches.
    const CVrnCmdArray* peek = message.Peek<CVrnCmdArray>();
    // A group that names another window is not this dialog's business.
    if (peek == nullptr || peek->replyWindow != Id()) return;
    std::unique_ptr<CVrnCmdArray> group = message.Take<CVrnCmdArray>();
    if (inFlight_ > 0) --inFlight_;
    // Counted before OnReply runs, so a handler that sends again sees correct counters. Results
    // that OnReply never gets count as well.
    ++replies_;
    const int result = static_cast<int>(message.wParam);
    if (IsKnownResult(result)) OnReply(result, *group);
    // Whatever the result, the group dies here.
}

}  // namespace vadoreru
