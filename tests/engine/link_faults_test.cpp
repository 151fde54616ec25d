// Faults of the live link found by a review: each case failed before its fix.
#include "commands/codes.h"
#include "engine/feature_gates.h"
#include "engine/status_parser.h"
#include "resources/command_ids.h"
#include "tests/engine/engine_rig.h"

namespace vadoreru::testing {
namespace {

// Counts the status passes the family parser read, as the view would be told.
class PassCounter final : public StatusParser {
  public:
    std::unique_ptr<CVrnCmdArray> BuildPass(int pass, StatusContext& ctx) override {
        return family.BuildPass(pass, ctx);
    }
    StatusOutcome ReadGroup(const CVrnCmdArray& group, StatusContext& ctx) override {
        StatusOutcome outcome = family.ReadGroup(group, ctx);
        if (group_tag::IsStatusPass(group.tag)) ++passes;
        tags.push_back(group.tag);
        return outcome;
    }
    void Reset() override { family.Reset(); }
    FamilyStatusParser family;
    int passes = 0;
    std::vector<int> tags;
};

TEST(LinkFaults, AnOstrelRefusingAStatusQueryRaisesNoBoxes) {
    // Every signal-status query of the periodic pass is refused.
    EngineRig rig({"ostrel-mkiv", "", {}, {"refuse:DDS:nak"}});
    PassCounter passes;
    rig.engine->SetStatusParser(&passes);
    rig.StartAndIdentify();
    rig.RunUntil([&] { return passes.passes >= 6; }, 30000);
    ASSERT_GE(passes.passes, 6);
    EXPECT_TRUE(rig.host.notices.empty()) << rig.host.notices.front();
    EXPECT_EQ(rig.doc->familyCode, family::kOstrelMkIV);  // the receiver stays identified

    // A refusal of a command the user asked for is still shown.
    rig.engine->SetDialogOpen(true);
    rig.requester.Send(rig.engine->Id(), group_tag::kDialogQuery,
                       Cmds(Cmd(family::kOstrelMkIV, ostrel::kSignalStatus)));
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 5000);
    EXPECT_EQ(rig.requester.Results(), std::vector<int>{group_result::kRefused});
    EXPECT_EQ(rig.host.notices.size(), 1u);
}

TEST(LinkFaults, APortSwapThatIsNeverAnsweredTimesOut) {
    EngineRig rig({"vorrin", "", {}, {"drop:MTSWAP"}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    rig.engine->SetDialogOpen(true);
    auto swap = std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kPortSwap, true, "=ON");
    rig.requester.Send(rig.engine->Id(), group_tag::kDialogSet, Cmds(std::move(swap)));
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 20000);
    EXPECT_EQ(rig.requester.Results(), std::vector<int>{group_result::kTimeout});
    EXPECT_FALSE(rig.engine->Busy());
}

TEST(LinkFaults, AnUnreadableOstrelIdentityGoesBackToIdentification) {
    // The receiver's number is too large for the family's range of serial numbers.
    EngineRig rig({"ostrel-mkiv", "", {"serial=2147483647"}, {}});
    PassCounter passes;
    rig.engine->SetStatusParser(&passes);
    rig.StartAndIdentify();
    rig.RunUntil([&] { return passes.tags.size() >= 2; }, 10000);
    ASSERT_FALSE(passes.tags.empty());
    EXPECT_EQ(passes.tags.front(), group_tag::kIdentification);
    // No status pass ran on the unreadable identity: the next tick identified again.
    EXPECT_EQ(passes.passes, 0);
    EXPECT_EQ(rig.engine->PollPhase(), 0);
}

}  // namespace
}  // namespace vadoreru::testing

