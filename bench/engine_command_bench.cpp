// Engine cost per command: a receiver view's engine talks to the in-process simulated receiver
// with no latency, on virtual time, so the time measured is the CPU the engine, the port and the
// simulated receiver spend per command. A sender posts the family's periodic status group (pass 3)
// again and again; the bytes written and read through the port are counted, so that the speed can
// be set against what a 115200-baud line carries (11520 bytes a second).
#include <time.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "commands/group_messages.h"
#include "commands/vrn_cmd.h"
#include "commands/vrn_cmd_array.h"
#include "engine/command_engine.h"
#include "engine/engine_host.h"
#include "engine/receiver_session.h"
#include "engine/status_parser.h"
#include "link/receiver_link.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/random_source.h"
#include "platform/core/serial_port.h"
#include "platform/core/window.h"
#include "platform/headless/virtual_time_driver.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/support/wire_tap.h"

namespace {

using namespace vadoreru;

constexpr double kLineBytesPerSecond = 115200.0 / 10.0;  // 10 bits a byte on the line
constexpr int kUpdateRateMs = 1000;
constexpr int kStatusPass = 3;
constexpr std::int64_t kWarmUpMs = 10000;  // identification and the first status passes

// CPU seconds of this thread, the time Google Benchmark's own CPU column counts.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The view's part: only whether a receiver was identified matters here; nothing asks questions.
class Host final : public EngineHost, public EngineQuestions {
  public:
    void OnReceiverIdentified(int family) override { identifiedFamily = family; }
    void ShowNotice(const std::string&) override {}
    bool AskAutodownload() override { return false; }
    void ShowTimerFailure() override {}
    int identifiedFamily = 0;
};

// A dialog that posts a group and counts the replies and their results.
class Sender final : public Window {
  public:
    using Window::Window;
    void OnMessage(Message& message) override {
        if (message.number != msg::kCommandReply) return;
        auto group = message.Take<CVrnCmdArray>();
        ++replies;
        if (message.wParam != group_result::kDone || !group) ++failures;
    }
    void Post(WindowId to, const CVrnCmdArray& model) {
        auto group = std::make_unique<CVrnCmdArray>(model);
        group->replyWindow = Id();
        group->tag = group_tag::kDialogQuery;
        Loop().Post(to, msg::kCommandRequest, kRequestGroup, Box(std::move(group)));
    }
    std::uint64_t replies = 0;
    std::uint64_t failures = 0;
};

// One receiver view with its engine and a simulated receiver, identified and past its first
// status passes.
class Bench {
  public:
    explicit Bench(const std::string& familyName) {
        driver.SetBudget(
            {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::uint64_t>::max()});
        sim::BuiltReceiver built = sim::BuildReceiver({familyName, "", {}, {}}, clock);
        if (!built.receiver) {
            error = built.error;
            return;
        }
        simPort = std::make_unique<sim::SimulatedPort>(loop, std::move(built.receiver));
        // The tests' forwarding port counts the bytes; writing a transcript would cost CPU here.
        port = std::make_unique<testing::WireTap>(*simPort, clock);
        port->recordWrites = false;
        port->recordReads = false;
        doc = std::make_unique<CVrnRecDoc>(*port);
        LineSettings line;
        line.portName = "ttySIM0";
        line.baudChoice = 7;
        line.baudRate = 19200;
        doc->SetLineSettings(line);
        if (!doc->OpenPort()) {
            error = "the simulated port did not open";
            return;
        }
        session = std::make_unique<ReceiverSession>(loop, *doc, host, host, kUpdateRateMs);
        engine = session->Engine();
        engine->SetStatusParser(&statusParser);
        engine->Start();
        driver.RunFor(kWarmUpMs);
        if (host.identifiedFamily == 0) {
            error = "no receiver was identified";
            return;
        }
        StatusContext ctx{*doc, clock.NowMs(), clock.UtcSeconds(), kUpdateRateMs};
        model = statusParser.BuildPass(kStatusPass, ctx);
        if (!model || model->GetCount() == 0) {
            error = "the family has no status pass 3 group";
            return;
        }
        // From now on the engine sends only what the sender posts.
        engine->SetStatusParser(nullptr);
        driver.RunUntil([&] { return !engine->Busy(); });
    }

    // Posts the model group and runs until its reply has come back.
    void RunGroup() {
        const std::uint64_t before = sender.replies;
        sender.Post(engine->Id(), *model);
        driver.RunUntil([&] { return sender.replies != before; });
    }

    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    Host host;
    FamilyStatusParser statusParser;
    Sender sender{loop};
    std::unique_ptr<sim::SimulatedPort> simPort;
    std::unique_ptr<testing::WireTap> port;
    std::unique_ptr<CVrnRecDoc> doc;
    std::unique_ptr<ReceiverSession> session;
    CommandEngine* engine = nullptr;
    std::unique_ptr<CVrnCmdArray> model;
    std::string error;
};

void StatusPassGroups(benchmark::State& state, const std::string& familyName) {
    Bench bench(familyName);
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    const std::uint64_t bytesBefore = bench.port->bytesWritten + bench.port->bytesRead;
    const std::int64_t virtualBefore = bench.clock.NowMs();
    const double cpuBefore = ThreadCpuSeconds();
    for (auto _ : state)
        bench.RunGroup();
    const double cpuSeconds = ThreadCpuSeconds() - cpuBefore;
    if (bench.sender.failures != 0) {
        state.SkipWithError("a group did not complete");
        return;
    }
    const double commands =
        static_cast<double>(state.iterations()) * static_cast<double>(bench.model->GetCount());
    const double bytes =
        static_cast<double>(bench.port->bytesWritten + bench.port->bytesRead - bytesBefore);
    state.counters["commands"] = benchmark::Counter(commands, benchmark::Counter::kIsRate);
    state.counters["group_size"] = bench.model->GetCount();
    state.counters["bytes_per_cmd"] = bytes / commands;
    // Bytes the engine gets through per CPU second over the bytes the line carries per second:
    // how many 115200-baud lines one core could keep busy.
    if (cpuSeconds > 0) state.counters["x_115200_line"] = bytes / cpuSeconds / kLineBytesPerSecond;
    state.counters["virtual_ms_per_group"] =
        static_cast<double>(bench.clock.NowMs() - virtualBefore) /
        static_cast<double>(state.iterations());
}

void BM_Vorrin(benchmark::State& state) {
    StatusPassGroups(state, "vorrin");
}
void BM_OstrelMkIV(benchmark::State& state) {
    StatusPassGroups(state, "ostrel-mkiv");
}
void BM_OstrelMkV(benchmark::State& state) {
    StatusPassGroups(state, "ostrel-mkv");
}
void BM_Zemba(benchmark::State& state) {
    StatusPassGroups(state, "zemba");
}

BENCHMARK(BM_Vorrin);
BENCHMARK(BM_OstrelMkIV);
BENCHMARK(BM_OstrelMkV);
BENCHMARK(BM_Zemba);

}  // namespace
