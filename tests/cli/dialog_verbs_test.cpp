// The dialog and mode verbs on virtual time against the in-process simulator: what the receiver
// is sent, what is printed, and the exit status of each way a dialog can end.
#include "cli/dialog_verbs.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/exit_status.h"
#include "cli/macro_play.h"
#include "cli/macro_verbs.h"
#include "dialogs/dialog_routes.h"
#include "macros/macro_document.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "simulator/link/simulated_port.h"
#include "simulator/simulation_plan.h"
#include "tests/support/wire_tap.h"

namespace vadoreru {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The request leaves `press`, `show` and `recordFile` at their defaults. With the default press
// the dialog is ended by button 1, which is OK, so a test that wants Cancel or a recording sets
// those fields afterwards.
DialogRequest Request(std::string command, std::vector<DialogChange> changes = {}) {
    DialogRequest request;
    request.command = std::move(command);
    request.changes = std::move(changes);
    return request;
}

// A change names its control by resource id. Whether the dialog has that control, and whether it
// is of a fitting kind, is decided only when the verb runs, which lets the failure cases build
// impossible changes such as 4242.
DialogChange Set(int id, std::string text) {
    return {DialogChange::Kind::kSet, id, std::move(text)};
}
DialogChange Check(int id) {
    return {DialogChange::Kind::kCheck, id, {}};
}
DialogChange Choose(int id, std::string item) {
    return {DialogChange::Kind::kChoose, id, std::move(item)};
}
DialogChange Click(int id) {
    return {DialogChange::Kind::kClick, id, {}};
}
DialogChange Uncheck(int id) {
    return {DialogChange::Kind::kUncheck, id, {}};
}

// One simulated receiver for the whole test, behind a wire tap, and the verbs run on it one
// after another as separate program runs would.
class DialogVerbRun : public ::testing::Test {
  protected:
    // Calling this again within a test replaces both the receiver and its tap, so settings, faults
    // and transcript start afresh, while `options` keeps its values apart from `simulate`. The
    // plan lists the family, a variant such as "old", receiver settings and faults. The function
    // returns void because ASSERT_TRUE leaves it with a plain return.
    void Receiver(sim::SimulationPlan plan) {
        sim::BuiltReceiver built = sim::BuildReceiver(plan, clock);
        ASSERT_TRUE(built.receiver) << built.error;
        simPort = std::make_unique<sim::SimulatedPort>(loop, std::move(built));
        tap = std::make_unique<testing::WireTap>(*simPort, clock);
        options.simulate = plan.family;
    }

    // Needs a Receiver() call first, since the tap is dereferenced. The request's changes are
    // carried out inside the verb, and modals that open along the way are answered by the same
    // user.
    int Dialog(const DialogRequest& request) {
        return Play([&](ScriptedUser& user) {
            return RunReceiverDialog(loop, *tap, options, request, user, out, err);
        });
    }
    int Mode(std::string_view mode) {
        return Play([&](ScriptedUser&) {
            return SetReceiverModeVerb(loop, *tap, options, mode, out, err);
        });
    }
    // No port is passed, so recording works before any Receiver() call. That is why Play() and
    // Written() have to cope with a null tap.
    int Record(const DialogRequest& request) {
        return Play([&](ScriptedUser& user) {
            return RecordDialog(loop, options, request, user, out, err);
        });
    }