namespace vadoreru::testing {
namespace {

// Every clock form a Vorrin may answer with is read through the whole road: the receiver counts
// as present (its clock was read) and the periodic pass is not abandoned.
TEST(LinkFaults, EveryClockFormOfAVorrinIsRead) {
    for (const char* form :
         {"standard", "labelled", "date-first", "dashes", "dots", "iso-date", "two-digit-year"}) {
        SCOPED_TRACE(form);
        EngineRig rig({"vorrin", "", {std::string("clock-form=") + form}, {}});
        PassCounter passes;
        rig.engine->SetStatusParser(&passes);
        rig.StartAndIdentify();
        rig.RunUntil([&] { return passes.passes >= 4; }, 20000);
        EXPECT_NE(rig.doc->receiverClock, -1);
        EXPECT_EQ(rig.engine->PollPhase(), 3);
        // The simulator's clock runs on the virtual clock's wall time: within a minute of it.
        EXPECT_LT(std::abs(rig.doc->receiverClock - rig.clock.UtcSeconds()), 60);
    }
}

// A damaged sentence head in front of the identity answer is used up and the answer behind it
// identifies the receiver at once, instead of after the probe's whole time-out.
TEST(LinkFaults, ADamagedIdentityHeadDoesNotHoldUpIdentification) {
    for (const char* family : {"ostrel-mkiv", "zemba"}) {
        SCOPED_TRACE(family);
        EngineRig rig({family, "", {"damaged-identity-head=on"}, {}});
        rig.host.chosenFamily =
            std::string(family) == "zemba" ? family::kZemba : family::kOstrelMkIV;
        const std::int64_t start = rig.clock.NowMs();
        rig.StartAndIdentify(10000);
        ASSERT_EQ(rig.host.identified.size(), 1u) << rig.Transcript();
        EXPECT_LT(rig.clock.NowMs() - start, EngineRig::kUpdateRateMs);
    }
}

// In "Automatic" the family last identified on the port is probed first, so a receiver that was
// there before answers the first probe instead of after one update period per other probe.
TEST(LinkFaults, TheFamilyLastFoundOnThePortIsProbedFirst) {
    const std::pair<const char*, int> cases[] = {
        {"zemba", family::kZemba}, {"ostrel-mkv", family::kOstrelMkV}, {"vorrin", family::kVorrin}};
    for (const auto& [simulated, family] : cases) {
        SCOPED_TRACE(simulated);
        EngineRig rig({simulated, "", {}, {}});
        rig.host.lastFamily = family;
        const std::int64_t start = rig.clock.NowMs();
        rig.StartAndIdentify(10000);
        ASSERT_FALSE(rig.host.identified.empty()) << rig.Transcript();
        EXPECT_EQ(rig.host.identified.back(), family);
        EXPECT_LT(rig.clock.NowMs() - start, EngineRig::kUpdateRateMs) << rig.Transcript();
    }
}

// Bytes that arrive while the engine holds between two commands wait for the command after the
// hold: the boot loader may answer before that command is sent.
TEST(LinkFaults, BytesArrivingDuringAHoldAreKeptForTheNextCommand) {
    EngineRig rig({"zemba", "", {}, {}});
    rig.StartAndIdentify();
    rig.RunUntil([&] { return !rig.engine->Busy(); }, 5000);
    rig.engine->SetDialogOpen(true);
    const int writes = rig.tap->writes;
    // The block header (a hold of 50 ms after it), then the wait for the boot loader's "U".
    rig.requester.Send(
        rig.engine->Id(), group_tag::kDialogSet,
        Cmds(Cmd(family::kZemba, zemba::kBootReset), Cmd(family::kZemba, zemba::kBootStart)));
    for (int ms = 0; ms < 1000 && rig.tap->writes == writes; ++ms)
        rig.driver.RunFor(1);
    ASSERT_TRUE(rig.engine->Holding());
    rig.tap->Pour("U");
    rig.RunUntil([&] { return rig.requester.replies.size() == 1; }, 10000);
    EXPECT_EQ(rig.requester.Results(), std::vector<int>{group_result::kDone});
    EXPECT_EQ(rig.requester.replies[0].group->GetAt(1).reply.Text(), "U");
}

// A receiver that streams sentences between its answers is identified in "Automatic": a probe
// of another family that it refuses or floods moves on to the next probe instead of ending the
// pass.
TEST(LinkFaults, AChattyReceiverIsIdentifiedInAutomatic) {
    for (const char* family : {"ostrel-mkiv", "zemba"}) {
        SCOPED_TRACE(family);
        EngineRig rig({family, "", {"chatter=on", "chatter-every=20"}, {}});
        rig.StartAndIdentify(15000);
        ASSERT_FALSE(rig.host.identified.empty()) << rig.Transcript().substr(0, 3000);
    }
}

// An Ostrel that answers its remote-site list has the remote-site output table: "Remote Sites
// Output > Manual" can be chosen.
TEST(LinkFaults, AnOstrelsRemoteSiteListEnablesItsManualOutput) {
    EngineRig rig({"ostrel-mkiv", "", {}, {}});
    PassCounter passes;
    rig.engine->SetStatusParser(&passes);
    rig.StartAndIdentify();
    rig.RunUntil([&] { return passes.passes >= 3; }, 20000);
    ASSERT_GT(rig.doc->remoteSiteCount, 0);
    EXPECT_NE(rig.doc->capabilityBits & 0x04, 0);
    EXPECT_TRUE(QueryFeatureGate(cmd::kRemoteSitesOutput, *rig.doc).enabled);
}

// A Zemba that sends positions unasked, besides the one it sends per request, does not make the
// status view ask for positions faster and faster: at most about two requests per update period.
TEST(LinkFaults, UnaskedPositionsDoNotMultiplyThePositionRequests) {
    EngineRig rig({"zemba", "", {"chatter=timed", "chatter-every=50"}, {}});
    PassCounter passes;
    rig.engine->SetStatusParser(&passes);
    rig.StartAndIdentify();
    ASSERT_FALSE(rig.host.identified.empty());
    rig.tap->transcript.clear();
    rig.driver.RunFor(10 * EngineRig::kUpdateRateMs);
    int requests = 0;
    const std::string& t = rig.tap->transcript;
    for (std::size_t at = t.find("GGA,B,ONCE"); at != std::string::npos;
         at = t.find("GGA,B,ONCE", at + 1))
        ++requests;
    EXPECT_GT(requests, 0);
    EXPECT_LE(requests, 2 * 10 + 1);
}

}  // namespace
}  // namespace vadoreru::testing
