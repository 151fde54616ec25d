#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simulator/faults/fault_plan.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

// Wraps any receiver and makes the named faults happen to the commands they select. The wrapped
// receiver still decides what a command is and what its answer would be; this layer drops,
// delays, damages or replaces the answer, refuses the command (the receiver then leaves it
// undone), adds noise, or pulls the plug.
class FaultyReceiver final : public SimReceiver {
  public:
    FaultyReceiver(std::unique_ptr<SimReceiver> inner, std::vector<FaultPlan> faults,
                   std::vector<std::string> unsolicitedSentences = {});
    ~FaultyReceiver() override;

    void Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs, Responder& out) override;
    void Tick(std::int64_t nowMs, Responder& out) override;
    std::optional<std::int64_t> NextTickMs() const override { return inner_->NextTickMs(); }
    int LineBaud() const override { return inner_->LineBaud(); }
    std::string RefusalText(Refusal refusal) const override { return inner_->RefusalText(refusal); }
    std::string Describe() const override { return inner_->Describe(); }

    SimReceiver& inner() { return *inner_; }
    int commandsSeen() const { return commands_; }

    // Sentences the unsolicited fault uses when none are given: other talkers' GPS sentences and
    // a "$PCNET" line, which receivers accept as a sentence that answers nothing.
    static std::vector<std::string> StandardUnsolicitedSentences();

  private:
    class Filter;

    std::unique_ptr<SimReceiver> inner_;
    std::vector<FaultPlan> faults_;
    std::vector<std::string> unsolicited_;
    int commands_ = 0;
    std::map<std::string, int> occurrences_;
    int answers_ = 0;
    std::size_t nextUnsolicited_ = 0;
    bool bootStalled_ = false;
};

}  // namespace vadoreru::sim
