// The receiver commands' logic on virtual time with the in-process simulator: the same document,
// link and engine as the program, with time that passes only when the loop waits.

#include "cli/receiver_verbs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/cli_modals.h"
#include "cli/exit_status.h"
#include "cli/link_options.h"
#include "cli/macro_verbs.h"
#include "cli/status_report.h"
#include "platform/core/dialog.h"
#include "platform/core/window.h"
#include "platform/headless/virtual_time_driver.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"

namespace vadoreru {
namespace {

// Fixture whose clock moves only when the loop waits, so time-outs of several seconds can be
// measured exactly and cost no real time. Tests that need a verb other than Identify build their
// own port on the same loop.
class IdentifyRun : public ::testing::Test {
  protected:
    // Runs identify against a simulated receiver described by family and faults.
    int Run(const std::string& family, std::vector<std::string> faults = {},
            LinkOptions options = {}) {
        sim::BuiltReceiver built = sim::BuildReceiver({family, "", {}, std::move(faults)}, clock);
        // EXPECT is used because a fatal assertion needs a function returning void, and this one
        // returns the exit status.
        EXPECT_TRUE(built.receiver) << built.error;
        // The port lives for one run only, so every call starts with a fresh receiver while the
        // clock keeps counting from the previous run.
        sim::SimulatedPort port(loop, std::move(built.receiver));
        options.simulate = family;
        // Checks the options as completed here, with simulate filled in; a test that passed
        // unusable options would be reported at this point.
        EXPECT_EQ(CheckLinkOptions(options), "");
        const std::int64_t start = clock.NowMs();
        const int status = Identify(loop, port, options, out, err);
        // A difference is taken because the clock does not start again at zero for a second run in
        // the same test.
        elapsedMs = clock.NowMs() - start;
        return status;
    }

    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    std::ostringstream out;
    std::ostringstream err;
    std::int64_t elapsedMs = 0;
};

// What identify should print for one family: the first line of the output and two lines that may
// stand anywhere after it.
struct FamilyCase {
    const char* family;
    const char* familyLine;
    const char* serialLine;
    const char* versionLine;
};

TEST_F(IdentifyRun, NamesEachFamilyWithItsIdentityAfterTheFirstStatusPass) {
    // Ostrel and Zemba serial numbers are shown with their family's offset.
    const FamilyCase cases[] = {
        {"vorrin", "Family: Vorrin\n", "Serial number: 40123\n", "Firmware version: 02.13.03\n"},
        {"ostrel-mkiv", "Family: Ostrel MkIV\n", "Serial number: 2101234\n",
         "Firmware version: 1.03  (1V3_2V1)\n"},
        {"ostrel-mkv", "Family: Ostrel MkV\n", "Serial number: 2102345\n",
         "Firmware version: 1.05  (1V5_2V1)\n"},
        {"zemba", "Family: Zemba\n", "Serial number: 501234\n", "Software version: 2.01.05\n"},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.family);
        // Run appends to the fixture's streams, so they are emptied before each family; otherwise
        // the output of the previous one would come first and fail the check of the first line.
        out.str("");
        err.str("");
        EXPECT_EQ(Run(c.family), kExitOk) << err.str();
        const std::string printed = out.str();
        // rfind with position 0 can match only at the very start, so this demands that the family
        // line comes first, not merely that it is present.
        EXPECT_EQ(printed.rfind(c.familyLine, 0), 0u) << printed;
        EXPECT_NE(printed.find(c.serialLine), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.versionLine), std::string::npos) << printed;
        EXPECT_NE(printed.find(std::string("Port: simulated ") + c.family + "\n"),
                  std::string::npos)
            << printed;
    }
}

