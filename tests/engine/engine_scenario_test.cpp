// The command engine on virtual time against simulated receivers: queueing, time-outs, link
// errors, listeners, the view's own questions and the status schedule. Every rig audits the
// group ledger when it goes: each group a requester posted was answered exactly once.
#include <algorithm>
#include <ostream>
#include <set>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "resources/command_ids.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/shared_data.h"

namespace vadoreru::testing {
namespace {

std::unique_ptr<CVrnCmd> EchoOff() {
    return std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kEchoMode, true, "=OFF");
}

// The lines of the transcript that are writes, without their times.
std::vector<std::string> Writes(const std::string& transcript) {
    // A transcript line has seven columns of time, a space, a mark, a space and the text. In "
    // 1000 > EO=OFF\r" the mark is at index 8 and the text starts at 10; opens carry "!" there and
    // are passed over. Line ends within the data are written as escapes, so a real newline only
    // separates entries, and the last entry needs one too.
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < transcript.size()) {
        const std::size_t end = transcript.find('\n', at);
        const std::string line = transcript.substr(at, end - at);
        if (line.size() > 10 && line[8] == '>') out.push_back(line.substr(10));
        at = end + 1;
    }
    return out;
}

// Moves on by one character after a match, so overlapping matches count as well.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(EngineScenario, NothingConnectedProbesFiveTimesOneUpdatePeriodEach) {
    EngineRig rig({"vorrin", "", {}, {"drop:*"}});
    rig.engine->Start();
    // Stops 1 ms before the fifth probe's time-out, so the transcript holds one whole attempt and
    // nothing of the next.
    rig.driver.RunFor(4999);
    EXPECT_EQ(rig.Transcript(),
              "      0 ! open 19200\n"
              "      0 > \\r\n"
              "   1000 > EO=OFF\\r\n"
              "   2000 > $PRPS,QRY,DDV*0D\\r\\n\n"
              "   3000 > $PRPS,QRY,DDV*0D\\r\\n\n"
              "   4000 > $PSLIQ,RID*24\\r\n");
    // Five texts for three kinds of receiver: Vorrin is tried with the empty command and with
    // EO=OFF, and MkIV and MkV are told apart in the text although their probes are the same
    // bytes.
    EXPECT_EQ(rig.host.statusTexts,
              (std::vector<std::string>{
                  "Testing for Vorrin Receiver ...", "Testing for Vorrin Receiver ...",
                  "Testing for MkIV Receiver ...", "Testing for MkV Receiver ...",
                  "Testing for Zemba Receiver ..."}));
    // The fifth probe times out at 5000 ms. Only then is the attempt given up, the host told that
    // there is no receiver, and the count raised to 2.
    rig.RunUntil([&] { return rig.engine->IdentifyAttempts() == 2; }, 3000);
    EXPECT_EQ(rig.host.noReceiver, 1);
    EXPECT_TRUE(rig.host.identified.empty());
    EXPECT_EQ(rig.doc->familyCode, family::kNone);
    EXPECT_EQ(rig.engine->PollPhase(), 0);
    EXPECT_GE(rig.host.refreshes, 5);  // every probe's time-out forgot the identity
    // The second attempt starts with the empty command again, on the same fixed rate.
    EXPECT_EQ(Writes(rig.Transcript()).size(), 6u);
    // The rig's default baud choice is a fixed rate, so a failed attempt does not reopen the port.
    EXPECT_EQ(Count(rig.Transcript(), "! open"), 1);
}

// Baud choice 10 makes the engine move to another rate after a whole attempt without an answer. An
// attempt can take five probes of 1000 ms, so the limit is raised to 30 seconds.
TEST(EngineScenario, AutomaticBaudFindsAReceiverAtItsOwnRate) {
    EngineRig rig({"vorrin", "", {"baud=9600"}, {}}, /*baudChoice*/ 10, /*baudRate*/ 57600);
    rig.StartAndIdentify(30000);
    ASSERT_EQ(rig.host.identified, std::vector<int>{family::kVorrin});
    const std::string t = rig.Transcript();
    // First attempt at 57600, the second at 38400, the third at 9600, where the receiver answers.
    EXPECT_LT(t.find("! open 57600"), t.find("! open 38400"));
    // For a missing line find returns npos, the largest value, which would pass as the later
    // position. The number of opens and the final rate below rule that out.
    EXPECT_LT(t.find("! open 38400"), t.find("! open 9600"));
    EXPECT_EQ(Count(t, "! open"), 3);
    // Success sets the count back to 0, and the rate that worked stays in the document's line
    // settings.
    EXPECT_EQ(rig.engine->IdentifyAttempts(), 0);
    EXPECT_EQ(rig.doc->GetLineSettings().baudRate, 9600);
}

