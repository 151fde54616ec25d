// Firmware download speed against the line: the receiver view, its engine and the download window
// run against the in-process simulated receiver on virtual time, with every byte in both
// directions paced at the line rate (the PC's writes complete only when their bytes are out), so
// the virtual time a download takes is what it would take on the wire. Reported per family:
//   ratio          the download's time over its floor: the Vorrin's file bytes at 10 bits a byte
//                  (115200 baud; the simulated receiver answers at once), the Zemba's image,
//                  check bytes and answers at 38400 baud plus the boot loader's fixed pauses
//   longest_event  the longest real time the loop spent on one event while the download ran (ms)
//   program_share  the thread's CPU time over the virtual time: how much of the line's time the
//                  program (the simulator included) needs for itself
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "commands/wire_text.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "dialogs/session_view.h"
#include "engine/command_engine.h"
#include "engine/engine_host.h"
#include "firmware/zemba_image.h"
#include "link/maint_access_code.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/loop_driver.h"
#include "platform/core/settings_store.h"
#include "platform/headless/scripted_user.h"
#include "resources/string_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"

namespace {

using namespace vadoreru;
using SteadyClock = std::chrono::steady_clock;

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

// Virtual time, as the tests' driver, timing each event in real time. A nested loop (a modal)
// does not count towards the event that opened it.
class TimingDriver final : public LoopDriver {
  public:
    TimingDriver(EventLoop& loop, VirtualClock& clock, ScriptedUser& user)
        : loop_(loop), clock_(clock), user_(user) {
        loop_.SetDriver(this);
    }
    ~TimingDriver() override { loop_.SetDriver(nullptr); }

    void RunUntil(const std::function<bool()>& done) override {
        const auto entered = SteadyClock::now();
        const std::int64_t nestedBefore = nestedNs_;
        while (!done()) {
            const auto start = SteadyClock::now();
            const std::int64_t nestedAtStart = nestedNs_;
            if (loop_.DispatchOne()) {
                const std::int64_t own =
                    std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - start)
                        .count() -
                    (nestedNs_ - nestedAtStart);
                longestNs_ = std::max(longestNs_, own);
                continue;
            }
            if (user_.Act(loop_, loop_.TopModal()) == ScriptedUser::Outcome::kActed) continue;
            const std::optional<std::int64_t> next = loop_.NextTimerDue();
            if (!next) break;  // nothing left to happen
            clock_.AdvanceTo(*next);
        }
        // The time of this loop, less the loops inside it, is time the opener did not spend.
        nestedNs_ = nestedBefore + std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       SteadyClock::now() - entered)
                                       .count();
    }
    void Wake() override {}

    void ResetLongest() { longestNs_ = 0; }
    double LongestMs() const { return static_cast<double>(longestNs_) / 1e6; }

  private:
    EventLoop& loop_;
    VirtualClock& clock_;
    ScriptedUser& user_;
    std::int64_t longestNs_ = 0;
    std::int64_t nestedNs_ = 0;
};

std::string VorrinFile(int records) {
    std::string file;
    for (int r = 0; r < records; ++r) {
        const int address = (r * 16) & 0xFFFF;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        std::string line = FormatC(":10%04X00", address);
        for (int i = 0; i < 16; ++i) {
            const int byte = (r * 7 + i * 13) & 0xFF;
            sum += byte;
            line += FormatC("%02X", byte);
        }
        file += line + FormatC("%02X", (0x100 - (sum & 0xFF)) & 0xFF) + "\r\n";
    }
    return file + ":00000001FF\r\n";
}

std::string ZembaFile(std::size_t usedBytes) {
    std::string bytes(firmware::kZembaImageSize, '\xFF');
    for (std::size_t i = 4; i < usedBytes; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) % 0x1A);
    return bytes;
}

struct Download {
    const char* family;
    const char* fileName;
    std::string contents;
    int baud;
    // The floor of the download's reported time, from the file's bytes.
    double floorSeconds;
};

void RunDownload(benchmark::State& state, const Download& d) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vadoreru-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / d.fileName).string();
    std::ofstream(path, std::ios::binary) << d.contents;

    double ratio = 0;
    double longest = 0;
    double share = 0;
    for (auto _ : state) {
        VirtualClock clock;
        EventLoop loop(clock);
        ScriptedUser user;
        TimingDriver driver(loop, clock, user);
        sim::BuiltReceiver built = sim::BuildReceiver({d.family, "", {}, {}}, clock);
        sim::SimulatedPort port(loop, std::move(built), {0, true});
        CVrnRecDoc doc(port);
        LineSettings line;
        line.portName = "ttySIM0";
        line.baudChoice = 9;
        line.baudRate = d.baud;
        doc.SetLineSettings(line);
        if (!doc.OpenPort()) {
            state.SkipWithError("the simulated port did not open");
            break;
        }
        Host host;
        MemorySettingsStore settings;
        MaintAccessCode codes(&settings);
        SessionReceiverView view(loop, doc, host, host, codes, 1000);
        CommandEngine& engine = *view.GetEngine();
        engine.Start();
        driver.RunUntil([&] { return engine.PollPhase() == 3 && !engine.Busy(); });

        for (const int box : {str::kConfirmDownloadToArea, str::kConfirmDownloadFirmware}) {
            user.SetStandingAnswer(box, modal_result::kYes);
        }
        DownloadRequest request;
        request.path = path;
        request.closeWhenDone = true;
        DownloadReport report;
        std::optional<int> result;
        driver.ResetLongest();
        const double cpuBefore = ThreadCpuSeconds();
        const std::int64_t before = clock.NowMs();
        loop.PostIdleTask([&] { result = RunSoftwareDownload(view, request, &report); });
        driver.RunUntil([&] { return result.has_value(); });
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        if (report.result != DownloadReport::Result::kDone) {
            state.SkipWithError(report.message.value_or("the download did not finish").c_str());
            break;
        }
        ratio = report.seconds / d.floorSeconds;
        longest = driver.LongestMs();
        share = cpu * 1000.0 / static_cast<double>(clock.NowMs() - before);
        view.Session().Detach();
    }
    state.counters["ratio"] = ratio;
    state.counters["longest_event_ms"] = longest;
    state.counters["program_share"] = share;
    std::filesystem::remove_all(folder);
}

// 5000 records of 16 bytes: about 225 KB, 20 s at 115200 baud.
void BM_VorrinDownload(benchmark::State& state) {
    const std::string file = VorrinFile(5000);
    RunDownload(state, {"vorrin", "02140003.h86", file, 115200,
                        static_cast<double>(file.size()) * 10.0 / 115200.0});
}

// 64 KiB of image: 256 blocks of 256 bytes and their check bytes at 38400 baud, each block
// followed by its 100 ms pause and its one-byte answer; before the blocks the wake-up (6 bytes,
// 300 ms), the greeting and its answer, the length (8 bytes, 50 ms); after them the start and the
// 3500 ms the receiver takes to restart.
void BM_ZembaDownload(benchmark::State& state) {
    constexpr std::size_t kUsed = 64 * 1024;
    constexpr double kBlocks = kUsed / 256.0;
    constexpr double kByteSeconds = 10.0 / 38400.0;
    const double floor = kBlocks * ((256 + 1 + 1) * kByteSeconds + 0.100) +
                         (6 + 2 + 8 + 1 + 1) * kByteSeconds + 0.300 + 0.050 + 3.500;
    RunDownload(state, {"zemba", "0305XY.bin", ZembaFile(kUsed - 256), 115200, floor});
}

BENCHMARK(BM_VorrinDownload)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ZembaDownload)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
