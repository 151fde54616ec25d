#pragma once

#include <cstddef>

#include "dialogs/vrn_receiver.h"
#include "tools/terminal_transcript.h"

namespace vadoreru {

// The command terminal: a typed command goes to the receiver through the engine, framed for the
// connected family, and the whole reply is listed line by line. Send stays disabled until the
// reply, the time-out or the failure has come.
class CVrnTerminalDlg final : public CVrnReceiver {
  public:
    explicit CVrnTerminalDlg(CVrnRecBaseView& owner);

    const TerminalTranscript& Transcript() const { return transcript_; }

  protected:
    bool OnInitDialog() override;
    void OnControl(int id, ControlEvent event) override;
    void OnReply(int result, CVrnCmdArray& group) override;

  private:
    void Send();
    void SaveTranscript();
    // Puts the transcript's new lines into the list and keeps the newest line in view.
    void ShowNewLines();

    TerminalTranscript transcript_;
    int rawCode_;
    std::size_t widest_ = 0;
};

// The code that carries typed text whole for a family: the Ostrel's line code, else the user
// command.
int RawCommandCode(int family);

}  // namespace vadoreru