// Fixes both the names and the order of the JSON keys, so adding, renaming or moving a key in the
// report fails here.
TEST_F(IdentifyRun, JsonCarriesTheStatusKeys) {
    LinkOptions options;
    options.json = true;
    options.family = "ostrel-mkv";
    ASSERT_EQ(Run("ostrel-mkv", {}, options), kExitOk) << err.str();
    // The ordered variant keeps the keys as they were printed; plain nlohmann::json would sort
    // them by name and hide a change of order.
    const auto j = nlohmann::ordered_json::parse(out.str());
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "family", "serialNumber", "firmwareVersion", "softwareVersion",
                        "secondVersion", "model", "options", "detectorMode", "gpsType", "memory",
                        "channel", "dataStatus", "actualFrequency", "signalPower", "serviceId",
                        "signalQuality", "receiverClock"}));
    // JSON carries the spelling of the family option, "ostrel-mkv", where the text output says
    // "Ostrel MkV"; the serial number is a number, not a string.
    EXPECT_EQ(j["family"], "ostrel-mkv");
    EXPECT_EQ(j["serialNumber"], 2102345);
    EXPECT_TRUE(j["receiverClock"].is_string());
}

// `status` on virtual time: one JSON line per status pass, and the receiver's state in them.
TEST_F(IdentifyRun, StatusPrintsOneJsonLinePerPass) {
    const char* families[] = {"vorrin", "ostrel-mkiv", "ostrel-mkv", "zemba"};
    for (const char* family : families) {
        SCOPED_TRACE(family);
        out.str("");
        err.str("");
        sim::BuiltReceiver built = sim::BuildReceiver({family, "", {}, {}}, clock);
        ASSERT_TRUE(built.receiver) << built.error;
        sim::SimulatedPort port(loop, std::move(built.receiver));
        LinkOptions options;
        options.simulate = family;
        options.json = true;
        // Asks for three passes; the run then ends by itself with kExitOk, unlike the following
        // run in the next test.
        ASSERT_EQ(Status(loop, port, options, StatusRequest{3, false, false}, out, err), kExitOk)
            << err.str();
        std::istringstream lines(out.str());
        std::string line;
        int count = 0;
        nlohmann::json last;
        // Each line is parsed alone, so a JSON object spread over several lines would throw here.
        // The last one is kept for the checks after the loop.
        while (std::getline(lines, line)) {
            last = nlohmann::json::parse(line);
            EXPECT_EQ(last["family"], family);
            ++count;
        }
        // Listener updates of a Zemba come between the passes.
        EXPECT_GE(count, 3);
        EXPECT_TRUE(last["serialNumber"].is_number());
        EXPECT_TRUE(last["receiverClock"].is_string());
        EXPECT_GT(last["signalQuality"].get<int>(), 0);
    }
}

// The link stays up long enough for a status to be printed, so the output holds the family and the
// error stream the loss. What was printed before the loss is not taken back.
TEST_F(IdentifyRun, StatusEndsWithStatusThreeWhenTheLinkIsLostWhileFollowing) {
    sim::BuiltReceiver built = sim::BuildReceiver({"vorrin", "", {}, {"hangup:20"}}, clock);
    ASSERT_TRUE(built.receiver);
    sim::SimulatedPort port(loop, std::move(built.receiver));
    LinkOptions options;
    options.simulate = "vorrin";
    EXPECT_EQ(Status(loop, port, options, StatusRequest{0, true, false}, out, err), kExitLink);
    EXPECT_NE(out.str().find("Family: Vorrin"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("was lost"), std::string::npos) << err.str();
}

TEST_F(IdentifyRun, ASilentReceiverEndsWithStatusTwoAtTheTimeOut) {
    LinkOptions options;
    options.timeoutS = 6;
    // With every answer dropped the receiver is there but silent, which has to give
    // kExitNoReceiver and not the status of a lost link.
    EXPECT_EQ(Run("vorrin", {"drop:*"}, options), kExitNoReceiver);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("no receiver identified"), std::string::npos) << err.str();
    // The bounds are in virtual milliseconds: the run may not give up before the 6 seconds have
    // passed and must end less than one second after them.
    EXPECT_GE(elapsedMs, 6000);
    EXPECT_LT(elapsedMs, 7000);
}

