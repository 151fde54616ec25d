#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "simulator/core/damaged_head.h"
#include "simulator/core/line_assembler.h"
#include "simulator/receiver.h"
#include "simulator/zemba/zemba_boot_loader.h"
#include "simulator/zemba/zemba_state.h"

namespace vadoreru::sim {

// A Zemba receiver: "$PSLIQ" queries and "$PSLIS" sets with checksums; sets answered by
// "$PSLIS,ACK"/"$PSLIS,NAK" except the ones the receiver carries out silently; status, position
// and debug sentences of its own; and the boot loader.
class ZembaReceiver final : public SimReceiver {
  public:
    ZembaReceiver(const Identity& identity, const Clock& clock);

    void Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs, Responder& out) override;
    void Tick(std::int64_t nowMs, Responder& out) override;
    std::optional<std::int64_t> NextTickMs() const override;
    bool InCommandMode() const override { return !boot_.Active(); }
    int LineBaud() const override;
    std::string RefusalText(Refusal refusal) const override;
    std::string Describe() const override { return DescribeIdentity(state_.identity); }

    const ZembaState& state() const { return state_; }
    const ZembaBootLoader& bootLoader() const { return boot_; }

  private:
    void ReceiveText(std::span<const std::uint8_t> bytes, std::int64_t nowMs, Responder& out);
    void HandleLine(std::string_view line, std::int64_t nowMs, Responder& out);
    // The loader has finished: the receiver restarts, with the new software when an image went
    // in (and a download version is set).
    void AfterBootLoader(std::int64_t nowMs);
    void Restart(std::int64_t nowMs, Responder& out);

    ZembaState state_;
    const Identity factory_;
    const Clock& clock_;
    LineAssembler lines_;
    ZembaBootLoader boot_;
    int imagesSeen_ = 0;
    HeadDamager identityHead_;
    Bytes carry_;  // the beginning of what may be the boot loader's hello sequence
};

// What one sentence handler gets and gives (zemba_sentences.cpp).
struct ZembaCall {
    ZembaCall(ZembaState& s, const Identity& f, std::vector<std::string_view> fs, std::int64_t now,
              std::int64_t utc)
        : state(s), factory(f), fields(std::move(fs)), nowMs(now), utcSeconds(utc) {}

    ZembaState& state;
    const Identity& factory;
    std::vector<std::string_view> fields;  // after the sentence name
    std::int64_t nowMs = 0;
    std::int64_t utcSeconds = 0;
    std::vector<std::string> sentences;  // answers, unframed; nothing for a silent command

    void Ack() { sentences.push_back("$PSLIS,ACK"); }
    void Nak() { sentences.push_back("$PSLIS,NAK"); }
    void Debug(std::string_view text) { debugTexts.emplace_back(text); }
    std::vector<std::string> debugTexts;  // debug messages that follow the answer
    bool statusOnce = false;              // a status sentence follows the answer
    bool positionOnce = false;            // a position sentence follows the answer
    bool restart = false;
};

using ZembaHandler = void (*)(ZembaCall&);
// The handler for a sentence name ("PSLIQ,RID", "PSLIS,LBR,TNS", "GPGGA"), or nullptr.
ZembaHandler FindZembaHandler(std::string_view name);

}  // namespace vadoreru::sim
