#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/vorrin/table_file.h"
#include "dialogs/vorrin/vbs_tables.h"
#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// Sending/Receiving VBS Tables: the transfer itself, with a progress bar and a Cancel button
// that becomes Done.
//
// Receive asks for the chosen dumps in one group and writes them to the file once they have all
// arrived, atomically, so a failed or aborted receive leaves the old file as it was. Send reads
// and checks the whole file before anything goes out, then sends "=LOAD", the lines one at a
// time (one per 500 ms pacing tick, and only after the previous line was accepted), and each
// table's empty line, which the receiver answers. A refusal of a line, which comes after the line
// has been written, fails the transfer at the next tick.
class CVrnTablesDlg final : public CVrnReceiver {
  public:
    static constexpr int kPaceMs = 500;

    CVrnTablesDlg(CVrnRecBaseView& owner, VbsTableTransfer transfer, bool autoClose);
    ~CVrnTablesDlg() override;

    bool Finished() const { return finished_; }

  protected:
    bool OnInitDialog() override;
    void OnReply(int result, CVrnCmdArray& group) override;
    void OnCancel() override;
    void OnTimer(int timerId) override;

  private:
    bool StartReceive();
    bool StartSend();
    void WriteDump(const CVrnCmdArray& group);
    void SendNextLine();
    void ShowProgress(int percent);
    void Finish();
    // Message 111 (or whatever went before) has been shown: the dialog ends with Abort.
    void AbortEnd();
    std::uint64_t StrayRefusals();

    VbsTableTransfer transfer_;
    bool autoClose_;
    bool finished_ = false;
    bool cancelRequested_ = false;
    bool readyForLine_ = false;
    std::vector<TableSendStep> steps_;
    std::size_t nextStep_ = 0;
    std::uint64_t fileLength_ = 0;
    int lastPercent_ = 0;
    std::uint64_t strayRefusalsAtStart_ = 0;
};

}  // namespace vadoreru