    // The lines the program wrote during the last run ("MTANGLE=15\r" shows as "MTANGLE=15\\r").
    Lines Written() const {
        // The transcript grows over the whole test, so reading starts at the mark that Play() set.
        // Lines with " > " are what the program sent; the three characters of the arrow and
        // everything before it are cut off, and other lines are skipped.
        Lines lines;
        std::istringstream in(tap ? tap->transcript.substr(mark_) : "");
        for (std::string line; std::getline(in, line);) {
            const std::size_t arrow = line.find(" > ");
            if (arrow != std::string::npos) lines.push_back(line.substr(arrow + 3));
        }
        return lines;
    }
    // What the last run wrote after identification and the status passes: from its first line
    // that starts with one of the dialog's commands.
    Lines WrittenFrom(std::string_view first) const {
        // A line matches only if the prefix stands at its very start. Without a match the result
        // is empty, which tests use to show that nothing was sent. "MTANGLE" finds the query as
        // well as the setting, while "MTANGLE=" finds only the setting.
        Lines all = Written();
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const std::string& l) { return l.rfind(first, 0) == 0; });
        return Lines(it, all.end());
    }
    Lines LastWritten(std::size_t n) const {
        Lines all = Written();
        // The count is capped at the number of lines, so a run that wrote fewer than `n` gives all
        // of them instead of an iterator before the beginning.
        return Lines(all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end());
    }
    // Parses the output of the last run again on each call. Empty or non-JSON output makes the
    // parser throw, so callers first rule out runs that print nothing.
    nlohmann::json Json() const { return nlohmann::json::parse(out.str()); }

    // The order of these members matters: the loop refers to the clock, and the driver to both.
    // Destruction runs backwards, so the tap goes before the port it wraps, and both go before the
    // loop.
    VirtualClock clock;
    EventLoop loop{clock};
    VirtualTimeDriver driver{loop, clock};
    std::unique_ptr<sim::SimulatedPort> simPort;
    std::unique_ptr<testing::WireTap> tap;
    LinkOptions options;
    std::ostringstream out;
    std::ostringstream err;

    // A new technician for every run, as a new program would have; the driver hands it the
    // modals too.
    template <typename Verb>
    int Play(Verb verb) {
        // Output and mark are reset before the verb starts, so out, err and Written() describe
        // just this run. The receiver is left as it is, so a setting made in one run can be read
        // back in the next.
        out.str("");
        err.str("");
        mark_ = tap ? tap->transcript.size() : 0;
        ScriptedUser user;
        driver.SetUser(&user);
        const int status = verb(user);
        // The user lives on this function's stack, so the driver must let go of it before the
        // return; otherwise it would keep a dangling pointer into the next run.
        driver.SetUser(nullptr);
        return status;
    }

  private:
    std::size_t mark_ = 0;
};

TEST_F(DialogVerbRun, SetsTheMaskAngleThatTheReceiverThenHolds) {
    Receiver({"vorrin", "", {}, {}});
    options.json = true;
    ASSERT_EQ(Dialog(Request("mask-angle", {Set(ctl::kMaskAngleEdit, "15")})), kExitOk)
        << err.str();
    // Opening the dialog queries the present value and OK sends the new one, so exactly two lines
    // are expected, in that order.
    EXPECT_EQ(WrittenFrom("MTANGLE"), (Lines{"MTANGLE\\r", "MTANGLE=15\\r"}));
    const nlohmann::json set = Json();
    EXPECT_EQ(set["command"], cmd::kMaskAngle);
    EXPECT_EQ(set["caption"], "Minimum Mask Angle");
    EXPECT_EQ(set["result"], "ok");
    EXPECT_EQ(set["messages"], nlohmann::json::array());
    // The controls as they were just before OK: the typed value, the buttons usable.
    EXPECT_EQ(set["controls"][0], nlohmann::json::parse(R"({"id": 1369, "kind": "edit",
        "label": "Angle:", "text": "15", "checked": false, "selection": -1, "enabled": true})"));
    EXPECT_EQ(set["controls"][1]["label"], "OK");
    EXPECT_EQ(set["controls"][1]["enabled"], true);

    // Read back by number, leaving with Cancel: nothing is set, the status says so.
    DialogRequest look = Request("32816");
    look.press = kIdCancel;
    EXPECT_EQ(Dialog(look), kExitCancelled);
    EXPECT_EQ(WrittenFrom("MTANGLE"), (Lines{"MTANGLE\\r"}));
    EXPECT_EQ(Json()["controls"][0]["text"], "15");
    EXPECT_EQ(Json()["result"], "cancel");
}

