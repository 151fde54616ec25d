#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "simulator/core/damaged_head.h"
#include "simulator/core/line_assembler.h"
#include "simulator/ostrel/ostrel_state.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

// An Ostrel MkIV or MkV receiver: "$PRPS" sentences with checksums and CR LF; queries ("QRY")
// answered by a sentence of the same name, sets by "$PRPS,ACK" or "$PRPS,NAK"; a firmware
// download in hexadecimal blocks.
class OstrelReceiver final : public SimReceiver {
  public:
    OstrelReceiver(const Identity& identity, const Clock& clock);

    void Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs, Responder& out) override;
    bool InCommandMode() const override { return state_.downloadMode == 0; }
    int LineBaud() const override { return state_.identity.baud; }
    std::string RefusalText(Refusal refusal) const override;
    std::string Describe() const override { return DescribeIdentity(state_.identity); }

    const OstrelState& state() const { return state_; }

  private:
    void HandleLine(std::string_view line, Responder& out);

    OstrelState state_;
    const Clock& clock_;
    LineAssembler lines_;
    HeadDamager identityHead_;
};

// What one Ostrel sentence handler gets: the fields after the sentence name, and where to answer.
struct OstrelCall {
    OstrelState& state;
    std::vector<std::string_view> fields;
    std::int64_t utcSeconds = 0;
    std::string reply;  // the sentence to answer with, without checksum ("$PRPS,DDV,…")

    void Ack() { reply = "$PRPS,ACK"; }
    void Nak() { reply = "$PRPS,NAK"; }
};

// Download sentences (ostrel_download.cpp).
void OstrelDownloadMode(OstrelCall& c);
void OstrelDeviceType(OstrelCall& c);
void OstrelDownloadData(OstrelCall& c);
void OstrelDownloadCheck(OstrelCall& c);

}  // namespace vadoreru::sim
