/*
 * Keeps the numbered firmware areas: lists them and runs the dialogues that download into one or
 * switch the active one. AreaTable and SoftwareSwitch check a request, note the question in prompt
 * and promptArea, and end their reply with it instead of OK. StartDownload, AnswerSwitch and
 * EndDownload carry on from that stored area number, so they rely on an area having been chosen
 * first. Results live in the area's status and version text and in the identity, which decides
 * what the receiver answers afterwards.
 */
#include "simulator/vorrin/vorrin_firmware.h"

#include "simulator/vorrin/vorrin_handlers.h"

namespace vadoreru::sim {

namespace {

std::string AreaLine(const VorrinArea& a) {
    return FormatWire("%d 0x%06X %s %s", a.number, a.address, a.status.c_str(), a.version.c_str());
}

// Takes 0 to 99, so "100", "-1" and text that is no integer give nothing. Whether the area exists
// is for the caller to check.
std::optional<int> AreaNumber(std::string_view value) {
    const auto n = ParseInteger(value);
    if (!n || *n < 0 || *n > 99) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

// A bare "SD" is refused here while "SD=1" passes.
bool AllowedInAutodownload(std::string_view mnemonic, std::string_view line) {
    if (mnemonic == "SD") return line.find('=') != std::string_view::npos;
    return mnemonic == "Y" || mnemonic == "YES" || mnemonic == "N" || mnemonic == "NO";
}

// Copies promptArea into transferArea, so the transfer keeps its own target apart from the prompt.
void StartDownload(VorrinState& state, vorrin::Context& c) {
    state.lineMode = VorrinLineMode::kDownload;
    state.transferArea = state.promptArea;
    state.transferLines = 0;
    c.out.Line("READY");
    c.out.Note(FormatWire("download into area %d", state.transferArea));
}

// Command mode returns before the area is looked up, so the download ends even if transferArea
// matches no area.
void EndDownload(VorrinState& state, bool complete) {
    state.lineMode = VorrinLineMode::kCommands;
    // A new kernel starts up ready for the main software, which it takes without the access
    // code; any other download closes access again.
    state.accessGranted = complete && state.transferArea == 0;
    VorrinArea* area = state.Area(state.transferArea);
    if (area == nullptr) return;
    if (!complete) {
        // Overwriting the active area leaves no software to run, so a failure there puts the
        // receiver into autodownload mode.
        if (area->status == "ACTIVE") state.identity.autodownload = true;
        area->status = "BAD";
        area->version = "incomplete";
        state.log.push_back("Download to area " + std::to_string(area->number) + " failed");
        return;
    }
    std::string version = state.identity.downloadVersion;
    // Without a configured download version the area keeps its old version text. "blank" and
    // "incomplete" are markers and not versions, so the identity's firmware version replaces them.
    if (version.empty()) {
        version = area->version == "blank" || area->version == "incomplete"
                      ? state.identity.firmwareVersion
                      : area->version;
    }
    area->version = version;
    // Area 0 becomes the kernel and never the active software, so loading it does not end
    // autodownload mode.
    if (area->number == 0) {
        area->status = "KERNEL";
    } else if (area->status == "ACTIVE" || state.identity.autodownload) {
        area->status = "ACTIVE";
        state.identity.firmwareVersion = version;
        state.identity.autodownload = false;
    } else {
        area->status = "OK";
    }
    state.log.push_back("Software downloaded to area " + std::to_string(area->number));
}

void AnswerSwitch(vorrin::Context& c, bool yes) {
    VorrinState& s = c.state;
    VorrinArea* target = s.Area(s.promptArea);
    if (!yes || target == nullptr) {
        c.out.Line("Switch cancelled");
        c.out.Ok();
        return;
    }
    // SoftwareSwitch lets a DATA area reach the question, so the refusal comes only after a yes.
    if (target->status == "DATA") {
        c.out.Error("Area holds data");
        return;
    }
    // The old area steps down before the new one is marked, so the two are not left ACTIVE
    // together. Choosing the active area again skips this.
    if (VorrinArea* active = s.ActiveArea(); active != nullptr && active != target) {
        active->status = "OK";
    }
    target->status = "ACTIVE";
    s.identity.firmwareVersion = target->version;
    s.log.push_back("Switched to area " + std::to_string(target->number));
    c.out.Line(FormatWire("Switching to area %d", target->number));
    c.out.Line("Demodulator restarting");
    c.out.Ok();
}

namespace vorrin {

void AreaTable(Context& c) {
    VorrinState& s = c.state;
    if (!c.call.HasPayload()) {
        c.out.Line("Area Address Status Version");
        for (const VorrinArea& a : s.areas)
            c.out.Line(AreaLine(a));
        c.out.Ok();
        return;
    }
    // A payload that is no assignment gives no number and ends in the same error as an unknown
    // area.
    const auto number = c.call.IsSet() ? AreaNumber(c.call.Value()) : std::nullopt;
    VorrinArea* area = number ? s.Area(*number) : nullptr;
    if (area == nullptr) {
        c.out.Error("No such area");
        return;
    }
    if (s.Setting("LG") == "ON") {
        c.out.Error("Data logging is enabled");
        return;
    }
    if (s.Setting("VASBUFFER") == "ON") {
        c.out.Error("VAS buffering is enabled");
        return;
    }
    // Receivers that report a kernel version want the access code first; a receiver without
    // software, or one too old to report its kernel, does not.
    if (!s.identity.autodownload && !s.identity.thirdVersion.empty() && !s.accessGranted) {
        c.out.Error("Access code required");
        return;
    }
    // The reply stops at the question without OK. VorrinReceiver::HandleLine drops the prompt if
    // the next line is not an answer.
    s.prompt = VorrinPrompt::kDownload;
    s.promptArea = area->number;
    c.out.Text(FormatWire("Download into area %d (%s %s) (Y or YES)? ", area->number,
                          area->status.c_str(), area->version.c_str()));
}

void SoftwareSwitch(Context& c) {
    VorrinState& s = c.state;
    if (!c.call.HasPayload()) {
        const VorrinArea* active = s.ActiveArea();
        if (active == nullptr) {
            c.out.Error();
            return;
        }
        c.out.Line(FormatWire("Currently active software: [%d] %s.%02d", active->number,
                              active->version.c_str(), active->number));
        c.out.Ok();
        return;
    }
    const auto number = c.call.IsSet() ? AreaNumber(c.call.Value()) : std::nullopt;
    VorrinArea* area = number ? s.Area(*number) : nullptr;
    // The kernel area and areas marked BAD cannot be chosen.
    if (area == nullptr || area->number == 0 ||
        (area->status != "OK" && area->status != "ACTIVE" && area->status != "DATA")) {
        c.out.Error("No software in that area");
        return;
    }
    s.prompt = VorrinPrompt::kSwitch;
    s.promptArea = area->number;
    c.out.Text(FormatWire("Switch to area %d (%s %s) (Y or YES)? ", area->number,
                          area->status.c_str(), area->version.c_str()));
}

}  // namespace vorrin

}  // namespace vadoreru::sim
