/*
 * Splits the incoming bytes between the boot loader and the sentence interpreter, and sends the
 * receiver's periodic output. While the loader is active it gets every byte; otherwise text is
 * assembled into lines, and HandleLine finds a handler, runs it on a ZembaCall and sends what the
 * call collected. Handlers have no access to the line: they change the state or set flags, which
 * HandleLine turns into output in a fixed order. Tick works from the schedules kept in the same
 * state, and NextTickMs reports the earliest of them.
 */
#include "simulator/zemba/zemba_receiver.h"

#include <algorithm>

#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"

namespace vadoreru::sim {

namespace {

constexpr std::size_t kLineLimit = 300;

// The name a sentence is known by: "PSLIQ,RID", "PSLIS,LBR,TNS", "GPGGA"; the fields after it.
std::string SentenceName(const std::string& text, std::vector<std::string_view>& fields) {
    // The first character is skipped, so text must not be empty. The views left in fields point
    // into text and must not outlive it. "$PSLIQ,LBR,DDC,5" gives the name "PSLIQ,LBR,DDC" and the
    // single field "5".
    fields = SplitFields(std::string_view(text).substr(1));
    std::string name(fields.front());
    fields.erase(fields.begin());
    if (name.starts_with("GP")) return name;
    const std::size_t parts = !fields.empty() && fields.front() == "LBR" ? 2 : 1;
    for (std::size_t i = 0; i < parts && !fields.empty(); ++i) {
        name += "," + std::string(fields.front());
        fields.erase(fields.begin());
    }
    return name;
}

// How many bytes at the end of text could begin the hello sequence.
std::size_t HelloPrefixAtEnd(std::span<const std::uint8_t> text) {
    const std::span<const std::uint8_t> hello(ZembaBootLoader::kHello);
    // The longest match is tried first, up to five bytes, because the caller has already searched
    // for all six. Text ending in 02 7F gives 2.
    for (std::size_t n = std::min<std::size_t>(text.size(), hello.size() - 1); n > 0; --n) {
        if (std::equal(text.end() - static_cast<std::ptrdiff_t>(n), text.end(), hello.begin()))
            return n;
    }
    return 0;
}

}  // namespace

ZembaReceiver::ZembaReceiver(const Identity& identity, const Clock& clock)
    : state_(MakeZembaState(identity)),
      factory_(identity),
      clock_(clock),
      lines_(kLineLimit),
      identityHead_(identity.identityHeadDamage) {}

int ZembaReceiver::LineBaud() const {
    // A factory baud of 0 is passed on as 0, although the port table then holds 9600.
    if (factory_.baud == 0) return 0;
    return boot_.Active() ? 38400 : state_.portBaud.at('B');
}

std::string ZembaReceiver::RefusalText(Refusal refusal) const {
    (void)refusal;  // the Zemba family knows only the negative acknowledgement
    return FrameSentence("$PSLIS,NAK", "\r\n");
}

void ZembaReceiver::Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                            Responder& out) {
    // After the boot loader the receiver restarts quietly: its "U" must be the last thing the
    // download reads.
    if (boot_.Active()) {
        if (boot_.Receive(bytes, out)) AfterBootLoader(nowMs);
        return;
    }
    // Look for the boot loader's hello sequence, which may arrive split over several reads.
    Bytes all = std::move(carry_);
    carry_.clear();
    all.insert(all.end(), bytes.begin(), bytes.end());
    const std::span<const std::uint8_t> hello(ZembaBootLoader::kHello);
    const auto at = std::search(all.begin(), all.end(), hello.begin(), hello.end());
    if (at == all.end()) {
        // A possible start of the hello is held back from the text and put in front of the next
        // read. After a read ending in 02 7F, a next one starting 00 04 83 03 completes the
        // sequence; any other continuation releases the bytes as text.
        const std::size_t keep = HelloPrefixAtEnd(all);
        ReceiveText({all.data(), all.size() - keep}, nowMs, out);
        carry_.assign(all.end() - static_cast<std::ptrdiff_t>(keep), all.end());
        return;
    }
    ReceiveText({all.data(), static_cast<std::size_t>(at - all.begin())}, nowMs, out);
    // A half-received line must not be joined to text that arrives after the loader has finished.
    lines_.Reset();
    boot_.Start(state_.identity.bootStartMs, out);
    // Bytes that follow the hello in the same read already belong to the loader.
    const std::size_t rest = static_cast<std::size_t>(at - all.begin()) + hello.size();
    if (rest < all.size() && boot_.Receive({all.data() + rest, all.size() - rest}, out)) {
        AfterBootLoader(nowMs);
    }
}