TEST_F(DialogVerbRun, ShowPrintsTheControlsAndTheChangesGoInOrder) {
    Receiver({"vorrin", "", {}, {}});
    // The ids run on from None at 1570, so +3 is Ext-GPS (1573) and +2 is SCF (1572). The second
    // radio button takes the mark from the first, and OK sends AO=SCF; the other order would have
    // selected Ext-GPS.
    DialogRequest request =
        Request("aux-output", {Check(ctl::kAuxOutputNone + 3), Check(ctl::kAuxOutputNone + 2)});
    // With `show` the table of controls is printed ahead of the result line. It shows the state
    // after the changes, hence the mark at SCF.
    request.show = true;
    ASSERT_EQ(Dialog(request), kExitOk) << err.str();
    EXPECT_EQ(WrittenFrom("AO"), (Lines{"AO\\r", "AO=SCF\\r"}));
    EXPECT_EQ(out.str(),
              "Selectable Output for Auxiliary Port\n"
              "1570    radio       None     ( )\n"
              "1571    radio       ERTCM    ( )\n"
              "1572    radio       SCF      (x)\n"
              "1573    radio       Ext-GPS  ( )\n"
              "1       button      OK\n"
              "2       button      Cancel\n"
              "Selectable Output for Auxiliary Port: OK\n");

    // A check box ticked and cleared in one run ends cleared.
    Receiver({"vorrin", "", {"model=Vorrin 12 LC"}, {}});
    ASSERT_EQ(Dialog(Request("fan-control", {Check(ctl::kFanEnabled), Uncheck(ctl::kFanEnabled)})),
              kExitOk)
        << err.str();
    EXPECT_EQ(WrittenFrom("FANCONTROL"), (Lines{"FANCONTROL\\r", "FANCONTROL=OFF\\r"}));
}

// Rows of the VAS data-type lists are chosen by their type, several at a time, and moved with the
// dialog's own buttons before OK.
TEST_F(DialogVerbRun, SeveralRowsAreChosenAndMovedBeforeOk) {
    // The mask 3-5 puts types 3, 4 and 5 in the in-use list. Choosing 003 and then 005 must keep
    // both rows selected, so that one click on the remove button moves them together and leaves
    // only 4.
    Receiver({"vorrin", "vas", {"vorrin-value=VASMASK=3-5"}, {}});
    options.json = true;
    ASSERT_EQ(Dialog(Request("vas-data-mask",
                             {Choose(ctl::kVasTypesInUse, "003"),
                              Choose(ctl::kVasTypesInUse, "005"), Click(ctl::kVasRemoveTypes)})),
              kExitOk)
        << err.str();
    EXPECT_EQ(WrittenFrom("VASMASK"), (Lines{"VASMASK\\r", "VASMASK=4\\r"}));
    nlohmann::json inUse;
    const nlohmann::json set = Json();
    // The list is looked up by its id, so the test does not depend on the order of the controls.
    // Its entries hold the type and a description separated by a tab, though the request names the
    // type alone.
    for (const nlohmann::json& control : set["controls"]) {
        if (control["id"] == ctl::kVasTypesInUse) inUse = control["entries"];
    }
    EXPECT_EQ(inUse, nlohmann::json::array({"004\tUnknown"}));

    // Only a push button is clicked.
    EXPECT_EQ(Dialog(Request("vas-data-mask", {Click(ctl::kVasTypesInUse)})), kExitCliUsage);
    EXPECT_NE(err.str().find("--click 1624: control 1624"), std::string::npos) << err.str();
}

// Below 02.05.09 the maintenance form is read and written, with the receiver's access code.
TEST_F(DialogVerbRun, OlderFirmwareReadsAndWritesInMaintenanceMode) {
    // The simulator is given its access code here and the program gets the same one through the
    // options, so that the PW line it sends matches.
    Receiver({"vorrin", "old", {"access-code=4711"}, {}});
    options.accessCode = "4711";
    ASSERT_EQ(Dialog(Request("height-display", {Check(ctl::kHeightDisplayEnabled)})), kExitOk)
        << err.str();
    // The eight lines are two groups of four: one to read the value when the dialog opens, one to
    // write it on OK. Each group sends the code, enters maintenance mode, does its one command and
    // leaves the mode again.
    EXPECT_EQ(LastWritten(8),
              (Lines{"PW=4711\\r", "MAINT=ON\\r", "MTHEIGHT\\r", "MAINT=OFF\\r", "PW=4711\\r",
                     "MAINT=ON\\r", "MTHEIGHT=ON\\r", "MAINT=OFF\\r"}));
    // The access code goes over the wire but must not turn up in the messages.
    EXPECT_EQ(err.str().find("4711"), std::string::npos);
    EXPECT_EQ(out.str(), "Height Display: OK\n");
}