TEST(EngineScenario, ForcedFamilyProbesOnlyItself) {
    // The first answer is dropped, so the probe has to time out once. That shows the retry is the
    // Zemba probe again and not the next family's.
    EngineRig rig({"zemba", "", {}, {"drop:RID#1"}});
    rig.host.chosenFamily = family::kZemba;
    rig.StartAndIdentify();
    ASSERT_EQ(rig.host.identified, std::vector<int>{family::kZemba}) << rig.Transcript();
    EXPECT_EQ(Writes(rig.Transcript()),
              (std::vector<std::string>{"$PSLIQ,RID*24\\r", "$PSLIQ,RID*24\\r"}));
}

TEST(EngineScenario, AfterAZembaTheNextIdentificationStartsWithItsProbe) {
    EngineRig rig({"zemba", "", {}, {}});
    rig.StartAndIdentify();
    ASSERT_EQ(rig.host.identified.size(), 1u);
    // The number of writes so far is also the index of the first write after the refresh.
    const std::size_t before = Writes(rig.Transcript()).size();
    rig.engine->Refresh();
    rig.RunUntil([&] { return rig.host.identified.size() == 2; }, 5000);
    // Has to be an ASSERT: without a second identification the index below might lie past the end
    // of the list.
    ASSERT_EQ(rig.host.identified.size(), 2u);
    EXPECT_EQ(Writes(rig.Transcript())[before], "$PSLIQ,RID*24\\r");
}

TEST(EngineScenario, MkVRunsMkIVCommandsAndSkipsOtherFamilies) {
    EngineRig rig({"ostrel-mkv", "", {}, {}});
    rig.StartAndIdentify();
    // Identification can leave work running. Waiting until the engine is idle keeps its writes out
    // of the count taken next.
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    const int writes = rig.tap->writes;

    // Commands for other families only: done at once, nothing sent.
    rig.requester.Send(
        rig.engine->Id(), group_tag::kDialogQuery,
        Cmds(Cmd(family::kVorrin, vorrin::kSerialNumber), Cmd(family::kZemba, zemba::kIdentity)));
    // The 100 ms allow just two steps of the loop, far less than a time-out, so the group cannot
    // have waited for an answer.
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 100);
    ASSERT_EQ(rig.requester.Results(), std::vector<int>{group_result::kDone});
    EXPECT_EQ(rig.tap->writes, writes);

    // A MkIV and a MkV variant of the same query: both are sent and answered.
    rig.requester.Send(rig.engine->Id(), group_tag::kDialogQuery,
                       Cmds(Cmd(family::kOstrelMkIV, ostrel::kIdentity),
                            Cmd(family::kOstrelMkV, ostrel::kIdentity)));
    rig.RunUntil([&] { return rig.requester.replies.size() == 2; }, 5000);
    ASSERT_EQ(rig.requester.Results(),
              (std::vector<int>{group_result::kDone, group_result::kDone}));
    EXPECT_EQ(rig.tap->writes, writes + 2);
    const CVrnCmdArray& group = *rig.requester.replies[1].group;
    // Find returns -1 when the text is missing. Both commands have to carry the answer, so neither
    // may be skipped as a duplicate of the other.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(group.GetAt(i).reply.Find("2345"), -1) << i;
}

