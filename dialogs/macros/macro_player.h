#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/vrn_cmd_array.h"
#include "dialogs/vrn_receiver.h"

namespace vadoreru {

class CVrnRecBaseView;

// Play Macro: loads a macro file and, on Play, sends its commands to the connected receiver one
// group at a time, each only after the previous one was answered. A password command is a marker
// that the next command goes with the live maintenance access code; a VBS table step runs the
// table transfer. The output list says how it went; the first failure ends the playback.
class CVrnPlayMacroDlg final : public CVrnReceiver {
  public:
    enum class Outcome {
        kNotPlayed,  // still loaded, or closed before Play
        kRefused,    // the macro could not be played (another family, unreadable, empty)
        kCompleted,
        kFailed,
        kCancelled,  // stopped by the user while a command was in flight
    };
    // One command as it went to the receiver.
    struct Played {
        int index = 0;  // in the macro, from 0
        int code = 0;
        std::string payload;
        std::string reply;  // what the receiver answered
        int result = 0;     // the group's result
    };

    CVrnPlayMacroDlg(CVrnRecBaseView& owner, std::string fileName);

    Outcome GetOutcome() const { return outcome_; }
    // Why a macro was refused, for the user (the file's own reason when it did not load).
    const std::string& RefusalReason() const { return refusal_; }
    const std::string& Title() const { return title_; }
    int CommandCount() const { return macro_.GetCount(); }
    const std::vector<Played>& PlayedCommands() const { return played_; }
    std::optional<int> FailedCommand() const { return failedCommand_; }
    // The output list's lines so far.
    const std::vector<std::string>& OutputLines() const { return lines_; }
    // Told after each answered step: the position reached (from 0) and the macro's length.
    void SetOnProgress(std::function<void(int position, int count)> onProgress) {
        onProgress_ = std::move(onProgress);
    }

    // Told when the player has finished (completed or failed) or refused to play.
    void SetOnOutcome(std::function<void(Outcome)> onOutcome) { onOutcome_ = std::move(onOutcome); }

  protected:
    bool OnInitDialog() override;
    void OnControl(int id, ControlEvent event) override;
    void OnCancel() override { PressCancel(); }
    void OnCloseWhileLocked() override { PressCancel(); }
    void OnReply(int result, CVrnCmdArray& group) override;

  private:
    bool Load();
    void Refuse(int stringId, std::string reason);
    void Play();
    void PressCancel();
    void Step(int result, CVrnCmdArray& group);
    void SendNext();
    void Fail(int result, const CVrnCmdArray* group);
    void ErrorEnd();
    void AddLine(std::string line);
    void Record(int result, const CVrnCmdArray& group);
    void FollowMaintenance(const CVrnCmd& command);
    void End(int modalResult);
    void SetOutcome(Outcome outcome);

    std::string fileName_;
    std::string title_;
    CVrnCmdArray macro_;
    bool finished_ = false;
    bool cancelRequested_ = false;
    bool playing_ = false;
    bool passwordNeeded_ = false;
    // A maintenance-on was carried out and its maintenance-off not yet.
    bool inMaintenance_ = false;
    Outcome outcome_ = Outcome::kNotPlayed;
    std::string refusal_;
    std::vector<Played> played_;
    std::optional<int> failedCommand_;
    std::vector<std::string> lines_;
    std::function<void(int, int)> onProgress_;
    std::function<void(Outcome)> onOutcome_;
};

// The VBS table step of a macro: sends both tables from the file to the receiver; true when
// every line was taken.
bool RunMacroTableSend(CVrnRecBaseView& view, const std::string& file);

// Receiver view command 32845: choose a macro file, play it, and read the receiver's identity and
// status again whatever happened.
int RunPlayMacro(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