TEST_F(DialogVerbRun, ACommandTheReceiverDoesNotEnableIsRefusedWithItsReason) {
    // The "old" variant reports firmware 02.05.03. The refusal comes before the dialog opens, so
    // standard output stays empty and not even the FANCONTROL query is sent.
    Receiver({"vorrin", "old", {}, {}});
    EXPECT_EQ(Dialog(Request("fan-control", {Check(ctl::kFanEnabled)})), kExitCancelled);
    EXPECT_NE(
        err.str().find("vadoreru-cli: 'fan-control' is not available on this receiver (Vorrin "
                       "firmware 02.05.03"),
        std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(WrittenFrom("FANCONTROL").empty());
}

TEST_F(DialogVerbRun, AnotherFamilysDialogIsNotOffered) {
    // The refusal names the family and firmware found, and the mask angle query is not sent to a
    // receiver of another family.
    Receiver({"ostrel-mkiv", "", {}, {}});
    EXPECT_EQ(Dialog(Request("mask-angle")), kExitCancelled);
    EXPECT_NE(err.str().find("'mask-angle' is not available on this receiver (Ostrel MkIV "
                             "firmware 1.03"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(WrittenFrom("MTANGLE").empty());
}

// Each way a dialog can end: its exit status, what it said, and that nothing was set.
TEST_F(DialogVerbRun, FailuresEndWithTheirStatusAndTellWhy) {
    // A row gives the faults for a fresh receiver, the request and what must come out. In the rows
    // with the usage status `message` is empty, and the loop does not compare it.
    struct Case {
        const char* name;
        std::vector<std::string> faults;
        DialogRequest request;
        int status;
        const char* message;  // the message box shown, or "" for none
        const char* said;     // a part of stderr
    };
    // The limits are 0 and 90, so 91 is the first value too high: the box is answered, but the
    // dialog stays open and the run has its own status for that. The two usage rows name a control
    // that is missing and one of the wrong kind. The hangup row has the same message box as a
    // refused query but ends with the link status.
    const Case cases[] = {
        {"the receiver refuses the query",
         {"refuse:MTANGLE"},
         Request("mask-angle", {Set(ctl::kMaskAngleEdit, "15")}),
         kExitCancelled,
         "An error occurred, could not get/set the Minimum Mask Angle.",
         "'mask-angle' ended with Cancel"},
        {"the receiver does not answer the query",
         {"drop:MTANGLE"},
         Request("mask-angle", {Set(ctl::kMaskAngleEdit, "15")}),
         kExitCancelled,
         "An error occurred, could not get/set the Minimum Mask Angle.",
         "'mask-angle' ended with Cancel"},
        {"the value is out of range: the dialog stays open",
         {},
         Request("mask-angle", {Set(ctl::kMaskAngleEdit, "91")}),
         kExitUnanswered,
         "Enter an integer between 0 and 90.",
         "the dialog \"Minimum Mask Angle\" stayed open after button 1 was pressed"},
        {"a control the dialog does not have",
         {},
         Request("mask-angle", {Set(4242, "15")}),
         kExitCliUsage,
         "",
         "--set 4242=15: dialog 136 (\"Minimum Mask Angle\") has no control 4242"},
        {"a check box change for an edit box",
         {},
         Request("mask-angle", {Check(ctl::kMaskAngleEdit)}),
         kExitCliUsage,
         "",
         "--check 1369: control 1369 of dialog 136 is an edit box"},
        {"the cable is pulled after the query",
         {"hangup:MTANGLE"},
         Request("mask-angle", {Set(ctl::kMaskAngleEdit, "15")}),
         kExitLink,
         "An error occurred, could not get/set the Minimum Mask Angle.",
         "was lost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new receiver for each row keeps a fault, or a cable already pulled, from reaching the
        // next one.
        Receiver({"vorrin", "", {}, c.faults});
        options.json = true;
        EXPECT_EQ(Dialog(c.request), c.status) << err.str();
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        // The equals sign is needed: the query "MTANGLE" may well have been sent, and only a
        // setting would be wrong here.
        EXPECT_TRUE(WrittenFrom("MTANGLE=").empty());
        // A usage error prints no JSON at all, so the row must stop here; Json() would throw on
        // the empty output.
        if (c.status == kExitCliUsage) {
            EXPECT_EQ(out.str(), "");
            continue;
        }
        const nlohmann::json j = Json();
        // The JSON result is "cancel" for all the remaining rows, also for the dialog that stayed
        // open and for the lost link. Only the exit status tells these apart.
        EXPECT_EQ(j["result"], "cancel");
        // Comparing with a list of one also proves that the message box came up once and not
        // again.
        EXPECT_EQ(j["messages"], nlohmann::json::array({c.message}));
        EXPECT_NE(err.str().find(std::string("Minimum Mask Angle: ") + c.message),
                  std::string::npos);
    }
}

TEST_F(DialogVerbRun, ListSaysWhatTheReceiverEnables) {
    std::ostringstream plain;
    // This form needs no receiver, so it is called without Play() and writes to a stream of its
    // own. Its rows have no "enabled" field, as nothing has been identified.
    ASSERT_EQ(ListDialogs(true, plain), kExitOk);
    const nlohmann::json offline = nlohmann::json::parse(plain.str());
    ASSERT_EQ(offline.size(), DialogRoutes().size());
    // The index fixes the place of mask-angle in the list as well as its contents; a route put in
    // ahead of it moves the row and fails this line.
    EXPECT_EQ(offline[7], nlohmann::json::parse(R"({"command": 32816, "name": "mask-angle",
        "menu": "Operation > VBS/VRC Mask Angle", "receiverOnly": false})"));

    Receiver({"vorrin", "old", {}, {}});
    options.json = true;
    ASSERT_EQ(
        Play([&](ScriptedUser&) { return ListDialogsOnReceiver(loop, *tap, options, out, err); }),
        kExitOk)
        << err.str();
    std::map<std::string, bool> enabled;
    for (const nlohmann::json& row : Json())
        enabled[row["name"]] = row["enabled"];
    // Rows with the same name would fall together in the map, so equal sizes show that each route
    // has a name of its own. The check comes before the lookups because operator[] adds a missing
    // name with the value false.
    EXPECT_EQ(enabled.size(), DialogRoutes().size());
    EXPECT_TRUE(enabled["mask-angle"]);
    EXPECT_FALSE(enabled["fan-control"]);
    EXPECT_FALSE(enabled["position-format"]);  // from 02.13.03

    options.json = false;
    ASSERT_EQ(
        Play([&](ScriptedUser&) { return ListDialogsOnReceiver(loop, *tap, options, out, err); }),
        kExitOk);
    // The plain form starts with the receiver it has identified; a match at position 0 means
    // nothing is printed ahead of it.
    EXPECT_EQ(out.str().rfind("Receiver: Vorrin firmware 02.05.03", 0), 0u) << out.str();
    EXPECT_NE(
        out.str().find("\n32865  fan-control            no   Maintenance > Fan > Fan Control\n"),
        std::string::npos)
        << out.str();
}

TEST_F(DialogVerbRun, ModeSwitchesAndPrintsWhatTheReceiverReports) {
    Receiver({"vorrin", "", {}, {}});
    ASSERT_EQ(Mode("vrc"), kExitOk) << err.str();
    // The emptiness check has to stop the test, since front() on an empty list is undefined.
    ASSERT_FALSE(WrittenFrom("DM=").empty());
    EXPECT_EQ(WrittenFrom("DM=").front(), "DM=VRC\\r");
    EXPECT_EQ(out.str(), "Detector mode: VRC\n");

    // The receiver keeps it: the next run identifies it in that mode.
    options.json = true;
    ASSERT_EQ(Mode("rtcm"), kExitOk) << err.str();
    EXPECT_EQ(out.str(), "{\"command\":32802,\"family\":\"vorrin\",\"detectorMode\":\"RTCM\"}\n");

    // HP mode needs the MOC bit this receiver has not.
    EXPECT_EQ(Mode("hp"), kExitCancelled);
    EXPECT_NE(err.str().find("'mode-hp' is not available on this receiver (Vorrin firmware "
                             "02.13.03, options VBS VRC FM, mode RTCM)"),
              std::string::npos)
        << err.str();

    // A refused DM gives the same exit status as a mode that is not available, and only the
    // message tells them apart.
    Receiver({"vorrin", "", {}, {"refuse:DM"}});
    EXPECT_EQ(Mode("vrc"), kExitCancelled);
    EXPECT_NE(err.str().find("did not take 'mode-vrc'"), std::string::npos) << err.str();
}

// A command without a dialog: its group is sent and answered before the run ends.
TEST_F(DialogVerbRun, AModeCommandThroughTheDialogVerbIsSentBeforeTheRunEnds) {
    Receiver({"vorrin", "", {}, {}});
    options.json = true;
    // With no dialog to describe, the JSON keeps its usual fields but has an empty caption and an
    // empty control list. The result is "ok" only because the receiver took what was sent, as the
    // refused run below shows.
    ASSERT_EQ(Dialog(Request("mode-vrc")), kExitOk) << err.str();
    ASSERT_FALSE(WrittenFrom("DM=").empty());
    EXPECT_EQ(WrittenFrom("DM=").front(), "DM=VRC\\r");
    EXPECT_EQ(Json()["caption"], "");
    EXPECT_EQ(Json()["result"], "ok");
    EXPECT_EQ(Json()["controls"], nlohmann::json::array());

    Receiver({"vorrin", "", {}, {"refuse:DM"}});
    // 32801 is the number of mode-vrc; the message uses the name even though the request gave the
    // number.
    EXPECT_EQ(Dialog(Request("32801")), kExitCancelled);
    EXPECT_EQ(Json()["result"], "cancel");
    EXPECT_NE(err.str().find("the receiver did not take what 'mode-vrc' sent"), std::string::npos)
        << err.str();
}

// A Zemba reports its output format only in its periodic pass; its mode commands are on the
// menu of the older software only (the newer one has an output configuration dialog instead).
TEST_F(DialogVerbRun, ModeOfAZembaIsReadFromItsNextPass) {
    Receiver({"zemba", "", {}, {}});
    // The default Zemba is the newer software, so the mode command is refused there; the same call
    // succeeds on the "old" variant below.
    EXPECT_EQ(Mode("raw"), kExitCancelled);
    EXPECT_NE(err.str().find("'mode-raw' is not available on this receiver (Zemba"),
              std::string::npos)
        << err.str();

    Receiver({"zemba", "old", {}, {}});
    ASSERT_EQ(Mode("raw"), kExitOk) << err.str();
    ASSERT_FALSE(WrittenFrom("$PSLIS,LBR,FMT,RAW").empty()) << tap->transcript;
    EXPECT_NE(out.str().find("Detector mode: RAW"), std::string::npos) << out.str();
}

// Recording needs no receiver: a new macro is made, later recordings are appended, and a file
// that cannot be read is left alone.
class DialogRecording : public DialogVerbRun {
  protected:
    // The process id and the test name go into the folder name, so tests running at the same time
    // in separate processes do not share a macro. The macro file is not made here, which lets the
    // first recording create it.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vadoreru-record-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        file = dir / "bench.mac";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Works on a copy, so a request kept in a table of cases is left without a file name.
    DialogRequest Into(DialogRequest request) {
        request.recordFile = file.string();
        return request;
    }
    // Gives the title, the family number and then one line per command. The load is checked with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    Lines Dump() {
        CVrnMacDoc macro;
        const MacroLoadResult loaded = LoadMacroFile(file, macro);
        EXPECT_TRUE(loaded.ok) << loaded.message;
        Lines lines{macro.title, std::to_string(macro.familyNumber)};
        for (const auto& cmd : macro.commands)
            lines.push_back(MacroDisplayLine(*cmd));
        return lines;
    }
    // Read in binary, so that a comparison before and after a run notices any changed byte.
    std::string Bytes() {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    fs::path file;
};

TEST_F(DialogRecording, MakesTheMacroAndAppendsToIt) {
    ASSERT_EQ(Record(Into(Request("mask-angle", {Set(ctl::kMaskAngleEdit, "20")}))), kExitOk)
        << err.str();
    // The new macro has an empty title and the Vorrin family number, 300000, although no family
    // was named. The setting is recorded between the maintenance mode commands.
    EXPECT_EQ(Dump(), (Lines{"", "300000", "PW=0", "MAINT=ON", "MTANGLE=20", "MAINT=OFF"}));
    EXPECT_EQ(out.str(), "Minimum Mask Angle: OK\nPW=0\nMAINT=ON\nMTANGLE=20\nMAINT=OFF\n");

    options.json = true;
    ASSERT_EQ(Record(Into(Request("fan-control", {Check(ctl::kFanEnabled)}))), kExitOk)
        << err.str();
    // "recorded" lists what this run added, not the whole macro, which already holds four
    // commands.
    EXPECT_EQ(Json()["recorded"], nlohmann::json::array({"FANCONTROL=ON"}));
    // The defaults a macro starts from: the box was off and is ticked.
    EXPECT_EQ(Json()["controls"][0]["checked"], true);
    ASSERT_EQ(Record(Into(Request("mode-vrc"))), kExitOk) << err.str();
    // The earlier commands keep their place and the new ones follow. One mode command adds two
    // lines here, DM=VRC and the $PSLIS sentence.
    EXPECT_EQ(Dump(), (Lines{"", "300000", "PW=0", "MAINT=ON", "MTANGLE=20", "MAINT=OFF",
                             "FANCONTROL=ON", "DM=VRC", "$PSLIS,LBR,FMT,VRC"}));
}

TEST_F(DialogRecording, NothingIsWrittenUnlessTheDialogEndsWithOk) {
    // Pressing OK without a change still records, which gives the cases below a valid Vorrin macro
    // to leave untouched.
    ASSERT_EQ(Record(Into(Request("mask-angle"))), kExitOk) << err.str();
    const std::string before = Bytes();

    struct Case {
        const char* name;
        DialogRequest request;
        std::string family;
        int status;
        const char* said;
    };
    DialogRequest cancelled = Request("mask-angle", {Set(ctl::kMaskAngleEdit, "7")});
    cancelled.press = kIdCancel;
    const Case cases[] = {
        {"cancelled", cancelled, "auto", kExitCancelled, "'mask-angle' ended with Cancel"},
        {"out of range", Request("mask-angle", {Set(ctl::kMaskAngleEdit, "200")}), "auto",
         kExitUnanswered, "stayed open"},
        {"a receiver-only command", Request("temperature"), "auto", kExitCancelled,
         "'temperature' cannot be recorded in a macro"},
        {"another family's macro", Request("mask-angle"), "zemba", kExitCancelled,
         "is a macro for Vorrin receivers, not for Zemba ones"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every round, since the option lives on between runs. The last case leaves it at
        // "zemba", so it is put back to "auto" before the damaged file is tried.
        options.family = c.family;
        EXPECT_EQ(Record(Into(c.request)), c.status);
        EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
        EXPECT_EQ(Bytes(), before);
    }

    // A folder that is not there: the writer's reason.
    const fs::path nowhere = dir / "missing" / "bench.mac";
    DialogRequest elsewhere = Request("mask-angle");
    elsewhere.recordFile = nowhere.string();
    EXPECT_EQ(Record(elsewhere), kExitCancelled);
    // The reason comes from the writer, so the test asks only that there is some text beyond the
    // program's prefix and line end.
    EXPECT_GT(err.str().size(), std::string("vadoreru-cli: \n").size()) << err.str();
    EXPECT_FALSE(fs::exists(nowhere));

    // A damaged file: the loader's reason, and the file as it was.
    options.family = "auto";
    std::string damaged = before;
    // XOR with a nonzero value changes the byte whatever it was, so the file is sure to differ
    // from the valid one.
    damaged[damaged.size() / 2] ^= 0x5A;
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the loader opens the file.
    std::ofstream(file, std::ios::binary) << damaged;
    CVrnMacDoc probe;
    // Loading the file directly yields the loader's own message, which the verb must then print
    // word for word behind its prefix.
    const MacroLoadResult refused = LoadMacroFile(file, probe);
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(Record(Into(Request("mask-angle"))), kExitCancelled);
    EXPECT_EQ(err.str(), "vadoreru-cli: " + refused.message + "\n");
    EXPECT_EQ(Bytes(), damaged);
}

TEST_F(DialogRecording, ANewMacroTakesTheNamedFamily) {
    options.family = "zemba";
    ASSERT_EQ(Record(Into(Request("mode-raw"))), kExitOk) << err.str();
    CVrnMacDoc macro;
    ASSERT_TRUE(LoadMacroFile(file, macro).ok);
    // The file did not exist, so the family comes from the option and not from an earlier macro.
    EXPECT_EQ(macro.familyMask, family::kZemba);
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

// A macro recorded from a dialog is played on the receiver, which then holds the setting; the JSON
// form names every command sent with its answer.
TEST_F(DialogRecording, ARecordedMacroIsPlayedAndTheSettingReadBack) {
    // Recorded before any receiver exists; the one made next knows nothing of the 17 until the
    // macro is played.
    ASSERT_EQ(Record(Into(Request("mask-angle", {Set(ctl::kMaskAngleEdit, "17")}))), kExitOk)
        << err.str();
    Receiver({"vorrin", "", {}, {}});
    options.json = true;
    const auto play = [&] {
        return Play([&](ScriptedUser& user) {
            // The verb presses the player's buttons itself; the technician only waits.
            user.InDialog(dlg::kPlayMacro).WaitUntil("the macro has ended", [](const DialogModel&) {
                return false;
            });
            return MacroPlay(loop, *tap, options, file.string(), out, err);
        });
    };
    ASSERT_EQ(play(), kExitOk) << err.str();
    const nlohmann::json played = Json();
    EXPECT_EQ(played["result"], "completed");
    EXPECT_EQ(played["lines"], nlohmann::json::array({"Starting Macro...", "Macro completed."}));
    EXPECT_TRUE(played["failedCommand"].is_null());
    // The JSON has three entries for the four lines sent, with the mask angle second, at index 1.
    // Failed commands are counted from one, which makes the same command number 2 in the refused
    // run below.
    ASSERT_EQ(played["commands"].size(), 3U);
    EXPECT_EQ(played["commands"][1]["payload"], "=17");
    EXPECT_EQ(WrittenFrom("PW"),
              (Lines{"PW=0\\r", "MAINT=ON\\r", "MTANGLE=17\\r", "MAINT=OFF\\r"}));

    // Opening the dialog and leaving with Cancel reads the receiver without setting anything, so
    // the 17 can only have come from the macro.
    DialogRequest look = Request("mask-angle");
    look.press = kIdCancel;
    EXPECT_EQ(Dialog(look), kExitCancelled);
    EXPECT_EQ(Json()["controls"][0]["text"], "17");

    // A receiver that refuses the setting: the failing command and its answer, status 1.
    Receiver({"vorrin", "", {}, {"refuse:MTANGLE"}});
    EXPECT_EQ(play(), kExitCancelled);
    EXPECT_EQ(Json()["result"], "failed");
    EXPECT_EQ(Json()["failedCommand"], 2);
    EXPECT_NE(err.str().find("command 2 of the macro failed"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace vadoreru
