// Time from a menu command to an editable dialog. The receiver view, its engine and the dialog run
// against the in-process simulated Vorrin on virtual time with the line paced at 57600 baud and a
// fixed answer delay, so virtual time is the wire's share (the query's and the answer's bytes at
// line rate plus the receiver's delay) and the thread's CPU time is the program's own share (the
// simulator's part included, which only makes the figure larger). Each iteration opens the dialog,
// waits until OK is enabled (the receiver's values are shown) and closes it with Cancel.
#include <time.h>

#include <cstdint>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "dialogs/dialog_routes.h"
#include "dialogs/session_view.h"
#include "engine/command_engine.h"
#include "engine/engine_host.h"
#include "link/maint_access_code.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/command_ids.h"
#include "resources/dialog_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"

namespace {

using namespace vadoreru;

constexpr int kAnswerDelayMs = 5;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class Host final : public EngineHost, public EngineQuestions {
  public:
    void ShowNotice(const std::string&) override {}
    bool AskAutodownload() override { return false; }
    void ShowTimerFailure() override {}
};

// A menu command and the dialog it opens; firmware picks the plain or the maintenance query.
void OpenDialog(benchmark::State& state, int command, int dialog, const char* firmware) {
    VirtualClock clock;
    EventLoop loop(clock);
    ScriptedUser user;
    VirtualTimeDriver driver(loop, clock, &user);
    sim::BuiltReceiver built =
        sim::BuildReceiver({"vorrin", "", {std::string("firmware=") + firmware}, {}}, clock);
    sim::SimulatedPort port(loop, std::move(built), {kAnswerDelayMs, true});
    CVrnRecDoc doc(port);
    LineSettings line;
    line.portName = "ttySIM0";
    line.baudChoice = 9;
    line.baudRate = 57600;
    doc.SetLineSettings(line);
    if (!doc.OpenPort()) {
        state.SkipWithError("the simulated port did not open");
        return;
    }
    Host host;
    MemorySettingsStore settings;
    MaintAccessCode codes(&settings);
    SessionReceiverView view(loop, doc, host, host, codes, 1000);
    CommandEngine& engine = *view.GetEngine();
    engine.Start();
    driver.RunUntil([&] { return engine.PollPhase() == 3 && !engine.Busy(); });

    double cpu = 0;
    std::int64_t virtualMs = 0;
    for (auto _ : state) {
        user.InDialog(dialog).WaitUntilEnabled(kIdOk).Press(kIdCancel);
        std::optional<int> result;
        const double cpuBefore = ThreadCpuSeconds();
        const std::int64_t before = clock.NowMs();
        loop.PostIdleTask([&] { result = RunRoute(view, command); });
        driver.RunUntil([&] { return result.has_value(); });
        cpu += ThreadCpuSeconds() - cpuBefore;
        virtualMs += clock.NowMs() - before;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["wire_ms"] = static_cast<double>(virtualMs) / n;
    state.counters["program_ms"] = cpu * 1000.0 / n;
    state.counters["program_share"] = cpu * 1000.0 / static_cast<double>(virtualMs);
    view.Session().Detach();
}

void BM_MaskAnglePlainQuery(benchmark::State& state) {
    OpenDialog(state, cmd::kMaskAngle, dlg::kMinimumMaskAngle, "02.13.03");
}
void BM_MaskAngleMaintenanceQuery(benchmark::State& state) {
    OpenDialog(state, cmd::kMaskAngle, dlg::kMinimumMaskAngle, "02.05.03");
}
void BM_ReacquisitionDelay(benchmark::State& state) {
    OpenDialog(state, cmd::kReacquisitionDelay, dlg::kReacquisitionDelay, "02.13.03");
}

BENCHMARK(BM_MaskAnglePlainQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskAngleMaintenanceQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReacquisitionDelay)->Unit(benchmark::kMillisecond);

}  // namespace
