/*
 * Parses the text of a fault, such as "drop:DDV#2", into a FaultPlan and decides which commands a
 * plan's selector picks. ParseFault splits the text at colons, finds the kind in kFaultNames by
 * the first part, then reads the other parts by the rules of that kind. When they do not fit, it
 * returns no plan and a message quoting the table's usage text. Matches keeps no counts itself;
 * the caller passes in the command's index and the occurrence of its name.
 */
#include "simulator/faults/fault_plan.h"

#include <array>

#include "platform/core/serial_port.h"
#include "simulator/core/c_text.h"
#include "simulator/core/nmea.h"

namespace vadoreru::sim {

namespace {

struct FaultName {
    std::string_view name;
    FaultKind kind;
    std::string_view usage;
};

// A new kind needs a row here and a case in ParseFault; the usage text serves both the error
// message and the listing from FaultNames.
constexpr auto kFaultNames = std::to_array<FaultName>({
    {"drop", FaultKind::kDrop, "drop:SEL - no answer to the selected commands"},
    {"line-error", FaultKind::kLineError,
     "line-error:SEL[:parity|framing|break|overrun] - a line error instead of the answer"},
    {"bad-checksum", FaultKind::kBadChecksum, "bad-checksum:SEL - answers with wrong checksums"},
    {"slow", FaultKind::kSlow, "slow:MS[:SEL] - answers MS milliseconds late (all by default)"},
    {"refuse", FaultKind::kRefuse, "refuse:SEL[:err|warn|nak] - refused, not carried out"},
    {"hangup", FaultKind::kHangUp, "hangup:SEL - the port disappears after the answer"},
    {"noise", FaultKind::kNoise, "noise[:N] - garbage bytes after every Nth answer"},
    {"unsolicited", FaultKind::kUnsolicited,
     "unsolicited[:N] - a sentence nobody asked for after every Nth answer"},
    {"stall-boot", FaultKind::kStallBoot,
     "stall-boot[:SEL] - the boot loader goes silent from the selected step on"},
    {"nak-block", FaultKind::kNakBlock,
     "nak-block[:K] - boot-loader block K is answered 0x03 once"},
    {"abort-block", FaultKind::kAbortBlock,
     "abort-block[:K] - boot-loader block K is answered \"Abort\""},
    {"pull-cable", FaultKind::kPullCable,
     "pull-cable:MS - the cable is pulled MS milliseconds after the start: the link is lost"},
    {"fail-open", FaultKind::kFailOpen,
     "fail-open:N[:K] - N opens of the port fail, from the Kth on (the first by default; "
     "in-process only)"},
});

// The forms are tried in order: "*" for every command, a bare number for the command at that
// index, and otherwise a name with an optional occurrence. So "7" sets nth to 7, while "ddv#2"
// sets the name to "DDV" and the occurrence to 2.
std::optional<CommandSelector> ParseSelector(std::string_view text) {
    CommandSelector sel;
    text = TrimBlanks(text);
    if (text.empty()) return std::nullopt;
    if (text == "*") {
        sel.every = true;
        return sel;
    }
    if (const auto n = ParseInteger(text); n) {
        // A number out of range is an error here and is not tried as a name.
        if (*n < 1 || *n > 1000000000) return std::nullopt;
        sel.nth = static_cast<int>(*n);
        return sel;
    }
    const std::size_t hash = text.find('#');
    sel.name = ToUpper(text.substr(0, hash));
    if (sel.name.empty()) return std::nullopt;
    if (hash != std::string_view::npos) {
        const auto k = ParseInteger(text.substr(hash + 1));
        if (!k || *k < 1 || *k > 1000000000) return std::nullopt;
        sel.occurrence = static_cast<int>(*k);
    }
    return sel;
}

std::optional<int> Count(std::string_view text, int low, int high) {
    const auto n = ParseInteger(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

bool IsPortFault(FaultKind kind) {
    return kind == FaultKind::kPullCable || kind == FaultKind::kFailOpen;
}

// Only the command is put in upper case here, so name must already be. It must be the whole
// command or its first or last fields, cut at a comma: "DDV" matches "PRPS,DDV" and "DDV,1" but
// not "XDDV". The size tests come first because they keep the index of the comma within the
// string.
bool CommandSelector::NameMatches(std::string_view commandName) const {
    const std::string upper = ToUpper(commandName);
    const std::string_view n = upper;
    return n == name ||
           (n.size() > name.size() && n.ends_with(name) && n[n.size() - name.size() - 1] == ',') ||
           (n.size() > name.size() && n.starts_with(name) && n[name.size()] == ',');
}

// every wins over nth, and nth over the name. An occurrence of 0 accepts each use of the name.
bool CommandSelector::Matches(int index, std::string_view commandName, int occurrenceOfName) const {
    if (every) return true;
    if (nth > 0) return index == nth;
    if (!NameMatches(commandName)) return false;
    return occurrence == 0 || occurrence == occurrenceOfName;
}

FaultParseResult ParseFault(std::string_view text) {
    // SplitFields returns at least one field even for empty text, so parts[0] exists.
    const std::vector<std::string_view> parts = SplitFields(TrimBlanks(text), ':');
    const FaultName* known = nullptr;
    for (const FaultName& f : kFaultNames) {
        if (EqualsNoCase(f.name, parts[0])) known = &f;
    }
    if (known == nullptr) return {std::nullopt, "unknown fault \"" + std::string(parts[0]) + "\""};
    const auto bad = [&] {
        return FaultParseResult{std::nullopt, "fault \"" + std::string(text) + "\" should read " +
                                                  std::string(known->usage)};
    };
    FaultPlan plan;
    plan.kind = known->kind;
    plan.text = std::string(TrimBlanks(text));
    const std::size_t n = parts.size();
    // A part that is absent takes the fallback; one that is present but blank does not, and fails
    // in ParseSelector.
    auto selectorAt = [&](std::size_t i, std::string_view fallback) {
        return ParseSelector(i < n ? parts[i] : fallback);
    };
    switch (plan.kind) {
        case FaultKind::kDrop:
        case FaultKind::kBadChecksum:
        case FaultKind::kHangUp: {
            const auto sel = n == 2 ? selectorAt(1, "") : std::nullopt;
            if (!sel) return bad();
            plan.selector = *sel;
            break;
        }
        case FaultKind::kLineError: {
            const auto sel = n == 2 || n == 3 ? selectorAt(1, "") : std::nullopt;
            const std::string what = n == 3 ? ToUpper(parts[2]) : "FRAMING";
            if (!sel) return bad();
            plan.selector = *sel;
            if (what == "PARITY") {
                plan.lineErrors = line_error::kParity;
            } else if (what == "FRAMING") {
                plan.lineErrors = line_error::kFraming;
            } else if (what == "BREAK") {
                plan.lineErrors = line_error::kBreak;
            } else if (what == "OVERRUN") {
                plan.lineErrors = line_error::kOverrun;
            } else {
                return bad();
            }
            break;
        }
        case FaultKind::kSlow: {
            const auto ms = n == 2 || n == 3 ? Count(parts[1], 1, 600000) : std::nullopt;
            // With too few or too many parts ms is empty, so the selector needs no count test of
            // its own.
            const auto sel = selectorAt(2, "*");
            if (!ms || !sel) return bad();
            plan.delayMs = *ms;
            plan.selector = *sel;
            break;
        }
        case FaultKind::kRefuse: {
            const auto sel = n == 2 || n == 3 ? selectorAt(1, "") : std::nullopt;
            // Without a third part plan.refusal keeps the value it was created with.
            const std::string how = n == 3 ? ToUpper(parts[2]) : "DEFAULT";
            if (!sel) return bad();
            plan.selector = *sel;
            if (how == "ERR") {
                plan.refusal = Refusal::kError;
            } else if (how == "WARN") {
                plan.refusal = Refusal::kWarning;
            } else if (how == "NAK") {
                plan.refusal = Refusal::kNak;
            } else if (how != "DEFAULT") {
                return bad();
            }
            break;
        }
        case FaultKind::kNoise:
        case FaultKind::kUnsolicited: {
            const auto every = n <= 2 ? Count(n == 2 ? parts[1] : "1", 1, 1000000) : std::nullopt;
            if (!every) return bad();
            plan.every = *every;
            // The selector lets each command through, and the spacing is held in plan.every:
            // "noise:3" sets it to 3.
            plan.selector.every = true;
            break;
        }
        case FaultKind::kStallBoot: {
            // The default "BOOT" also selects "BOOT,BLOCK", since NameMatches accepts leading
            // fields.
            const auto sel = n <= 2 ? selectorAt(1, "BOOT") : std::nullopt;
            if (!sel) return bad();
            plan.selector = *sel;
            break;
        }
        case FaultKind::kNakBlock:
        case FaultKind::kAbortBlock: {
            const auto k = n <= 2 ? Count(n == 2 ? parts[1] : "1", 1, 1000000) : std::nullopt;
            if (!k) return bad();
            // The name does not pass through ParseSelector, so it is written in upper case as
            // NameMatches needs. "nak-block:4" picks the fourth block command.
            plan.selector.name = "BOOT,BLOCK";
            plan.selector.occurrence = *k;
            // The loader answers a refused block 0x03 and one refused with an error "Abort".
            plan.refusal = plan.kind == FaultKind::kNakBlock ? Refusal::kNak : Refusal::kError;
            break;
        }
        case FaultKind::kPullCable: {
            const auto ms = n == 2 ? Count(parts[1], 0, 1000000000) : std::nullopt;
            if (!ms) return bad();
            plan.atMs = *ms;
            break;
        }
        case FaultKind::kFailOpen: {
            const auto count = n == 2 || n == 3 ? Count(parts[1], 1, 1000000) : std::nullopt;
            // The first open defaults to 1, so "fail-open:2" stands for opens 1 and 2, and
            // "fail-open:2:3" for opens 3 and 4.
            const auto first = n == 3 ? Count(parts[2], 1, 1000000) : std::optional<int>(1);
            if (!count || !first) return bad();
            plan.count = *count;
            plan.first = *first;
            break;
        }
    }
    return {plan, {}};
}

std::vector<NamedEntry> FaultNames() {
    std::vector<NamedEntry> out;
    for (const FaultName& f : kFaultNames)
        out.push_back({f.name, f.usage});
    return out;
}

}  // namespace vadoreru::sim
