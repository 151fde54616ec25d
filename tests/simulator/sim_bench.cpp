/*
 * Runs a simulated receiver and the application's command code against each other on one virtual
 * clock. Bytes for the receiver go in through the link, and Collect moves the clock from one due
 * event to the next while it copies what arrives into the receive buffer. Ask builds a sentence,
 * sends it and lets Match parse the buffer, whereas Exchange hands the bytes to the caller and
 * restores the buffer. Bytes that no command takes stay there, so they carry over into the next
 * Ask or Match.
 */
#include "tests/simulator/sim_bench.h"

#include <gtest/gtest.h>

#include "simulator/simulation_plan.h"

namespace vadoreru::testing {

// Each setting is split at its first '=', so "echo=off" gives the key "echo" and the value "off".
// Failures are reported with EXPECT, so an identity still comes back, a default one if the preset
// was refused.
sim::Identity BenchIdentity(sim::Family family, std::string_view preset,
                            const std::vector<std::string>& settings) {
    sim::IdentityResult made = sim::MakeIdentity(family, preset);
    EXPECT_TRUE(made.identity) << made.error;
    sim::Identity id = made.identity.value_or(sim::Identity{});
    for (const std::string& s : settings) {
        const std::size_t eq = s.find('=');
        EXPECT_EQ(sim::ApplySetting(id, s.substr(0, eq), s.substr(eq + 1)), "") << s;
    }
    return id;
}

SimBench::SimBench(sim::Family family, std::string_view preset, std::vector<std::string> settings,
                   std::vector<std::string> faults) {
    // Made before the link, which holds on to a raw pointer to it.
    transcriptWriter_ =
        std::make_unique<sim::Transcript>([this](std::string_view line) { transcript_ += line; });
    const std::string familyName(sim::FamilyName(family));
    sim::BuiltReceiver built = sim::BuildReceiver(
        {familyName, std::string(preset), std::move(settings), std::move(faults)}, clock_);
    EXPECT_TRUE(built.receiver) << built.error;
    // A wrong description fails the test; the bench goes on with the standard receiver.
    if (!built.receiver) built = sim::BuildReceiver({familyName, "", {}, {}}, clock_);
    // A non-owning pointer, taken before the receiver moves into the link.
    inner_ = built.model;
    link_ =
        std::make_unique<sim::SimulatorLink>(std::move(built.receiver), transcriptWriter_.get());
}

sim::SimReceiver& SimBench::innerReceiver() {
    return *inner_;
}

void SimBench::SetListeners(std::vector<int> codes) {
    listeners_.clear();
    for (int code : codes)
        listeners_.push_back(std::make_unique<CVrnCmd>(family::kZemba, code));
}

// Events due now are taken before the limit is tested. With stopWhenQuiet the clock stays at the
// last event, so a quick answer doesn't use up maxMs; without it the clock runs on to untilMs even
// if nothing came.
std::string SimBench::Collect(std::int64_t untilMs, bool stopWhenQuiet) {
    std::string arrived;
    for (;;) {
        link_->Advance(clock_.NowMs());
        for (sim::LinkEvent& e : link_->TakeDue(clock_.NowMs())) {
            if (e.kind == sim::LinkEvent::Kind::kData) {
                arrived.append(e.bytes.begin(), e.bytes.end());
                for (std::uint8_t b : e.bytes) {
                    if (raw_ || b != '\n') buffer_.AppendByte(b);
                }
            }
            events_.push_back(std::move(e));
        }
        const std::optional<std::int64_t> next = link_->NextDueMs();
        if (!next || *next > untilMs) break;
        // Only the receiver's own periodic output is left: the answer is complete.
        if (stopWhenQuiet && next == link_->receiver().NextTickMs()) break;
        // A due time that has already passed must not turn the clock back.
        clock_.AdvanceTo(std::max(*next, clock_.NowMs()));
    }
    if (!stopWhenQuiet) clock_.AdvanceTo(untilMs);
    return arrived;
}

std::string SimBench::Send(std::string_view bytes, std::int64_t maxMs) {
    link_->FromHost(sim::AsByteSpan(bytes), clock_.NowMs());
    return Collect(clock_.NowMs() + maxMs, true);
}

std::string SimBench::Exchange(std::string_view bytes, std::int64_t maxMs) {
    const std::size_t before = buffer_.Size();
    std::string arrived = Send(bytes, maxMs);
    buffer_ = buffer_.Left(before);
    return arrived;
}

std::string SimBench::RunFor(std::int64_t ms) {
    return Collect(clock_.NowMs() + ms, false);
}

Asked SimBench::Ask(int familyMask, int code, std::optional<std::string_view> payload,
                    std::int64_t maxMs) {
    CVrnCmd cmd(familyMask, code, payload.has_value(), payload.value_or(""));
    const CBinaryData sentence = BuildSentence(cmd);
    Send(sentence.View(), maxMs);
    return Match(cmd);
}

// The engine's matching: up to 20 rounds; a command's bytes are consumed by its parse, other
// sentences go to the listeners, and what nobody takes stays in the buffer.
Asked SimBench::Match(CVrnCmd& cmd) {
    Asked asked;
    bool current = true;
    for (int round = 0; round < 20; ++round) {
        int r = ReplyNotMine;
        if (current) {
            // Parsing works on a copy, so a result that isn't accepted leaves the buffer as it
            // was.
            CBinaryData working = buffer_;
            const ParseOutcome outcome = ParseReply(cmd, working);
            r = outcome.result;
            if (r == ReplyIncomplete || r == ReplyComplete || r == ReplyFailed) {
                const bool consumed = working.Size() != buffer_.Size();
                buffer_ = working;
                asked.result = outcome.result;
                asked.holdMs = outcome.holdMs;
                // An incomplete command is parsed again only if the last parse consumed something;
                // the same bytes would just give the same outcome.
                if (r == ReplyIncomplete && !consumed) break;
                // Once complete or failed, the command is left alone and the remaining rounds
                // serve the listeners.
                if (r != ReplyIncomplete) current = false;
                continue;
            }
            if (r == ReplyHold) break;
        }
        if (buffer_.IsEmpty()) break;
        bool taken = false;
        for (auto& listener : listeners_) {
            CBinaryData working = buffer_;
            if (ParseReply(*listener, working).result == ReplyComplete) {
                buffer_ = working;
                asked.caught.emplace_back(listener->code, std::string(listener->reply.View()));
                taken = true;
                break;
            }
        }
        if (!taken) break;  // left for the next command, as a real buffer keeps them
    }
    asked.reply = std::string(cmd.reply.View());
    asked.familyMask = cmd.familyMask;
    return asked;
}

}  // namespace vadoreru::testing
