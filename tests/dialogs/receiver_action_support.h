#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/group_messages.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/dialog.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru::testing {

using Lines = std::vector<std::string>;

// A line of the wire transcript: when, which way ('>' written, '<' read, '!' an event), what.
struct WireLine {
    std::int64_t atMs;
    char direction;
    std::string bytes;
};

inline std::vector<WireLine> WireLines(const WireTap& tap, std::size_t from = 0) {
    std::vector<WireLine> lines;
    std::istringstream in(tap.transcript.substr(from));
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(' ');
        const std::size_t gap = line.find(' ', first);
        if (first == std::string::npos || gap == std::string::npos || gap + 3 > line.size())
            continue;
        lines.push_back(
            {std::stoll(line.substr(first, gap - first)), line[gap + 1], line.substr(gap + 3)});
    }
    return lines;
}

// What the program wrote ('>') or the events ('!') since a point of the transcript.
inline Lines Sent(const WireTap& tap, std::size_t from, char direction = '>') {
    Lines out;
    for (const WireLine& line : WireLines(tap, from))
        if (line.direction == direction) out.push_back(line.bytes);
    return out;
}

// Runs a menu command in the receiver view and, once its dialog has ended, shows a box of the
// test's own. A monitor's Done only asks it to close, so the script must still hold a step while
// the monitor waits for its tick: answering this box (string 0) is that step.
inline int RunThenShowBox(DialogRig& rig, int command, std::int64_t* endedAtMs = nullptr) {
    std::optional<int> result;
    bool boxDone = false;
    rig.loop.PostIdleTask([&] {
        const int r = RunRoute(*rig.view, command).value_or(-1);
        if (endedAtMs) *endedAtMs = rig.clock.NowMs();
        result = r;
        MessageBoxRequest box;
        box.text = "the dialog has ended";
        ShowMessageBox(rig.loop, rig.view->Id(), box);
        boxDone = true;
    });
    rig.RunUntil([&] { return boxDone; }, 120000);
    EXPECT_TRUE(boxDone) << "the dialog did not end";
    EXPECT_TRUE(rig.user.Finished()) << rig.user.NextStep();
    return result.value_or(-1);
}

// The receiver view polls again after a dialog: runs until the receiver is identified and its
// status read once more.
inline void ReadAgain(DialogRig& rig) {
    rig.RunUntil([&] { return rig.Engine().PollPhase() == 3 && !rig.Engine().Busy(); }, 30000);
    EXPECT_EQ(rig.Engine().PollPhase(), 3) << rig.tap->transcript;
}

// A stand-in owner that keeps the groups posted to it, so a test answers them with replies of its
// own making.
class HoldingView final : public Window, public CVrnRecBaseView {
  public:
    explicit HoldingView(EventLoop& loop) : Window(loop) {}
    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return nullptr; }
    void OnMessage(Message& m) override {
        if (auto group = m.Take<CVrnCmdArray>()) held.push_back(std::move(group));
    }
    // Answers the oldest group held with result 1, the command at `at` replying `reply`.
    void AnswerDone(int at, const std::string& reply) {
        auto group = std::move(held.front());
        held.erase(held.begin());
        group->GetAt(at).reply.SetText(reply);
        const WindowId to = group->replyWindow;
        Loop().Post(to, msg::kCommandReply, group_result::kDone, Box(std::move(group)));
    }
    std::vector<std::unique_ptr<CVrnCmdArray>> held;
};

}  // namespace vadoreru::testing
