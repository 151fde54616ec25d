/*
 * Adds chatter to a wrapped receiver by standing between it and the Responder. For lines before
 * answers, Receive lends the wrapped receiver a Responder that speaks at BeginCommand; for timed
 * lines, Tick compares its own due time with the time passed in. Both ways go through Speak, so
 * they share one sequence of lines and one test for command mode.
 */
#include "simulator/chatter/chatty_receiver.h"

namespace vadoreru::sim {

// Passes everything on, with a chatter line in front of each command's answer.
class ChattyReceiver::BeforeEachAnswer final : public Responder {
  public:
    BeforeEachAnswer(ChattyReceiver& owner, Responder& out) : owner_(owner), out_(out) {}

    std::optional<Refusal> BeginCommand(std::string_view name) override {
        owner_.Speak(out_);
        return out_.BeginCommand(name);
    }
    void Send(std::span<const std::uint8_t> bytes) override { out_.Send(bytes); }
    void Pause(int ms) override { out_.Pause(ms); }
    void LineError(std::uint32_t errors) override { out_.LineError(errors); }
    void HangUp() override { out_.HangUp(); }
    void Note(std::string_view text) override { out_.Note(text); }

  private:
    ChattyReceiver& owner_;
    Responder& out_;
};

ChattyReceiver::ChattyReceiver(std::unique_ptr<SimReceiver> wrapped, const SimReceiver& model,
                               const Identity& identity, const Clock& clock)
    : wrapped_(std::move(wrapped)),
      model_(model),
      lines_(identity, clock),
      beforeAnswers_(identity.chatterBeforeAnswers),
      everyMs_(identity.chatterTimed ? std::optional<std::int64_t>(identity.chatterEveryMs)
                                     : std::nullopt),
      nextMs_(clock.NowMs() + identity.chatterEveryMs) {}

ChattyReceiver::~ChattyReceiver() = default;

// Next is called only in command mode, so a quiet spell uses up no turn and the sequence resumes
// where it stopped.
void ChattyReceiver::Speak(Responder& out) {
    if (model_.InCommandMode()) out.SendText(lines_.Next());
}

void ChattyReceiver::Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                             Responder& out) {
    if (!beforeAnswers_) {
        wrapped_->Receive(bytes, nowMs, out);
        return;
    }
    // This object lives only for the call, so the wrapped receiver must not keep a reference to
    // it.
    BeforeEachAnswer chatty(*this, out);
    wrapped_->Receive(bytes, nowMs, chatty);
}

void ChattyReceiver::Tick(std::int64_t nowMs, Responder& out) {
    // With an interval of 1000 and a line due at 1000, a tick at 3500 gives one line and moves the
    // due time to 4000.
    if (everyMs_ && nowMs >= nextMs_) {
        Speak(out);
        // Late ticks skip the lines they missed rather than bunching them up.
        while (nextMs_ <= nowMs)
            nextMs_ += *everyMs_;
    }
    // A tick may be due for chatter alone, so the wrapped receiver is ticked only when its own
    // time has come.
    const std::optional<std::int64_t> wrappedDue = wrapped_->NextTickMs();
    if (wrappedDue && *wrappedDue <= nowMs) wrapped_->Tick(nowMs, out);
}

std::optional<std::int64_t> ChattyReceiver::NextTickMs() const {
    const std::optional<std::int64_t> wrappedDue = wrapped_->NextTickMs();
    if (!everyMs_ || (wrappedDue && *wrappedDue < nextMs_)) return wrappedDue;
    return nextMs_;
}

}  // namespace vadoreru::sim
