#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "simulator/core/line_assembler.h"
#include "simulator/receiver.h"
#include "simulator/vorrin/vorrin_state.h"

namespace vadoreru::sim {

// A Vorrin receiver: plain-text command lines ended by CR, answers ended by "OK\r", refusals
// "ERR"/"WARN", prompts, an echo, maintenance mode behind an access code, tables that are dumped
// and loaded line by line, and a firmware download of Intel-hex lines into numbered areas.
class VorrinReceiver final : public SimReceiver {
  public:
    VorrinReceiver(const Identity& identity, const Clock& clock);

    void Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs, Responder& out) override;
    void Tick(std::int64_t nowMs, Responder& out) override;
    std::optional<std::int64_t> NextTickMs() const override;
    bool InCommandMode() const override;
    int LineBaud() const override { return state_.baud; }
    std::string RefusalText(Refusal refusal) const override;
    std::string Describe() const override;

    const VorrinState& state() const { return state_; }

  private:
    void HandleLine(const LineAssembler::Line& line, std::int64_t nowMs, Responder& out);
    void HandleCommand(std::string_view line, std::int64_t nowMs, Responder& out);
    void HandleDownloadLine(std::string_view line, Responder& out);
    void HandleTableLine(std::string_view line, Responder& out);
    bool Refused(std::string_view name, Responder& out);

    VorrinState state_;
    const Clock& clock_;
    LineAssembler lines_;
};

}  // namespace vadoreru::sim
