// The Zemba outputs verb, and the HP and output dialogs through the dialog verb, on virtual time
// against the in-process simulator.
#include "cli/panel_verbs.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/dialog_verbs.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/control_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/support/wire_tap.h"

namespace vadoreru {
namespace {

using Lines = std::vector<std::string>;

// Fixture for the verbs that need an already identified kind of receiver. Receiver has to run
// before Outputs, Dialog or a watch, since those dereference the tap it creates; a later Receiver
// call puts a new simulated receiver on the same loop and clock.
class PanelVerbRun : public ::testing::Test {
  protected:
    void Receiver(sim::SimulationPlan plan) {
        sim::BuiltReceiver built = sim::BuildReceiver(plan, clock);
        // A fatal assertion leaves only this helper, so after a failed build the test body itself
        // goes on.
        ASSERT_TRUE(built.receiver) << built.error;
        simPort = std::make_unique<sim::SimulatedPort>(loop, std::move(built));
        // The tap stands between the verbs and the simulated port, so its transcript shows the
        // lines that really crossed the link.
        tap = std::make_unique<testing::WireTap>(*simPort, clock);
        options.simulate = plan.family;
    }

    int Outputs() {
        // Both streams are emptied first, which lets a test compare the text of one run as a whole
        // even when it calls the verb twice.
        out.str("");
        err.str("");
        return ZembaOutputsVerb(loop, *tap, options, out, err);
    }

    int Dialog(DialogRequest request) {
        out.str("");
        err.str("");
        // Remembers where the transcript ends now, so that WrittenFrom leaves out the traffic of
        // earlier runs.
        mark_ = tap->transcript.size();
        ScriptedUser user;
        driver.SetUser(&user);
        const int status = RunReceiverDialog(loop, *tap, options, request, user, out, err);
        // The user is a local object, so the driver must let go of it before this function
        // returns.
        driver.SetUser(nullptr);
        return status;
    }

    // The lines written since the last dialog began, from the first that starts with `first`,
    // without checksums.
    Lines WrittenFrom(std::string_view first) const {
        // Keeps what follows " > " in a transcript line and cuts it at the checksum: a sent
        // "$PSLIQ,LBR,FMT,B*" plus its checksum becomes "$PSLIQ,LBR,FMT,B". A line without '*'
        // stays whole, because substr with npos runs to the end.
        Lines lines;
        std::istringstream in(tap->transcript.substr(mark_));
        for (std::string line; std::getline(in, line);) {
            const std::size_t arrow = line.find(" > ");
            if (arrow == std::string::npos) continue;
            std::string sent = line.substr(arrow + 3);
            // The prefix matters only until the first match; after that the other sent lines are
            // kept whatever they start with, so an unexpected extra command makes the comparison
            // fail.
            if (lines.empty() && sent.rfind(first, 0) != 0) continue;
            // The status passes' own requests go on meanwhile.
            if (sent.find("$PSLIS,MSG") == 0) continue;
            lines.push_back(sent.substr(0, sent.find('*')));
        }
        return lines;
    }

    // Declaration order counts: the loop takes the clock and the driver takes both, and the tap,
    // declared after the port it refers to, is destroyed before it.
    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    std::unique_ptr<sim::SimulatedPort> simPort;
    std::unique_ptr<testing::WireTap> tap;
    LinkOptions options;
    std::ostringstream out;
    std::ostringstream err;

  private:
    std::size_t mark_ = 0;
};

// Runs the verb twice on one receiver, as text and as JSON, and expects the same assignment both
// times.
TEST_F(PanelVerbRun, OutputsPrintsWhatEachZembaPortCarries) {
    Receiver({"zemba", "", {}, {}});
    ASSERT_EQ(Outputs(), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "COMMAND port (B): VBS\nDATA port (A): RTCM\n");
    options.json = true;
    ASSERT_EQ(Outputs(), kExitOk) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str()),
              nlohmann::json::parse(R"({"command": ["VBS"], "data": ["RTCM"]})"));
}

TEST_F(PanelVerbRun, OutputsRefusesAReceiverWithoutOutputPorts) {
    Receiver({"vorrin", "", {}, {}});
    EXPECT_EQ(Outputs(), kExitCancelled);
    EXPECT_NE(err.str().find("only a Zemba receiver"), std::string::npos) << err.str();
}

