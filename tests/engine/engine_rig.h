/*
 * Builds a complete receiver view on virtual time, from a simulated receiver through a wire tap
 * and a document up to the session and its engine, so that tests run the real engine without
 * hardware or waiting. A test starts the engine, lets virtual time pass until a condition holds,
 * and then looks at what was recorded: the host keeps the engine's calls, the requester the
 * replies to the groups it posted, the tap the traffic. Nothing moves unless the loop is driven,
 * so posting a group has no effect until the next run. On destruction the ledger of posted groups
 * is audited.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commands/group_messages.h"
#include "engine/command_engine.h"
#include "engine/receiver_session.h"
#include "platform/core/window.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/support/recording_status_parser.h"
#include "tests/support/wire_tap.h"

namespace vadoreru::testing {

// The receiver view's part as the tests play it: records what the engine asks for, and puts the
// Autodownload question to the scripted user as the desktop program does.
class RecordingHost final : public EngineHost, public EngineQuestions, public Window {
  public:
    explicit RecordingHost(EventLoop& loop) : Window(loop) {}

    void SetStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
    // Answers from the field, so a test that forces a family sets chosenFamily before it starts
    // the engine.
    int ChosenFamily() const override { return chosenFamily; }
    int LastIdentifiedFamily() const override { return lastFamily; }
    void OnNoReceiver() override { ++noReceiver; }
    void OnReceiverIdentified(int family) override { identified.push_back(family); }
    void RefreshStatusDisplay() override { ++refreshes; }
    void RequestPortFailure() override { ++portFailures; }
    void RequestPortConfiguration() override { ++portDialogs; }
    void PostMainCommand(int commandId) override { mainCommands.push_back(commandId); }
    void OnProgramModeDone() override { ++programModeDone; }

    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    // The box goes through the event loop to the scripted user, so a test has to script its answer
    // before the engine asks. Any result other than kYes counts as no.
    bool AskAutodownload() override {
        return ShowStringMessage(Loop(), Id(), str::kAutodownloadMode,
                                 MessageBoxRequest::Icon::kQuestion,
                                 MessageBoxRequest::Buttons::kYesNo) == modal_result::kYes;
    }
    void ShowTimerFailure() override { ++timerFailures; }
    // The question is recorded before the answer is given, so it counts even when accessCodeAnswer
    // is empty and the user names no code.
    std::optional<AccessCodeAnswer> AskAccessCode(std::int32_t serialNumber) override {
        accessCodeQuestions.push_back(serialNumber);
        return accessCodeAnswer;
    }
    void OnAccessCodeRefused() override { ++accessCodeRefusals; }

    int chosenFamily = 0;
    int lastFamily = 0;
    std::vector<std::string> statusTexts;
    std::vector<int> identified;
    int noReceiver = 0;
    int refreshes = 0;
    std::vector<std::string> notices;
    int portFailures = 0;
    int portDialogs = 0;
    std::vector<int> mainCommands;
    int programModeDone = 0;
    int timerFailures = 0;
    std::vector<std::int32_t> accessCodeQuestions;
    std::optional<AccessCodeAnswer> accessCodeAnswer;  // what the user answers
    int accessCodeRefusals = 0;
};

// A dialog that posts groups and keeps the replies it gets, in order.
class Requester final : public Window {
  public:
    using Window::Window;
    struct Reply {
        int result;
        int tag;
        std::unique_ptr<CVrnCmdArray> group;
    };
    // Takes the group out of the message, so the Reply owns it and tests can read the commands'
    // replies long after the engine has finished. The result travels in wParam, not in the group.
    void OnMessage(Message& message) override {
        if (message.number != msg::kCommandReply) return;
        auto group = message.Take<CVrnCmdArray>();
        ASSERT_TRUE(group) << "a reply without its group";
        // Read before the move below, which leaves the pointer null.
        const int tag = group->tag;
        replies.push_back({static_cast<int>(message.wParam), tag, std::move(group)});
    }
    // Posts a group of (family, code, payload) commands with the tag.
    void Send(WindowId to, int tag, std::vector<std::unique_ptr<CVrnCmd>> commands) {
        // The window's own Id goes into the group, as the request names its sender nowhere else.
        auto group = std::make_unique<CVrnCmdArray>(Id());
        group->tag = tag;
        for (auto& c : commands)
            group->Add(std::move(c));
        // Ownership passes into the message here. Post only queues it: several Send calls in a row
        // therefore reach the engine as a waiting queue.
        Loop().Post(to, msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    }
    // In order of arrival, so entry i belongs to entry i of Tags().
    std::vector<int> Results() const {
        std::vector<int> r;
        for (const Reply& reply : replies)
            r.push_back(reply.result);
        return r;
    }
    std::vector<int> Tags() const {
        std::vector<int> t;
        for (const Reply& reply : replies)
            t.push_back(reply.tag);
        return t;
    }
    std::vector<Reply> replies;
};

inline std::unique_ptr<CVrnCmd> Cmd(int family, int code) {
    return std::make_unique<CVrnCmd>(family, code);
}
// The fold pushes the commands from left to right, which keeps their order in the group. An
// initializer list would not do, since its elements can only be copied and unique_ptr cannot be.
template <class... T>
std::vector<std::unique_ptr<CVrnCmd>> Cmds(T... commands) {
    std::vector<std::unique_ptr<CVrnCmd>> v;
    (v.push_back(std::move(commands)), ...);
    return v;
}

// One receiver view with its engine, on virtual time, talking to a simulated receiver through a
// wire tap. The ledger is audited when the rig goes.
class EngineRig {
  public:
    // Also the time each identification probe gets, so probes to a silent receiver go out 1000 ms
    // apart.
    static constexpr int kUpdateRateMs = 1000;

    // Choice 7 stays on the given rate; the automatic search is tested with choice 10. The port is
    // opened before the session exists. The checks are EXPECT because ASSERT cannot return from a
    // constructor, so a failed one does not stop the set-up.
    explicit EngineRig(sim::SimulationPlan described, int baudChoice = 7, int baudRate = 19200) {
        sim::BuiltReceiver built = sim::BuildReceiver(described, clock);
        EXPECT_TRUE(built.receiver) << built.error;
        simPort = std::make_unique<sim::SimulatedPort>(loop, std::move(built));
        tap = std::make_unique<WireTap>(*simPort, clock);
        doc = std::make_unique<CVrnRecDoc>(*tap);
        LineSettings line;
        line.portName = "ttySIM0";
        line.baudChoice = baudChoice;
        line.baudRate = baudRate;
        doc->SetLineSettings(line);
        EXPECT_TRUE(doc->OpenPort());
        // The host is passed twice, once as EngineHost and once as EngineQuestions.
        session = std::make_unique<ReceiverSession>(loop, *doc, host, host, kUpdateRateMs, &ledger);
        engine = session->Engine();
        link = &session->Link();
        engine->SetStatusParser(&parser);
    }
    // Detach comes first, so groups still in flight are gone before the ledger is audited. It also
    // runs after a test that has already detached the session.
    ~EngineRig() {
        session->Detach();
        EXPECT_EQ(ledger.Audit(), "");
    }

    // Starts the view and runs until the engine has identified a receiver (or the time is up).
    void StartAndIdentify(std::int64_t limitMs = 20000) {
        engine->Start();
        // Gives up silently at the limit, so tests assert on host.identified themselves. The list
        // is never cleared here: for a second identification, wait for its size to reach 2.
        RunUntil([&] { return !host.identified.empty(); }, limitMs);
    }
    // The condition is tested before each 50 ms step: one that already holds runs nothing, and one
    // met during a step is noticed up to 50 ms late. Running out of time is not reported, so the
    // caller has to check the condition afterwards.
    void RunUntil(const std::function<bool()>& done, std::int64_t limitMs = 60000) {
        const std::int64_t end = clock.NowMs() + limitMs;
        while (!done() && clock.NowMs() < end)
            driver.RunFor(50);
    }
    // The transcript of the probes and their answers only.
    std::string Transcript() const { return tap->transcript; }

    // Declaration order matters: the loop refers to the clock and the later members to both.
    // Destruction runs backwards, so the session goes before the document, the document before the
    // tap and the tap before the port.
    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    VirtualTimeDriver driver{loop, clock, &user};
    GroupLedger ledger;
    RecordingHost host{loop};
    StatusParser noPasses;  // the engine identifies and stays in pass 1
    RecordingStatusParser parser{noPasses, clock};
    std::unique_ptr<sim::SimulatedPort> simPort;
    std::unique_ptr<WireTap> tap;
    std::unique_ptr<CVrnRecDoc> doc;
    std::unique_ptr<ReceiverSession> session;
    // Engine and link belong to the session and are valid only as long as it is.
    CommandEngine* engine = nullptr;
    ReceiverLink* link = nullptr;
    Requester requester{loop};
};

}  // namespace vadoreru::testing