TEST(EngineScenario, GroupsRunInArrivalOrderEachAfterThePreviousReply) {
    EngineRig rig({"vorrin", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    // All three are posted before the loop runs again, so two of them must wait while the first is
    // worked on.
    for (int tag : {8, 9, 42}) {
        rig.requester.Send(rig.engine->Id(), tag,
                           Cmds(EchoOff(), Cmd(family::kVorrin, vorrin::kSerialNumber)));
    }
    rig.RunUntil([&] { return rig.requester.replies.size() == 3; }, 10000);
    EXPECT_EQ(rig.requester.Tags(), (std::vector<int>{8, 9, 42}));
    EXPECT_EQ(rig.requester.Results(), (std::vector<int>(3, group_result::kDone)));
    // Command 0 is EO=OFF and command 1 the serial number query, so the answer must have gone to
    // the command that asked.
    EXPECT_EQ(rig.requester.replies[2].group->GetAt(1).reply.Find("40123") >= 0, true);
}

// A problem on the second command sent after identification, with two groups queued behind it.
struct ProblemCase {
    const char* what;
    // In the simulator's own notation: "drop:SN#1" acts on the first SN command only, so the
    // queries of the two groups behind it are answered normally.
    const char* fault;
    // What the first group gets; the two behind it are expected to be done in each case.
    int result;
    bool forgetsIdentity;  // a refusal of a requester's command does not
};

void PrintTo(const ProblemCase& c, std::ostream* out) {
    *out << c.what;
}

class EngineProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(EngineProblem, AnswersTheGroupResetsTheIdentityAndGoesOn) {
    const ProblemCase& c = GetParam();
    EngineRig rig({"vorrin", "", {}, {c.fault}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    // Set by hand so that both outcomes can be seen: a forgotten identity turns it into -1, a
    // refusal leaves 40123.
    rig.doc->serialNumber = 40123;
    const int refreshes = rig.host.refreshes;
    for (int tag : {8, 9, 10}) {
        rig.requester.Send(rig.engine->Id(), tag,
                           Cmds(Cmd(family::kVorrin, vorrin::kSerialNumber)));
    }
    rig.RunUntil([&] { return rig.requester.replies.size() == 3; }, 20000);
    EXPECT_EQ(rig.requester.Tags(), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(rig.requester.Results(),
              (std::vector<int>{c.result, group_result::kDone, group_result::kDone}));
    // Compared with the count taken before the groups were sent, because start-up may already have
    // refreshed the display.
    EXPECT_EQ(rig.host.refreshes > refreshes, c.forgetsIdentity);
    EXPECT_EQ(rig.doc->serialNumber, c.forgetsIdentity ? -1 : 40123);
    // Phase 0 is that of an engine without an identified receiver, so the identity is lost exactly
    // when the phase falls back to it.
    EXPECT_EQ(rig.engine->PollPhase() == 0, c.forgetsIdentity);
}

// Silence, a line error and a refusal end the same query in three ways. Only the first two cast
// doubt on what is connected; a refusal proves that the receiver is still there.
INSTANTIATE_TEST_SUITE_P(
    TimeoutAndLinkError, EngineProblem,
    ::testing::Values(ProblemCase{"timeout", "drop:SN#1", group_result::kTimeout, true},
                      ProblemCase{"line_error", "line-error:SN#1", group_result::kLinkError, true},
                      ProblemCase{"refused", "refuse:SN#1", group_result::kRefused, false}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) { return std::string(info.param.what); });

TEST(EngineScenario, WriteFailingAtOnceAnswersOnlyItsOwnGroup) {
    EngineRig rig({"vorrin", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    // One write fails in the tap, before the simulated receiver sees it. The failure is known at
    // once, so there is no answer to wait for.
    rig.tap->failWrites = 1;
    for (int tag : {8, 9, 10}) {
        rig.requester.Send(rig.engine->Id(), tag,
                           Cmds(Cmd(family::kVorrin, vorrin::kSerialNumber)));
    }
    rig.RunUntil([&] { return rig.requester.replies.size() == 3; }, 10000);
    EXPECT_EQ(rig.requester.Tags(), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(
        rig.requester.Results(),
        (std::vector<int>{group_result::kLinkError, group_result::kDone, group_result::kDone}));
    // Three more update periods, in which a time-out left running for the failed write would show
    // up as a fourth reply.
    rig.driver.RunFor(3000);
    EXPECT_EQ(rig.requester.replies.size(), 3u);  // and nothing twice
}

TEST(EngineScenario, ReopenFailureAfterAPortChangeAsksForThePortDialog) {
    // The rig opens the port once; the reopen after the port change is the second open.
    EngineRig rig({"vorrin", "", {}, {"fail-open:1:2"}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    // The payload names the rate already in use, yet the port is reopened: the command itself
    // brings that about, not a difference in speed.
    rig.requester.Send(rig.engine->Id(), group_tag::kDialogSet,
                       Cmds(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kCommandPortSettings,
                                                      true, "=A,19200")));
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 10000);
    // A failed reopen is reported through RequestPortFailure, not through
    // RequestPortConfiguration, which the engine uses when it finds the port closed at the start.
    // The group is still answered, so its requester is not left waiting.
    EXPECT_EQ(rig.host.portFailures, 1);
    EXPECT_FALSE(rig.doc->IsOpen());
    EXPECT_EQ(rig.requester.Results(), std::vector<int>{group_result::kLinkError});
}

TEST(EngineScenario, ListenersTakeAtMostTwentyRoundsPerBatchAndLoseNothing) {
    EngineRig rig({"zemba", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    ASSERT_NE(rig.engine->ListenerGroup(), nullptr);
    const std::vector<std::string> lines = ReadSharedLines("nmea-real.txt");
    // The capture is shared test data and may be absent; the test is then skipped, not failed.
    if (lines.empty()) GTEST_SKIP() << "no shared capture nmea-real.txt";
    std::string flood;
    int ggaLines = 0;
    for (const std::string& line : lines) {
        flood += line + "\r\n";
        if (line.starts_with("$GPGGA")) ++ggaLines;
    }
    // Keeps the flood out of the transcript.
    rig.tap->recordReads = false;
    rig.tap->Pour(flood);
    rig.driver.RunReady();
    EXPECT_GT(rig.parser.Count(group_tag::kListenerNotification), 0);
    // One notification stands for one round of matching, so this count is the length of the batch.
    EXPECT_LE(rig.parser.Count(group_tag::kListenerNotification), CommandEngine::kMaxMatchRounds);
    // Bytes must be left over, otherwise the batch might have ended for lack of input and not at
    // its limit.
    EXPECT_FALSE(rig.link->ReceiveBuffer().IsEmpty());
    // Each further batch goes on where the last stopped, until everything is consumed.
    for (int batch = 0; batch < 400 && !rig.link->ReceiveBuffer().IsEmpty(); ++batch) {
        const int before = rig.parser.Count(group_tag::kListenerNotification);
        // No more bytes arrive after the flood, so the data event is raised by hand to start each
        // further batch. The 400 only keeps a batch that consumes nothing from looping for ever.
        rig.engine->HandleLineEvent(CommandEngine::kEventData);
        rig.driver.RunReady();
        EXPECT_LE(rig.parser.Count(group_tag::kListenerNotification) - before,
                  CommandEngine::kMaxMatchRounds);
    }
    EXPECT_TRUE(rig.link->ReceiveBuffer().IsEmpty());
    const std::vector<int> caught = rig.parser.Caught();
    // An exact count: a line lost or matched twice where two batches meet would show here.
    EXPECT_EQ(std::count(caught.begin(), caught.end(), zemba::kPositionListener), ggaLines);
}

struct AutodownloadCase {
    const char* what;
    // The button the scripted user presses, as a modal_result value.
    int answer;
    // The command the main window must be sent: the download for yes, the program's exit for no.
    int mainCommand;
};

class Autodownload : public ::testing::TestWithParam<AutodownloadCase> {};

TEST_P(Autodownload, QuestionIsAskedAtTheTopAndTheAnswerActedOn) {
    const AutodownloadCase& c = GetParam();
    EngineRig rig({"vorrin", "autodownload", {}, {}});
    // Scripted before the start, because the question comes up while the loop is running inside
    // RunUntil.
    rig.user.AnswerMessageBox(str::kAutodownloadMode, c.answer);
    rig.engine->Start();
    rig.RunUntil([&] { return !rig.host.mainCommands.empty(); }, 10000);
    EXPECT_TRUE(rig.user.Finished());
    EXPECT_EQ(rig.host.mainCommands, std::vector<int>{c.mainCommand});
    // The engine has to clear its dialog flag once the question is answered.
    EXPECT_FALSE(rig.engine->DialogOpen());
    // Only a yes goes on with this receiver: it is taken as a Vorrin without the usual
    // identification, its clock is set from the computer's, and answers get 10000 ms where a probe
    // had 1000.
    if (c.answer == modal_result::kYes) {
        EXPECT_EQ(rig.doc->familyCode, family::kVorrin);
        EXPECT_EQ(rig.doc->receiverClock, rig.clock.UtcSeconds());
        EXPECT_EQ(rig.engine->ResponseTimeoutMs(), 10000);
    }
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, Autodownload,
                         ::testing::Values(AutodownloadCase{"yes", modal_result::kYes,
                                                            cmd::kDownloadNewSoftware},
                                           AutodownloadCase{"no", modal_result::kNo, cmd::kExit}),
                         [](const ::testing::TestParamInfo<AutodownloadCase>& info) {
                             return std::string(info.param.what);
                         });

TEST(EngineScenario, RefreshPulledCableAndExitWithGroupsInFlight) {
    // The faults count SN commands over the whole test. Tag 8 sends SN#1, which is slow; tag 9 is
    // still queued at the refresh and never sends; tag 10 sends SN#2 and tag 11 SN#3, which hangs
    // up.
    EngineRig rig({"vorrin", "", {}, {"slow:3000:SN#1", "hangup:SN#3"}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);

    // Refresh while a slow query is in flight and another is queued: both are answered.
    for (int tag : {8, 9}) {
        rig.requester.Send(rig.engine->Id(), tag,
                           Cmds(Cmd(family::kVorrin, vorrin::kSerialNumber)));
    }
    // Well short of the 3000 ms the first answer takes, so the refresh meets one group in flight
    // and one in the queue.
    rig.driver.RunFor(500);
    rig.engine->Refresh();
    rig.driver.RunFor(4000);  // the late answer arrives and is dropped
    EXPECT_EQ(rig.requester.Results(),
              (std::vector<int>{group_result::kLinkError, group_result::kLinkError}));
    // Waits for the second identification and for the work after it, so that the next groups start
    // on an idle engine.
    rig.RunUntil([&] { return rig.host.identified.size() == 2 && !rig.engine->Busy(); }, 20000);
    ASSERT_EQ(rig.host.identified.size(), 2u);

    // The cable is pulled as the third query is answered: the answer is lost with the line, so
    // that group and the one after it get a link error.
    for (int tag : {10, 11, 12}) {
        rig.requester.Send(rig.engine->Id(), tag,
                           Cmds(Cmd(family::kVorrin, vorrin::kSerialNumber)));
    }
    rig.RunUntil([&] { return rig.requester.replies.size() == 5; }, 20000);
    // Tags 8 and 9 end with the refresh, 10 is answered, 11 loses its answer with the line, and 12
    // finds the line dead.
    EXPECT_EQ(
        rig.requester.Results(),
        (std::vector<int>{group_result::kLinkError, group_result::kLinkError, group_result::kDone,
                          group_result::kLinkError, group_result::kLinkError}))
        << rig.Transcript();
    EXPECT_TRUE(rig.simPort->LinkLost());

    // A dead line costs no work beyond the poll ticks.
    const std::uint64_t events = rig.loop.EventsDispatched();
    rig.driver.RunFor(10000);
    // Ten seconds hold about ten update periods, so 200 leaves ample room for ticks while still
    // catching an engine that keeps posting to itself over the dead line.
    EXPECT_LT(rig.loop.EventsDispatched() - events, 200u);

    // Exit with a group in flight: it is deleted with the view.
    rig.requester.Send(rig.engine->Id(), 13, Cmds(Cmd(family::kVorrin, vorrin::kSerialNumber)));
    // Delivers the posted request, so the engine already holds the group when the session is
    // detached.
    rig.driver.RunReady();
    rig.session->Detach();
    // Runs on after the detach, so that timers or messages left behind would come up here. The
    // rig's audit then accounts for the deleted group.
    rig.driver.RunFor(2000);
}

// A status pass built by the family's parser: a refused query empties its reply, the pass still
// completes.
class OnePassParser final : public StatusParser {
  public:
    std::unique_ptr<CVrnCmdArray> BuildPass(int pass, StatusContext&) override {
        // A null group means that there is nothing to ask in this pass.
        if (pass != 3) return nullptr;
        auto group = std::make_unique<CVrnCmdArray>();
        // The query that the test has refused. It comes first, so the EO=OFF after it shows that
        // the group is carried on.
        group->Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kSerialNumber));
        group->Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kEchoMode, true, "=OFF"));
        return group;
    }
    StatusOutcome ReadGroup(const CVrnCmdArray& group, StatusContext&) override {
        // The identification group is read through this method too. An empty outcome leaves it
        // alone, so that only the pass is recorded.
        if (group.tag == group_tag::kIdentification) return {};
        EXPECT_EQ(group.GetCount(), 2);
        // BuildPass sets no tag, so the 3 the test expects here is the pass number given to the
        // group by the engine.
        read.push_back(group.tag);
        // Copied into a string, because the group is only lent for the call.
        replies.push_back(std::string(group.GetAt(0).reply.View()));
        StatusOutcome outcome;
        // The parser tells the engine through the outcome which phase has been reached;
        // PollPhase() shows it afterwards.
        outcome.pollPhase = 3;
        return outcome;
    }
    std::vector<int> read;
    std::vector<std::string> replies;
};

TEST(EngineScenario, StatusPassWithARefusedQueryCompletesWithAnEmptyReply) {
    EngineRig rig({"vorrin", "", {}, {"refuse:SN#1"}});
    OnePassParser parser;
    // Replaces the rig's recording parser before the engine starts, so identification already goes
    // through this one.
    rig.engine->SetStatusParser(&parser);
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    // A request without a group asks for a status pass, and the 3 is its number. Posting it spares
    // the test the wait for the poll timer.
    rig.loop.Post(rig.engine->Id(), msg::kCommandRequest, 3);
    rig.RunUntil([&] { return !parser.read.empty(); }, 5000);
    ASSERT_EQ(parser.read, std::vector<int>{3});
    // One entry that is empty: the refused query has no text, but its group was still read, and
    // only once.
    EXPECT_EQ(parser.replies, std::vector<std::string>{""});
    EXPECT_EQ(rig.engine->PollPhase(), 3);
    EXPECT_EQ(rig.doc->familyCode, family::kVorrin);  // nothing forgotten
}

TEST(EngineScenario, MonitorDialogGetsATickPerPeriodAndNoPassRuns) {
    EngineRig rig({"vorrin", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    struct Monitor final : Window {
        using Window::Window;
        // The comparison adds 1 for a monitor tick and 0 for any other message.
        void OnMessage(Message& m) override { ticks += m.number == msg::kMonitorTick; }
        int ticks = 0;
    } monitor(rig.loop);
    // With a dialog open the status passes stop, and the monitor dialog gets the ticks in their
    // place.
    rig.engine->SetDialogOpen(true);
    rig.engine->SetMonitorDialog(monitor.Id());
    const int writes = rig.tap->writes;
    // The extra 10 ms let the fifth tick arrive and stay far from a sixth.
    rig.driver.RunFor(5 * EngineRig::kUpdateRateMs + 10);
    EXPECT_EQ(monitor.ticks, 5);
    EXPECT_EQ(rig.tap->writes, writes);
}

TEST(EngineScenario, BootLoaderPausesAreHoldsOnTimers) {
    EngineRig rig({"zemba", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    // Cleared so that the search for writes below meets only those of this group.
    rig.tap->transcript.clear();
    const std::int64_t start = rig.clock.NowMs();
    rig.requester.Send(
        rig.engine->Id(), 40,
        Cmds(Cmd(family::kZemba, zemba::kBootReset), Cmd(family::kZemba, zemba::kBootBlock),
             Cmd(family::kZemba, zemba::kBootReset)));
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 2000);
    ASSERT_EQ(rig.requester.Results(), std::vector<int>{group_result::kDone});
    // Each write waits for the pause of the one before: 50 ms after a reset, 100 after a block.
    std::vector<std::int64_t> times;
    for (const std::string& line : Writes(rig.tap->transcript))
        (void)line;
    std::size_t at = 0;
    const std::string& t = rig.tap->transcript;
    while ((at = t.find(" > ", at)) != std::string::npos) {
        // The match starts right after the seven time columns, so the number is the seven
        // characters before it; stoll skips the padding. Times are taken relative to the moment
        // the group was sent.
        times.push_back(std::stoll(t.substr(at - 7, 7)) - start);
        at += 3;
    }
    // The first reset goes out at 0 and holds for 50 ms; the block goes out at 50 and holds for
    // 100, which puts the last reset at 150.
    EXPECT_EQ(times, (std::vector<std::int64_t>{0, 50, 150})) << t;
}

TEST(EngineScenario, SilentZembaListenersMakePassThreeIdentifyAgain) {
    EngineRig rig({"zemba", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    const int writes = rig.tap->writes;
    // Listeners that hear nothing are tolerated for 30 update periods. The first request for pass
    // 3 comes after 20 and must not write anything.
    rig.driver.RunFor(20 * EngineRig::kUpdateRateMs);
    rig.loop.Post(rig.engine->Id(), msg::kCommandRequest, 3);
    rig.driver.RunFor(100);
    EXPECT_EQ(rig.tap->writes, writes);  // still within the 30 periods
    // Together with the 20 periods before, this makes about 35 without a word, so the same request
    // now leads to a new identification.
    rig.driver.RunFor(15 * EngineRig::kUpdateRateMs);
    rig.loop.Post(rig.engine->Id(), msg::kCommandRequest, 3);
    rig.RunUntil([&] { return rig.host.identified.size() == 2; }, 5000);
    EXPECT_EQ(rig.host.identified.size(), 2u);
    // The family is still known to have been Zemba, so its probe comes first and is answered at
    // once.
    EXPECT_EQ(Writes(rig.Transcript()).back(), "$PSLIQ,RID*24\\r");
}

TEST(EngineScenario, OstrelRefusalIsAResultAndANoticeForTheTop) {
    EngineRig rig({"ostrel-mkiv", "", {}, {"refuse:DDD#1:nak"}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    rig.requester.Send(rig.engine->Id(), group_tag::kDialogQuery,
                       Cmds(Cmd(family::kOstrelMkIV, ostrel::kChannelSelectionMkIV)));
    // The refusal ends the group with a result of its own, well before a time-out would.
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 5000);
    EXPECT_EQ(rig.requester.Results(), std::vector<int>{group_result::kRefused});
    // Exactly one notice, and an ASSERT because the next line reads the first entry.
    ASSERT_EQ(rig.host.notices.size(), 1u);
    EXPECT_TRUE(rig.host.notices[0].starts_with("Command failed - ")) << rig.host.notices[0];
    EXPECT_TRUE(rig.user.MessageBoxesSeen().empty());  // nothing shown inside the engine
}

TEST(EngineScenario, BootLoaderSpeedChangeReopensAfterAHoldAndWaitsBeforeGoingOn) {
    EngineRig rig({"zemba", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    rig.tap->transcript.clear();
    const std::int64_t start = rig.clock.NowMs();
    rig.requester.Send(rig.engine->Id(), 40, Cmds(Cmd(family::kZemba, zemba::kBootChangeSpeed)));
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 3000);
    ASSERT_EQ(rig.requester.Results(), std::vector<int>{group_result::kDone})
        << rig.tap->transcript;
    // 500 ms for the old speed to drain, the reopen at 38400, then 300 ms before anything more.
    EXPECT_NE(rig.tap->transcript.find(std::to_string(start + 500) + " ! open 38400"),
              std::string::npos)
        << rig.tap->transcript;
    // At least 500 + 300 ms. The upper end is left open because RunUntil looks at the replies only
    // every 50 ms.
    EXPECT_GE(rig.clock.NowMs() - start, 800);
    // The document has moved to 38400 but still remembers the rate in use before the change.
    EXPECT_EQ(rig.doc->RememberedBaud(), 19200);
    EXPECT_FALSE(rig.engine->Holding());
}

TEST(EngineScenario, ClosedPortAsksForThePortDialogInsteadOfIdentifying) {
    EngineRig rig({"vorrin", "", {}, {}});
    // The rig opens the port in its constructor, so it has to be closed again before the start.
    rig.doc->ClosePort();
    rig.engine->Start();
    rig.driver.RunFor(3000);
    // Three update periods go by, yet the dialog is asked for once and not on each tick.
    EXPECT_EQ(rig.host.portDialogs, 1);
    EXPECT_TRUE(rig.host.identified.empty());
}

// Each of the engine's timers has an identifier of its own, never the hold timer's, and runs.
TEST(EngineScenario, TimersGetIdentifiersOfTheirOwn) {
    EngineRig rig({"vorrin", "", {}, {}});
    rig.engine->Start();
    // A set drops duplicates, so two timers sharing an identifier would leave fewer than four.
    const std::set<int> ids = {rig.engine->PollTimerId(), rig.engine->ResponseTimerId(),
                               rig.engine->WriteWatchTimerId(), CommandEngine::kHoldTimerId};
    EXPECT_EQ(ids.size(), 4u);
    // The hold timer is left out: its identifier must differ, but it need not be running after a
    // start.
    for (int id : {rig.engine->PollTimerId(), rig.engine->ResponseTimerId(),
                   rig.engine->WriteWatchTimerId()})
        EXPECT_TRUE(rig.loop.HasTimer(rig.engine->Id(), id)) << id;
}

TEST(EngineScenario, UpdateRateChangeOnAZembaRereadsAtOnce) {
    EngineRig rig({"zemba", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    rig.engine->ChangeUpdateRate(3000);
    EXPECT_EQ(rig.engine->UpdateRateMs(), 3000);
    // Nothing has run since the change, so the step back to phase 1 happens within
    // ChangeUpdateRate itself and does not wait for the next tick. The poll timer must exist again
    // by then as well.
    EXPECT_EQ(rig.engine->PollPhase(), 1);
    EXPECT_TRUE(rig.loop.HasTimer(rig.engine->Id(), rig.engine->PollTimerId()));
}

// Commands the receiver never answers complete as soon as they are written, on every family that
// sends them: a group of one completes with result 1 long before the response time-out, and the
// identity is kept.
struct UnansweredCase {
    const char* simulated;
    // The family the command is addressed to, which can differ from the simulated one: a MkV is
    // sent MkIV commands.
    int family;
    int code;
    // Whether the command carries the payload "0"; without it the mnemonic goes out alone.
    bool payload;
};

// GoogleTest prints a row with this. The cases have no names of their own and are numbered in the
// test list.
std::ostream& operator<<(std::ostream& out, const UnansweredCase& c) {
    return out << c.simulated << " code " << c.code;
}

class UnansweredCodes : public ::testing::TestWithParam<UnansweredCase> {};

TEST_P(UnansweredCodes, CompleteWithoutWaiting) {
    const UnansweredCase& c = GetParam();
    EngineRig rig({c.simulated, "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    ASSERT_FALSE(rig.host.identified.empty());
    rig.engine->SetDialogOpen(true);  // no status pass in between
    const int refreshes = rig.host.refreshes;
    const std::int64_t start = rig.clock.NowMs();
    auto cmd = std::make_unique<CVrnCmd>(c.family, c.code);
    if (c.payload) {
        // Payload and flag go together: BuildSentence ignores a payload whose flag is not set.
        cmd->hasPayload = true;
        cmd->payload.SetText("0");
    }
    rig.requester.Send(rig.engine->Id(), group_tag::kDialogSet, Cmds(std::move(cmd)));
    // The limit is far above the 500 ms allowed below, so a command that waits for its time-out
    // still finishes here and fails on its result or its duration.
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 10000);
    ASSERT_EQ(rig.requester.Results(), std::vector<int>{group_result::kDone});
    // A probe's time-out is 1000 ms, so finishing in less than half of that rules out a wait for
    // an answer.
    EXPECT_LT(rig.clock.NowMs() - start, 500);
    EXPECT_EQ(rig.host.refreshes, refreshes);  // the identity was not reset
    EXPECT_NE(rig.doc->familyCode, family::kNone);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFamily, UnansweredCodes,
    ::testing::Values(UnansweredCase{"vorrin", family::kVorrin, vorrin::kDataLine, true},
                      UnansweredCase{"ostrel-mkiv", family::kOstrelMkIV, code::kEmpty, false},
                      UnansweredCase{"ostrel-mkv", family::kOstrelMkIV, code::kEmpty, false},
                      UnansweredCase{"zemba", family::kZemba, zemba::kSetPortSpeed, true},
                      UnansweredCase{"zemba", family::kZemba, zemba::kSetTuning, true},
                      UnansweredCase{"zemba", family::kZemba, zemba::kRestart, false},
                      UnansweredCase{"zemba", family::kZemba, zemba::kSendPosition, true},
                      UnansweredCase{"zemba", family::kZemba, zemba::kFactoryDefaults, false},
                      UnansweredCase{"zemba", family::kZemba, code::kEmpty, false}));

}  // namespace
}  // namespace vadoreru::testing