// A port that disappears is reported as a lost link, not as a receiver that was not found,
// although no receiver had been identified yet.
TEST_F(IdentifyRun, AHangUpDuringIdentificationEndsWithStatusThree) {
    // The Vorrin answers the first probe, then its port disappears.
    EXPECT_EQ(Run("vorrin", {"hangup:1"}), kExitLink);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("was lost"), std::string::npos) << err.str();
}

// Opens one message box and keeps what came of it.
class Asker final : public Window {
  public:
    using Window::Window;
    // Whatever message arrives opens the box. The call returns only with a result, so done is set
    // afterwards and tells the test that result is valid.
    void OnMessage(Message&) override {
        MessageBoxRequest box;
        box.stringId = stringId;
        box.text = "Proceed?";
        box.buttons = MessageBoxRequest::Buttons::kYesNo;
        result = ShowMessageBox(Loop(), Id(), box);
        done = true;
    }
    int stringId = 0;
    // Holds the value the box returned once done is set.
    int result = -1;
    bool done = false;
};

// Covers a box whose string id has a standing answer, one with another id and one with no id. The
// last two end as cancelled, and their text is kept so that a caller can report which question
// stopped it.
TEST(CliModals, AnswerFromTheStandingTableOrRememberTheUnansweredText) {
    struct Case {
        int stringId;
        int standingFor;
        int expectedResult;
        bool unanswered;
    };
    // In the first case box 137 meets the answer for 137 and gets kNo. In the second box 55 finds
    // nothing under 137, so it gets kCancel and "Proceed?" is remembered.
    const Case cases[] = {{137, 137, modal_result::kNo, false},
                          {55, 137, modal_result::kCancel, true},
                          {0, 137, modal_result::kCancel, true}};
    for (const Case& c : cases) {
        VirtualClock clock;
        EventLoop loop{clock};
        VirtualTimeDriver driver{loop, clock};
        ScriptedUser user;
        user.SetStandingAnswer(c.standingFor, modal_result::kNo);
        // Has to exist before the message is posted: the asker gets no reference to it, and the
        // box reaches it by way of the loop they share.
        CliModals modals(loop, user);
        Asker asker(loop);
        asker.stringId = c.stringId;
        // The box is opened from inside the loop, as a window would do it, and RunUntil then turns
        // the loop until the asker reports that it is done.
        loop.Post(asker.Id(), 1);
        loop.RunUntil([&] { return asker.done; });
        EXPECT_EQ(asker.result, c.expectedResult) << c.stringId;
        EXPECT_EQ(modals.Unanswered().has_value(), c.unanswered) << c.stringId;
        if (c.unanswered) {
            // Dereferenced only when a text is expected, as the optional is empty in the answered
            // case.
            EXPECT_EQ(*modals.Unanswered(), "Proceed?");
        }
    }
}

