// The technician's tools: how closely attribute logging keeps its schedule, and what the traffic
// console costs while it is open.
//
// Logging: a log of one attribute every 10 s runs 1000 cycles against the in-process simulated
// Vorrin on virtual time, the line paced at 57600 baud with a fixed answer delay; the counters
// are the mean and the largest deviation of each cycle's start from start + k x interval, and
// the drift the old countdown rule (one line every interval + 1 ticks) would have had by then.
// Traffic console: a realistic exchange (a command and its reply) fed through the console and
// formatted as its lines; the counter is the share of one core it takes at the full rate of a
// 115200-baud line. The same for the open window, with its list brought up to date five times a
// second (without and with the hex column).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dialogs/session_view.h"
#include "dialogs/tools/attribute_log_run.h"
#include "dialogs/tools/traffic_console_view.h"
#include "engine/command_engine.h"
#include "engine/engine_host.h"
#include "link/maint_access_code.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tools/traffic_console.h"
#include "tools/traffic_listing.h"

namespace {

using namespace vadoreru;

constexpr int kAnswerDelayMs = 5;

class Host final : public EngineHost, public EngineQuestions {
  public:
    void ShowNotice(const std::string&) override {}
    bool AskAutodownload() override { return false; }
    void ShowTimerFailure() override {}
};

class Starts final : public AttributeLogRun::Listener {
  public:
    void OnCycle(const LogCycle& cycle) override { starts.push_back(cycle.startedMs); }
    void OnEnded(int, const std::string&, const std::string&) override { ended = true; }
    std::vector<std::int64_t> starts;
    bool ended = false;
};

void BM_LoggingIntervalAccuracy(benchmark::State& state) {
    constexpr int kCycles = 1000;
    constexpr std::int64_t kIntervalS = 10;
    const std::string path = "/tmp/vadoreru-tools-bench-" + std::to_string(getpid()) + ".csv";
    for (auto _ : state) {
        VirtualClock clock;
        EventLoop loop(clock);
        VirtualTimeDriver driver(loop, clock);
        sim::BuiltReceiver built = sim::BuildReceiver({"vorrin", "", {}, {}}, clock);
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
        view.SetDialogOpen(true);
        Starts starts;
        AttributeLogRun run(view, {1U << 5 | 1U << 4, kIntervalS, path, false}, starts);
        run.Start();
        driver.RunUntil([&] { return starts.starts.size() >= kCycles || starts.ended; });
        run.RequestStop();
        driver.RunUntil([&] { return starts.ended; });
        view.Session().Detach();
        double sum = 0;
        std::int64_t largest = 0;
        for (std::size_t k = 0; k < starts.starts.size(); ++k) {
            const std::int64_t due =
                starts.starts.front() + static_cast<std::int64_t>(k) * kIntervalS * 1000;
            const std::int64_t deviation = std::abs(starts.starts[k] - due);
            sum += static_cast<double>(deviation);
            largest = std::max(largest, deviation);
        }
        state.counters["cycles"] = static_cast<double>(starts.starts.size());
        state.counters["mean_dev_ms"] = sum / static_cast<double>(starts.starts.size());
        state.counters["max_dev_ms"] = static_cast<double>(largest);
        // The countdown rule: one line every interval + 1 ticks of 1 s, plus the cycle's own time.
        state.counters["old_rule_drift_s"] = static_cast<double>(kCycles - 1);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoggingIntervalAccuracy)->Iterations(1)->Unit(benchmark::kMillisecond);

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void BM_TrafficConsoleCost(benchmark::State& state) {
    VirtualClock clock;
    TrafficConsole console(clock, 20000);
    std::size_t shown = 0;
    console.SetOnLine(
        [&](const TrafficLine& line) { shown += FormatTrafficLine(line, true).size(); });
    const std::string sent = "PW=4711\r";
    const std::string reply = "Signal Power=-62 dBm\rOK\r";
    std::int64_t bytes = 0;
    for (auto _ : state) {
        console.Sent(Bytes(sent));
        console.Received(Bytes(reply.substr(0, 9)));
        console.Received(Bytes(reply.substr(9)));
        bytes += static_cast<std::int64_t>(sent.size() + reply.size());
    }
    benchmark::DoNotOptimize(shown);
    state.SetBytesProcessed(bytes);
    // A 115200-baud line carries 11520 bytes a second; the counter is the share of one core the
    // console needs to keep up with it (bytes per CPU second inverted).
    state.counters["core_share_115200"] =
        benchmark::Counter(static_cast<double>(bytes) / 11520.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficConsoleCost);

// The open window on top of the console: the same exchange, and every 200 ms worth of a
// 115200-baud line the window's refresh (the new lines formatted, filtered and appended to its
// list, which keeps the newest 5000). Drawing on screen is Qt's and is not counted.
void BM_TrafficWindowCost(benchmark::State& state) {
    VirtualClock clock;
    TrafficConsole console(clock, TrafficConsoleView::kKeptLines);
    TrafficListing listing;
    listing.SetHex(state.range(0) != 0);
    DialogModel form(*FindDialogTemplate(dlg::kTrafficConsoleForm));
    const std::string sent = "PW=4711\r";
    const std::string reply = "Signal Power=-62 dBm\rOK\r";
    const std::int64_t perRefresh = 11520 * TrafficConsoleView::kRefreshMs / 1000;
    std::int64_t bytes = 0;
    std::int64_t sinceRefresh = 0;
    for (auto _ : state) {
        console.Sent(Bytes(sent));
        console.Received(Bytes(reply));
        const auto n = static_cast<std::int64_t>(sent.size() + reply.size());
        bytes += n;
        sinceRefresh += n;
        if (sinceRefresh >= perRefresh) {
            sinceRefresh = 0;
            form.AppendStrings(ctl::kTrafficList,
                               listing.TakeNew(console, TrafficConsoleView::kKeptLines),
                               static_cast<int>(TrafficConsoleView::kKeptLines));
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["core_share_115200"] =
        benchmark::Counter(static_cast<double>(bytes) / 11520.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficWindowCost)->Arg(0)->Arg(1);

}  // namespace
