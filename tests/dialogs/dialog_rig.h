#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_routes.h"
#include "dialogs/recording_view.h"
#include "dialogs/session_view.h"
#include "engine/command_engine.h"
#include "link/maint_access_code.h"
#include "platform/core/settings_store.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/wire_tap.h"

namespace vadoreru::testing {

// The receiver dialogs as a technician meets them: a receiver view (SessionReceiverView) with its
// engine and the real status passes, talking to a simulated receiver through a wire tap, on
// virtual time, with a scripted user. The ledger is audited when the rig goes.
class DialogRig {
  public:
    static constexpr int kUpdateRateMs = 1000;

    // options: the simulated line's latency and pacing (none by default: answers take no time).
    explicit DialogRig(sim::SimulationPlan described, sim::SimulatedPort::Options options = {}) {
        sim::BuiltReceiver built = sim::BuildReceiver(described, clock);
        EXPECT_TRUE(built.receiver) << built.error;
        simPort = std::make_unique<sim::SimulatedPort>(loop, std::move(built), options);
        tap = std::make_unique<WireTap>(*simPort, clock);
        doc = std::make_unique<CVrnRecDoc>(*tap);
        LineSettings line;
        line.portName = "ttySIM0";
        line.baudChoice = 7;
        line.baudRate = 19200;
        doc->SetLineSettings(line);
        EXPECT_TRUE(doc->OpenPort());
        view = std::make_unique<SessionReceiverView>(loop, *doc, host, host, accessCodes,
                                                     kUpdateRateMs, &ledger);
    }
    ~DialogRig() {
        view->Session().Detach();
        EXPECT_EQ(ledger.Audit(), "");
    }

    CommandEngine& Engine() { return *view->GetEngine(); }

    // Starts the view and runs until the receiver is identified and its status read once.
    void Identify() {
        Engine().Start();
        RunUntil([&] { return Engine().PollPhase() == 3 && !Engine().Busy(); }, 30000);
        ASSERT_EQ(Engine().PollPhase(), 3) << tap->transcript;
    }
    void RunUntil(const std::function<bool()>& done, std::int64_t limitMs = 60000) {
        const std::int64_t end = clock.NowMs() + limitMs;
        driver.RunUntil([&] { return done() || clock.NowMs() >= end; });
    }

    // Runs a menu command in the view (the receiver view, or the recording view when given) the
    // way the menu does, and returns its result once it has ended; the scripted user plays the
    // dialog. What the program wrote meanwhile is in Written().
    int Run(int command, CVrnRecBaseView* in = nullptr) {
        const int result = RunLeavingSteps(command, in);
        EXPECT_TRUE(user.Finished()) << user.NextStep();
        return result;
    }
    // The same for a dialog that ends while the script still waits on it: a set the receiver
    // answers after a pause of its own (a reset) leaves the dialog idle and locked meanwhile, so
    // the script's last step waits for something that never comes and is left behind.
    int RunLeavingSteps(int command, CVrnRecBaseView* in = nullptr) {
        mark_ = tap->transcript.size();
        std::optional<int> result;
        CVrnRecBaseView& target = in ? *in : *view;
        loop.PostIdleTask([&] { result = RunRoute(target, command).value_or(-1); });
        RunUntil([&] { return result.has_value(); }, 120000);
        EXPECT_TRUE(result.has_value()) << "the dialog did not end";
        return result.value_or(-1);
    }

    // The lines the program wrote since the last Run began, as the wire tap shows them
    // ("MTANGLE\r").
    std::vector<std::string> Written() const {
        std::vector<std::string> lines;
        std::istringstream in(tap->transcript.substr(mark_));
        for (std::string line; std::getline(in, line);) {
            const std::size_t arrow = line.find(" > ");
            if (arrow != std::string::npos) lines.push_back(line.substr(arrow + 3));
        }
        return lines;
    }

    // A recording view for the macro family (Vorrin unless told).
    std::unique_ptr<RecordingView> MacroView(int family = family::kVorrin) {
        return std::make_unique<RecordingView>(loop, family);
    }

    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    VirtualTimeDriver driver{loop, clock, &user};
    GroupLedger ledger;
    RecordingHost host{loop};
    MemorySettingsStore settings;
    MaintAccessCode accessCodes{&settings};
    std::unique_ptr<sim::SimulatedPort> simPort;
    std::unique_ptr<WireTap> tap;
    std::unique_ptr<CVrnRecDoc> doc;
    std::unique_ptr<SessionReceiverView> view;

  private:
    std::size_t mark_ = 0;
};

// The commands of a recorded group as "MNEMONIC payload" texts, for comparing.
std::vector<std::string> Describe(const CVrnCmdArray& group);

}  // namespace vadoreru::testing
