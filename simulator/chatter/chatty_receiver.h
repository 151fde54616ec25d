#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/core/clock.h"
#include "simulator/chatter/chatter_lines.h"
#include "simulator/identity.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

// A receiver that talks while it is asked (the chatter setting): a line of its own right before
// each answer, or one every chatterEveryMs on the receiver's clock (the first chatterEveryMs after
// it is made), or both. It keeps quiet while the receiver is out of its command mode (a download,
// the boot loader). It wraps the receiver with its faults, so faults change the answers but never
// the chatter.
class ChattyReceiver final : public SimReceiver {
  public:
    // model is the family's receiver inside wrapped (wrapped itself when nothing else wraps it).
    ChattyReceiver(std::unique_ptr<SimReceiver> wrapped, const SimReceiver& model,
                   const Identity& identity, const Clock& clock);
    ~ChattyReceiver() override;

    void Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs, Responder& out) override;
    void Tick(std::int64_t nowMs, Responder& out) override;
    std::optional<std::int64_t> NextTickMs() const override;
    int LineBaud() const override { return wrapped_->LineBaud(); }
    std::string RefusalText(Refusal refusal) const override {
        return wrapped_->RefusalText(refusal);
    }
    std::string Describe() const override { return wrapped_->Describe(); }

  private:
    class BeforeEachAnswer;

    void Speak(Responder& out);

    std::unique_ptr<SimReceiver> wrapped_;
    const SimReceiver& model_;
    ChatterLines lines_;
    const bool beforeAnswers_;
    const std::optional<std::int64_t> everyMs_;  // nothing: no timed lines
    std::int64_t nextMs_;
};

}  // namespace vadoreru::sim
