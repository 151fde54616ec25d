/*
 * Puts a Filter between the wrapped receiver and the caller's Responder for the length of one
 * Receive or Tick call. When the receiver announces a command through BeginCommand, the Filter
 * counts it, matches it against the plans and sets flags, which Send and FinishCommand obey until
 * the next command or the end of the call. The counters and the boot stall are kept in
 * FaultyReceiver and so carry over from call to call, while the per-command flags go with the
 * Filter.
 */
#include "simulator/faults/faulty_receiver.h"

#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"

namespace vadoreru::sim {

namespace {

// Bytes a noisy line makes out of nothing.
constexpr std::uint8_t kNoise[] = {0xFE, 0x00, '~', 0x7F, '#', 0xA5};

}  // namespace

// The responder the wrapped receiver writes to while the faults apply.
class FaultyReceiver::Filter final : public Responder {
  public:
    Filter(FaultyReceiver& owner, Responder& out) : owner_(owner), out_(out) {}
    // The last command of a call has no later BeginCommand to close it, so the destructor does.
    // This writes to out_, which must therefore outlive the Filter.
    ~Filter() override { FinishCommand(); }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    std::optional<Refusal> BeginCommand(std::string_view name) override {
        // The previous command is closed first, so that its noise or hang-up goes out before its
        // flags are reset below.
        FinishCommand();
        const int index = ++owner_.commands_;
        // Names are counted in upper case: "sn" followed by "SN" makes the second one occurrence
        // 2.
        const int occurrence = ++owner_.occurrences_[ToUpper(name)];
        inCommand_ = true;
        drop_ = false;
        damage_ = false;
        hangUpAfter_ = false;
        std::optional<Refusal> refusal;
        std::uint32_t lineErrors = 0;
        int delayMs = 0;
        // Matching plans add up rather than stop at the first: two slow faults of 200 and 300 ms
        // pause for 500, line-error bits are joined, and the last refusal wins.
        for (const FaultPlan& f : owner_.faults_) {
            if (!f.selector.Matches(index, name, occurrence)) continue;
            switch (f.kind) {
                case FaultKind::kDrop:
                    drop_ = true;
                    break;
                case FaultKind::kLineError:
                    lineErrors |= f.lineErrors;
                    break;
                case FaultKind::kBadChecksum:
                    damage_ = true;
                    break;
                case FaultKind::kSlow:
                    delayMs += f.delayMs;
                    break;
                case FaultKind::kRefuse:
                case FaultKind::kNakBlock:
                case FaultKind::kAbortBlock:
                    refusal = f.refusal;
                    break;
                case FaultKind::kHangUp:
                    hangUpAfter_ = true;
                    break;
                case FaultKind::kStallBoot:
                    // Only a "BOOT," command starts the stall. Nothing resets it, so Send stays
                    // silent from then on, in later calls too.
                    owner_.bootStalled_ = owner_.bootStalled_ || name.starts_with("BOOT,");
                    break;
                case FaultKind::kNoise:
                case FaultKind::kUnsolicited:
                case FaultKind::kPullCable:  // the port's faults never reach the receiver
                case FaultKind::kFailOpen:
                    break;
            }
        }
        if (delayMs > 0) out_.Pause(delayMs);
        if (lineErrors != 0) {
            // The answer is lost in the damaged bytes.
            out_.LineError(lineErrors);
            drop_ = true;
        }
        // The outer responder hears of the command even when a plan refuses it; its own refusal
        // counts only if no plan gave one.
        const std::optional<Refusal> inner = out_.BeginCommand(name);
        return refusal ? refusal : inner;
    }

    void Send(std::span<const std::uint8_t> bytes) override {
        if (drop_ || owner_.bootStalled_) return;
        if (!damage_) {
            out_.Send(bytes);
            return;
        }
        out_.SendText(DamageChecksums(ToText(bytes)));
    }
    void Pause(int ms) override { out_.Pause(ms); }
    void LineError(std::uint32_t errors) override { out_.LineError(errors); }
    void HangUp() override { out_.HangUp(); }
    void Note(std::string_view text) override { out_.Note(text); }

  private:
    // After an answer: the port may go, or noise and other talkers' sentences may follow.
    void FinishCommand() {
        // A Tick that begins no command ends here, so it adds nothing to the answer count.
        if (!inCommand_) return;
        inCommand_ = false;
        if (hangUpAfter_) {
            out_.HangUp();
            return;
        }
        // Each finished command counts, dropped and refused ones included, but not one that ended
        // in a hang-up.
        ++owner_.answers_;
        for (const FaultPlan& f : owner_.faults_) {
            // The remainder is taken before the kind is looked at, so every plan needs a nonzero
            // interval. With 3, noise follows answers 3, 6 and 9.
            if (owner_.answers_ % f.every != 0) continue;
            if (f.kind == FaultKind::kNoise) out_.Send(kNoise);
            if (f.kind == FaultKind::kUnsolicited && !owner_.unsolicited_.empty()) {
                // The index wraps round the list: with four sentences, the fifth use sends the
                // first again.
                const std::string& s =
                    owner_.unsolicited_[owner_.nextUnsolicited_++ % owner_.unsolicited_.size()];
                out_.SendText(s);
            }
        }
    }

    FaultyReceiver& owner_;
    Responder& out_;
    bool inCommand_ = false;
    bool drop_ = false;
    bool damage_ = false;
    bool hangUpAfter_ = false;
};

FaultyReceiver::FaultyReceiver(std::unique_ptr<SimReceiver> inner, std::vector<FaultPlan> faults,
                               std::vector<std::string> unsolicitedSentences)
    : inner_(std::move(inner)),
      faults_(std::move(faults)),
      unsolicited_(unsolicitedSentences.empty() ? StandardUnsolicitedSentences()
                                                : std::move(unsolicitedSentences)) {
    // Adds the line end a sentence lacks; one that already ends in a newline stays as given.
    for (std::string& s : unsolicited_) {
        if (!s.ends_with('\n')) s += "\r\n";
    }
}

FaultyReceiver::~FaultyReceiver() = default;

void FaultyReceiver::Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                             Responder& out) {
    Filter filter(*this, out);
    inner_->Receive(bytes, nowMs, filter);
}

void FaultyReceiver::Tick(std::int64_t nowMs, Responder& out) {
    Filter filter(*this, out);
    inner_->Tick(nowMs, filter);
}

std::vector<std::string> FaultyReceiver::StandardUnsolicitedSentences() {
    return {
        FrameSentence("$GPGSV,3,1,10,02,61,074,42,05,27,181,38,07,44,301,40,13,09,039,31", "\r\n"),
        FrameSentence("$GPRMC,101530.00,A,5128.6740,N,00000.0900,W,0.1,0.0,010126,,,D", "\r\n"),
        FrameSentence("$GPVTG,0.0,T,,M,0.1,N,0.2,K,D", "\r\n"),
        FrameSentence("$PCNET,STAT,1,2", "\r\n"),
    };
}

}  // namespace vadoreru::sim