// Ticking HP for the data port replaces RTCM there. The dialog first queries both ports, then
// writes both, including the command port whose VBS did not change.
TEST_F(PanelVerbRun, TheOutputDialogAppliesAndExits) {
    Receiver({"zemba", "", {}, {}});
    DialogRequest request;
    request.command = "zemba-outputs";
    request.changes = {{DialogChange::Kind::kCheck, ctl::kZembaDataHp, {}}};
    ASSERT_EQ(Dialog(request), kExitOk) << err.str();
    EXPECT_EQ(WrittenFrom("$PSLIQ,LBR,FMT"),
              (Lines{"$PSLIQ,LBR,FMT,B", "$PSLIQ,LBR,FMT,A", "$PSLIS,LBR,FMT,B,VBS",
                     "$PSLIS,LBR,FMT,A,HP"}));
    // Asks the same simulated receiver again, which shows that the setting reached it and was not
    // just sent.
    ASSERT_EQ(Outputs(), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "COMMAND port (B): VBS\nDATA port (A): HP\n");
}

// Expects a query, the new rate and then the GPS reset, in that order. The doubled backslash
// stands for the two characters \r, the form in which the transcript shows a carriage return.
TEST_F(PanelVerbRun, AnHpDialogSetsAndResetsTheGps) {
    Receiver({"vorrin", "hp", {}, {}});
    DialogRequest request;
    request.command = "hp-fix-rate";
    request.changes = {{DialogChange::Kind::kChoose, ctl::kHpFixRateList, "2"}};
    ASSERT_EQ(Dialog(request), kExitOk) << err.str();
    EXPECT_EQ(WrittenFrom("HPRATE"), (Lines{"HPRATE\\r", "HPRATE=2\\r", "HPRESETGPS\\r"}));
}

TEST_F(PanelVerbRun, WatchRefusesAFamilyWithoutThatPanel) {
    const struct {
        const char* family;
        WatchedPanel panel;
        const char* said;
    } cases[] = {
        {"vorrin", WatchedPanel::kGpsData, "a Vorrin receiver sends no GPS data"},
        {"zemba", WatchedPanel::kDiagnostic, "a Zemba receiver sends no diagnostic reports"},
        {"ostrel-mkv", WatchedPanel::kDebugMessages, "sends no debug messages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        Receiver({c.family, "", {}, {}});
        out.str("");
        err.str("");
        EXPECT_EQ(WatchVerb(loop, *tap, options, c.panel, out, err), kExitCancelled);
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        // A refusal goes to the error stream alone, so a program reading the output gets no
        // partial data.
        EXPECT_EQ(out.str(), "");
    }
}

// `watch` follows until the link goes: here the cable is pulled after a few seconds.
TEST_F(PanelVerbRun, WatchFollowsUntilTheLinkIsLost) {
    const struct {
        const char* family;
        WatchedPanel panel;
        bool json;
        const char* each;  // what every line holds
    } cases[] = {
        {"ostrel-mkiv", WatchedPanel::kDiagnostic, true, "\"status\":\"- - S L F\""},
        {"ostrel-mkiv", WatchedPanel::kDiagnostic, false, "  Status - - S L F  Quality 72"},
        {"zemba", WatchedPanel::kGpsData, false, "  $GPGGA,"},
        {"zemba", WatchedPanel::kGpsData, true, "\"qualityName\":\"DGPS\""},
        {"zemba", WatchedPanel::kDebugMessages, true, "\"message\":\"Tracking state "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.json ? " json" : " text"));
        // A Zemba that tells its tracking state every second.
        const bool zemba = std::string(c.family) == "zemba";
        Receiver({c.family, "", zemba ? Lines{"debug-every=1"} : Lines{}, {"pull-cable:12000"}});
        options.json = c.json;
        out.str("");
        err.str("");
        // The lost link is the expected end here, so the exit status is kExitLink and not kExitOk.
        EXPECT_EQ(WatchVerb(loop, *tap, options, c.panel, out, err), kExitLink) << err.str();
        std::istringstream lines(out.str());
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count)
            EXPECT_NE(line.find(c.each), std::string::npos) << line;
        // Without this check a run that printed nothing would pass, as the loop above would have
        // no line to test.
        EXPECT_GE(count, 1) << err.str();
    }
}

}  // namespace
}  // namespace vadoreru