void ZembaReceiver::AfterBootLoader(std::int64_t nowMs) {
    state_.tunedAtMs = nowMs;
    // The loader also finishes without programming an image; the version changes only when the
    // count has moved.
    if (boot_.imagesProgrammed() == imagesSeen_) return;
    imagesSeen_ = boot_.imagesProgrammed();
    if (!state_.identity.downloadVersion.empty()) {
        state_.identity.softwareVersion = state_.identity.downloadVersion;
    }
}

void ZembaReceiver::ReceiveText(std::span<const std::uint8_t> bytes, std::int64_t nowMs,
                                Responder& out) {
    for (const LineAssembler::Line& line : lines_.Add(bytes)) {
        if (!line.overlong) HandleLine(line.text, nowMs, out);
    }
}

void ZembaReceiver::HandleLine(std::string_view line, std::int64_t nowMs, Responder& out) {
    const std::optional<ReceivedSentence> sentence = ReadSentence(line);
    if (!sentence || sentence->text.size() < 2) return;  // noise
    std::vector<std::string_view> fields;
    const std::string name = SentenceName(sentence->text, fields);
    const bool ours = name.starts_with("PSLI") || name == "GPGGA";
    if (!ours) return;  // another talker's sentence
    // A refused command ends here, before its handler can change the state.
    if (const auto refusal = out.BeginCommand(name)) {
        out.SendText(RefusalText(*refusal));
        return;
    }
    if (name == "PSLIQ,RID" && state_.identity.echoIdentityQuery) {
        out.SendText(std::string(line) + "\r\n");
    }
    const std::int64_t utc = clock_.UtcSeconds() + state_.identity.clockOffsetS;
    // The moved fields still point into sentence->text, which lives until this method returns.
    ZembaCall call{state_, factory_, std::move(fields), nowMs, utc};
    const ZembaHandler handler = FindZembaHandler(name);
    // A bad checksum is answered with a NAK even for commands that are otherwise silent.
    if (!sentence->checksumValid || handler == nullptr) {
        call.Nak();
    } else {
        handler(call);
    }
    std::string text;
    for (const std::string& s : call.sentences)
        text += FrameSentence(s, "\r\n");
    if (text.starts_with("$PSLIS,RID,")) text = identityHead_.LineBefore(text) + text;
    if (call.statusOnce) text += ZembaStatusSentence(state_, nowMs, utc);
    if (call.positionOnce) text += ZembaPositionSentence(state_, utc);
    for (const std::string& d : call.debugTexts)
        text += ZembaDebugSentence(d);
    if (!text.empty()) out.SendText(text);
    if (call.restart) Restart(nowMs, out);
}

void ZembaReceiver::Restart(std::int64_t nowMs, Responder& out) {
    state_.tunedAtMs = nowMs;
    out.Pause(100);
    out.SendText(ZembaDebugSentence("Restart, software " + state_.identity.softwareVersion));
}

void ZembaReceiver::Tick(std::int64_t nowMs, Responder& out) {
    const std::int64_t utc = clock_.UtcSeconds() + state_.identity.clockOffsetS;
    auto due = [nowMs](ZembaOutput& o) {
        if (o.periodS <= 0 || o.nextMs > nowMs) return false;
        o.nextMs += o.periodS * 1000LL;
        // Missed periods are skipped, not sent in a burst. With a 5 s period due at 10000, a tick
        // at 10200 sets 15000, but a tick at 17000 sets 22000.
        if (o.nextMs <= nowMs) o.nextMs = nowMs + o.periodS * 1000LL;
        return true;
    };
    std::string text;
    if (due(state_.status)) text += ZembaStatusSentence(state_, nowMs, utc);
    if (due(state_.position)) text += ZembaPositionSentence(state_, utc);
    if (due(state_.debug)) {
        text += ZembaDebugSentence(FormatWire("Tracking state %d", state_.TrackingState(nowMs)));
    }
    // While the loader runs the text is dropped, yet the schedules above have moved on.
    if (!text.empty() && !boot_.Active()) out.SendText(text);
}

std::optional<std::int64_t> ZembaReceiver::NextTickMs() const {
    std::optional<std::int64_t> next;
    for (const ZembaOutput* o : {&state_.status, &state_.position, &state_.debug}) {
        if (o->periodS > 0 && (!next || o->nextMs < *next)) next = o->nextMs;
    }
    return next;
}

}  // namespace vadoreru::sim
