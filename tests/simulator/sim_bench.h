#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/binary_data.h"
#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "engine/line_dialect.h"
#include "platform/core/clock.h"
#include "simulator/faults/fault_plan.h"
#include "simulator/identity.h"
#include "simulator/link/simulator_link.h"
#include "simulator/link/transcript.h"

namespace vadoreru::testing {

// What the application's dialect made of a receiver's answer.
struct Asked {
    ReplyResult result = ReplyIncomplete;
    std::string reply;
    int familyMask = 0;  // as the parse left it (an Ostrel identity sets 2 or 4)
    int holdMs = 0;
    // Sentences that listener commands caught meanwhile: (code, reply).
    std::vector<std::pair<int, std::string>> caught;
};

// One simulated receiver on virtual time, driven the way the toolkit drives it: each command is
// built by the application's sentence builder, the receiver's bytes are read into a receive
// buffer (line feeds dropped, unless raw) and matched by the application's reply parser in rounds,
// with listener commands taking what the command does not want. This is the one place where the
// simulator and the application meet.
class SimBench {
  public:
    explicit SimBench(sim::Family family, std::string_view preset = {},
                      std::vector<std::string> settings = {}, std::vector<std::string> faults = {});

    sim::SimulatorLink& link() { return *link_; }
    sim::SimReceiver& receiver() { return link_->receiver(); }
    sim::SimReceiver& innerReceiver();
    VirtualClock& clock() { return clock_; }
    const std::string& transcript() const { return transcript_; }
    const std::vector<sim::LinkEvent>& events() const { return events_; }

    // Listener commands (family, code) that catch unsolicited sentences, as the engine's.
    void SetListeners(std::vector<int> codes);
    void SetRaw(bool raw) { raw_ = raw; }
    void SetHostBaud(int baud) { link_->SetHostBaud(baud); }

    // Bytes to the receiver; lets virtual time run while anything is still to come (up to
    // maxMs) and returns what arrived, which the test takes (it is not left for a parser).
    std::string Exchange(std::string_view bytes, std::int64_t maxMs = 3000);
    // Lets time pass; returns what arrived meanwhile.
    std::string RunFor(std::int64_t ms);

    // A command through the application's dialect.
    Asked Ask(int familyMask, int code, std::optional<std::string_view> payload = std::nullopt,
              std::int64_t maxMs = 3000);
    // Matches what is already in the receive buffer against a command (no sending).
    Asked Match(CVrnCmd& cmd);
    std::string buffer() const { return std::string(buffer_.View()); }
    void ClearBuffer() { buffer_.Clear(); }

  private:
    std::string Send(std::string_view bytes, std::int64_t maxMs);
    std::string Collect(std::int64_t untilMs, bool stopWhenQuiet);

    VirtualClock clock_;
    std::string transcript_;
    std::unique_ptr<sim::Transcript> transcriptWriter_;
    std::unique_ptr<sim::SimulatorLink> link_;
    sim::SimReceiver* inner_ = nullptr;
    std::vector<std::unique_ptr<CVrnCmd>> listeners_;
    std::vector<sim::LinkEvent> events_;
    CBinaryData buffer_;
    bool raw_ = false;
};

// The access-code payload that opens the standard Vorrin's maintenance mode ("=0").
inline std::string StandardAccessCodePayload() {
    return "=" + std::to_string(sim::kDefaultAccessCode);
}

// Identity fields for a bench: "key=value" texts.
sim::Identity BenchIdentity(sim::Family family, std::string_view preset,
                            const std::vector<std::string>& settings);

}  // namespace vadoreru::testing