TEST(LinkOptions, CheckedBeforeAnythingIsOpened) {
    struct Case {
        const char* port;
        const char* simulate;
        const char* baud;
        const char* family;
        int updateRateMs;
        double timeoutS;
        const char* problem;  // a part of the message, "" when usable
    };
    // Exactly one of port and simulate must be given, so rows three and four, with neither and
    // with both, get the same message. A rate must be "auto" or a known number in full: 19201,
    // "9600x" and an empty text are refused. Times must be above zero, so 0.5 seconds passes while
    // 0 and -3 do not.
    const Case cases[] = {
        {"/dev/ttyUSB0", "", "auto", "auto", 1000, 15, ""},
        {"", "zemba", "19200", "ostrel-mkiii", 500, 0.5, ""},
        {"", "", "auto", "auto", 1000, 15, "--port NAME or --simulate"},
        {"/dev/ttyUSB0", "vorrin", "auto", "auto", 1000, 15, "--port NAME or --simulate"},
        {"/dev/ttyUSB0", "", "19201", "auto", 1000, 15, "--baud"},
        {"/dev/ttyUSB0", "", "9600x", "auto", 1000, 15, "--baud"},
        {"/dev/ttyUSB0", "", "", "auto", 1000, 15, "--baud"},
        {"/dev/ttyUSB0", "", "auto", "mkv", 1000, 15, "--family"},
        {"/dev/ttyUSB0", "", "auto", "auto", 0, 15, "--update-rate"},
        {"/dev/ttyUSB0", "", "auto", "auto", 1000, 0, "--timeout"},
        {"/dev/ttyUSB0", "", "auto", "auto", 1000, -3, "--timeout"},
    };
    for (const Case& c : cases) {
        LinkOptions o;
        o.port = c.port;
        o.simulate = c.simulate;
        o.baud = c.baud;
        o.family = c.family;
        o.updateRateMs = c.updateRateMs;
        o.timeoutS = c.timeoutS;
        const std::string problem = CheckLinkOptions(o);
        // A usable set must give exactly an empty message. For the others only the option's name
        // is compared, which leaves the wording free to change.
        if (*c.problem == '\0') {
            EXPECT_EQ(problem, "") << c.port << c.simulate << " " << c.baud;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

TEST(LinkOptions, BaudAndFamilyBecomeLineSettingsAndFamilyCodes) {
    LinkOptions o;
    o.port = "/tmp/z0";
    std::string error;
    // The baud option is still at its default here, and this gives choice 10, which is 57600.
    EXPECT_EQ(LineSettingsFor(o, error)->baudChoice, 10);
    EXPECT_EQ(LineSettingsFor(o, error)->baudRate, 57600);
    o.baud = "9600";
    EXPECT_EQ(LineSettingsFor(o, error)->baudChoice, 6);
    EXPECT_EQ(LineSettingsFor(o, error)->portName, "/tmp/z0");
    EXPECT_EQ(FamilyChoiceCode("auto"), 0);
    EXPECT_EQ(FamilyChoiceCode("vorrin"), 1);
    EXPECT_EQ(FamilyChoiceCode("ostrel-mkiii"), 2);
    // The MkIII and MkIV share code 2, so the code alone does not tell them apart; the other
    // families have codes of their own.
    EXPECT_EQ(FamilyChoiceCode("ostrel-mkiv"), 2);
    EXPECT_EQ(FamilyChoiceCode("ostrel-mkv"), 4);
    EXPECT_EQ(FamilyChoiceCode("zemba"), 8);
    // Names are matched with their case. An unknown name gives no value, which differs from the 0
    // that "auto" gives.
    EXPECT_EQ(FamilyChoiceCode("Zemba"), std::nullopt);
}

TEST(PortsVerb, ListsNamesWithDescriptionsOrJson) {
    const std::vector<SystemPort> ports = {{"/dev/ttyUSB0", "USB-Serial Controller"},
                                           {"/dev/ttyS0", ""}};
    std::ostringstream text;
    EXPECT_EQ(PrintPorts(ports, false, text), 0);
    // A tab separates name and description, and a port without a description gets no trailing tab,
    // only its name.
    EXPECT_EQ(text.str(), "/dev/ttyUSB0\tUSB-Serial Controller\n/dev/ttyS0\n");
    std::ostringstream json;
    PrintPorts(ports, true, json);
    const auto j = nlohmann::json::parse(json.str());
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["name"], "/dev/ttyUSB0");
    EXPECT_EQ(j[0]["description"], "USB-Serial Controller");
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

TEST(StatusReport, ClockIsIso8601UniversalTime) {
    // A negative time stands for no time and gives an empty text, not a date before 1970.
    EXPECT_EQ(IsoUtc(-1), "");
    EXPECT_EQ(IsoUtc(1104537600), "2005-01-01T00:00:00Z");
    // An ordinary moment with all fields in use; the case above, at midnight on the first of
    // January, checks that single digits are padded with zeros.
    EXPECT_EQ(IsoUtc(1798025076), "2026-12-23T11:24:36Z");
}

}  // namespace
}  // namespace vadoreru
