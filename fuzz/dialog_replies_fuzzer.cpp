// Feeds arbitrary replies to the receiver dialogs: what a receiver answers to a dialog's query is
// outside input, decoded into the dialog's controls. Each run opens one dialog against a stand-in
// view that answers every group at once with the input's replies, lets a monitor tick, presses OK
// and answers every message box with OK.
//
// Input: byte 0 picks the dialog (its menu route), byte 1 the firmware version the receiver
// document holds; the rest holds the replies, one per command in the order the dialog sends them,
// separated by NUL bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "commands/group_messages.h"
#include "dialogs/dialog_routes.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/modal.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/command_ids.h"
#include "resources/dialogs.h"
#include "tests/dialogs/answering_view.h"
#include "tests/support/null_serial_port.h"

namespace {

using namespace vadoreru;

constexpr std::array<std::string_view, 5> kFirmware{"", "01.02.22", "02.05.03", "02.05.09",
                                                    "02.13.03"};

// Every string the dialogs may show, answered with OK.
constexpr int kStrings[] = {
#define VADORERU_STRING(name, number, text) number,
#include "resources/strings.def"
#undef VADORERU_STRING
};

// The routes whose dialogs read the receiver's replies.
std::vector<const DialogRoute*> ReadingRoutes() {
    std::vector<const DialogRoute*> routes;
    for (const DialogRoute& route : DialogRoutes()) {
        switch (route.command) {
            case cmd::kModeVbs:
            case cmd::kModeVrc:
            case cmd::kModeRtcm:
            case cmd::kModeRaw:
            case cmd::kModeProm:
            case cmd::kModeHp:
            case cmd::kModeOff:
            case cmd::kSelfTest:  // needs a receiver view's engine and port
            case cmd::kProgramMode:
            case cmd::kToolkitLogging:  // its settings read nothing; the log's values: tool_texts
            case cmd::kZembaSoftwareDownload:  // a question first, then the menu's download
            case cmd::kOstrelSoftwareDownload:
                continue;
            default:
                if (route.dialog != 0) routes.push_back(&route);
        }
    }
    return routes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<const DialogRoute*> routes = ReadingRoutes();
    if (size < 2) return 0;
    const DialogRoute& route = *routes[data[0] % routes.size()];
    const std::string_view firmware = kFirmware[data[1] % kFirmware.size()];
    std::vector<std::string_view> replies;
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        replies.push_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }

    VirtualClock clock;
    EventLoop loop(clock);
    ScriptedUser user;
    VirtualTimeDriver driver(loop, clock, &user);
    driver.SetBudget({60'000, 100'000});
    for (const int id : kStrings)
        user.SetStandingAnswer(id, modal_result::kOk);
    testing::NullSerialPort port;
    CVrnRecDoc doc(port);
    doc.familyCode = family::kVorrin;
    doc.firmwareVersion = std::string(firmware);
    doc.modelText = "Vorrin 12 FM";
    doc.gpsType = "G12_10HZ";
    std::size_t next = 0;
    testing::AnsweringView view(
        loop,
        [&](CVrnCmdArray& group) {
            for (int i = 0; i < group.GetCount(); ++i) {
                if (next < replies.size()) group.GetAt(i).reply.SetText(replies[next++]);
            }
        },
        &doc);
    // A monitor queries at the receiver view's ticks: one tick, then OK (Done where there is no
    // OK).
    user.InDialog(route.dialog)
        .Inspect([&loop](const DialogModel&) {
            if (ModalEntry* top = loop.TopModal()) loop.Post(top->window, msg::kMonitorTick, 0);
        })
        .Inspect([](const DialogModel&) {})
        .Press(FindDialogTemplate(route.dialog)->FindControl(kIdOk) ? kIdOk : kIdCancel);
    bool ended = false;
    loop.PostIdleTask([&] {
        RunRoute(view, route.command);
        ended = true;
    });
    try {
        driver.RunUntil([&] { return ended; });
    } catch (const ScenarioFailure&) {
        // The script could not go on (a disabled OK, a dialog that waits): not a fault of the code
        // under test.
    }
    return 0;
}
