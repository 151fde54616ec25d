#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "commands/vrn_cmd_array.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/dialog.h"

namespace vadoreru {

// The base of every receiver configuration dialog. It never touches the link: it packs receiver
// commands into a group, posts the group to its owner view (which executes or records it) and
// gets the finished group back in OnReply. Whether it runs live or records into a macro is
// decided once, from the owner view.
class CVrnReceiver : public Dialog {
  public:
    using Payload = std::optional<std::string_view>;
    static constexpr Payload kQuery = std::nullopt;
    // The firmware from which queries (and the dialogs' plain sets) need no maintenance mode.
    static constexpr std::string_view kPlainQueriesFrom = "02.05.09";

    CVrnReceiver(CVrnRecBaseView& owner, int templateId);

    bool Recording() const { return recording_; }
    // Monitor dialogs are ticked by the receiver view while they run.
    virtual bool IsMonitor() const { return false; }
    // A dialog whose OK applies and leaves it open (its Cancel ends it): the command-line tool
    // presses Cancel once the apply is done.
    virtual bool StaysOpenOnOk() const { return false; }
    CVrnRecBaseView& OwnerView() { return owner_; }
    // Groups posted and not answered yet, and replies received so far: a dialog with nothing in
    // flight that has had its first answer (or needs none) waits for the user.
    int GroupsInFlight() const { return inFlight_; }
    int RepliesReceived() const { return replies_; }

  protected:
    // Each posts a group of its own with this tag, locks OK and Cancel when lock is set, and
    // returns false when memory ran out (the dialog has then ended with Cancel).
    bool SendHpCommand(int code, Payload payload, int tag, bool lock);
    bool SendMaintCommand(int code, Payload payload, int tag, bool lock);
    bool SendMaintCommandAndReset(int code, Payload payload, int tag, bool lock);
    bool SendCommand(int familyMask, int code, Payload payload, int tag, bool lock);
    bool SendPasswordCommand(int code, Payload payload, int tag, bool lock);
    // Posts a group the dialog built itself (its reply window is set here).
    bool SendGroup(std::unique_ptr<CVrnCmdArray> group, int tag, bool lock);
    // Builds a group with build() and posts it; memory running out while it is built ends the
    // dialog as SendGroup does (message 22, Cancel) and frees what was built.
    bool SendBuilt(const std::function<std::unique_ptr<CVrnCmdArray>()>& build, int tag, bool lock);

    // A new group answering to this dialog. Throws std::bad_alloc when memory runs out.
    virtual std::unique_ptr<CVrnCmdArray> NewGroup();
    // Access code, maintenance on, maintenance off; "=0" as the code when recording.
    std::unique_ptr<CVrnCmdArray> BuildMaintGroup();
    static std::unique_ptr<CVrnCmd> Command(int familyMask, int code, Payload payload);
    static std::unique_ptr<CVrnCmd> Command(int code, Payload payload) {
        return Command(family::kVorrin, code, payload);
    }

    // Firmware gates, never true when recording (the recording branch is the older firmware's).
    bool FirmwareAtLeast(std::string_view version);
    bool FirmwareAbove(std::string_view version);
    // Whether SendMaintCommand makes a query a single plain command.
    bool PlainMaintQuery();
    // Where SendMaintCommand put the queried command: 0 for a plain query, 2 in a maintenance
    // group (judged by the same gate that built it).
    int QueriedIndex();

    // The receiver's answer to a group of this dialog: result 1 done, 2, 3, 5 failed; any other
    // result is ignored. The group dies when the handler returns.
    virtual void OnReply(int result, CVrnCmdArray& group) {
        (void)result;
        (void)group;
    }
    // The receiver view's status tick (monitor dialogs).
    virtual void OnTick() {}

    // Shows a message box from the string table (error icon, OK) owned by this dialog.
    int ShowMessage(int stringId, MessageBoxRequest::Icon icon = MessageBoxRequest::Icon::kError,
                    std::string_view arg1 = {}, std::string_view arg2 = {});
    // The dialog's error message, then Cancel.
    void FailWith(int stringId);
    static bool IsFailure(int result);
    static bool IsKnownResult(int result);

    void OnMessage(Message& message) override;

  private:
    // Memory ran out while building or posting: message 22, then Cancel.
    void OnOutOfMemory();

    CVrnRecBaseView& owner_;
    bool recording_;
    int inFlight_ = 0;
    int replies_ = 0;
};

}  // namespace vadoreru
