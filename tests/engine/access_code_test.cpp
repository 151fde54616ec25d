// The maintenance access code of an older Vorrin (model and options only in maintenance mode):
// where it comes from, what happens when the receiver refuses it, and the question the user is
// asked once when nothing names it.
#include "link/maint_access_code.h"
#include "tests/engine/engine_rig.h"

namespace vadoreru::testing {
namespace {

// Firmware 02.05.03 and its own code, which is not the default.
const sim::SimulationPlan kOldVorrin{"vorrin", "old", {"access-code=4711"}, {}};

struct AccessRig {
    explicit AccessRig(const sim::SimulationPlan& plan = kOldVorrin) : rig(plan) {
        rig.engine->SetStatusParser(&parser);
        rig.engine->SetAccessCodes(&codes);
    }
    // Identifies the receiver and runs until pass 2 has been read.
    void RunPasses() {
        rig.StartAndIdentify();
        rig.RunUntil([&] { return rig.engine->PollPhase() == 3; }, 20000);
    }
    EngineRig rig;
    FamilyStatusParser parser;
    MemorySettingsStore settings;
    MaintAccessCode codes{&settings};
};

TEST(AccessCode, ARefusedCodeLeavesModelAndOptionsEmptyAndSaysSoOnce) {
    AccessRig a;
    a.settings.Write("Maintenance", "Default", "0");  // a code is named: nobody is asked
    a.RunPasses();
    ASSERT_EQ(a.rig.engine->PollPhase(), 3);
    EXPECT_EQ(a.rig.doc->modelText, "");
    EXPECT_EQ(a.rig.doc->optionsText, "");
    EXPECT_EQ(a.rig.host.accessCodeRefusals, 1);
    EXPECT_TRUE(a.rig.host.accessCodeQuestions.empty());
}

TEST(AccessCode, TheCodeComesFromTheOverrideTheReceiversKeyOrTheDefaultKey) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> override;
        const char* ownKey;
        const char* defaultKey;
    } cases[] = {
        {"option or environment", 4711, nullptr, "5"},
        {"the receiver's own key", std::nullopt, "4711", "5"},
        {"the default key", std::nullopt, nullptr, "4711"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessRig a;
        a.codes.SetOverride(c.override);
        if (c.ownKey) a.settings.Write("Maintenance", "40123", c.ownKey);
        if (c.defaultKey) a.settings.Write("Maintenance", "Default", c.defaultKey);
        a.RunPasses();
        EXPECT_EQ(a.rig.doc->modelText, "Vorrin 8");
        EXPECT_FALSE(a.rig.doc->optionsText.empty());
        EXPECT_EQ(a.rig.host.accessCodeRefusals, 0);
        EXPECT_TRUE(a.rig.host.accessCodeQuestions.empty());
    }
}

TEST(AccessCode, AReceiverWhoseCodeNobodyNamedIsAskedForItOnce) {
    AccessRig a;
    a.rig.host.accessCodeAnswer = EngineQuestions::AccessCodeAnswer{4711, true};
    a.RunPasses();
    EXPECT_EQ(a.rig.host.accessCodeQuestions, std::vector<std::int32_t>{40123});
    EXPECT_EQ(a.rig.doc->modelText, "Vorrin 8");
    EXPECT_EQ(a.rig.host.accessCodeRefusals, 0);
    // Kept for this receiver.
    EXPECT_EQ(a.settings.Read("Maintenance", "40123"), "4711");
    // Read again after a refresh: no second question.
    a.rig.engine->Refresh();
    a.rig.RunUntil([&] { return a.rig.engine->PollPhase() == 3; }, 20000);
    EXPECT_EQ(a.rig.host.accessCodeQuestions.size(), 1u);
}

TEST(AccessCode, AnAnswerNotKeptLastsForTheRunOnly) {
    AccessRig a;
    a.rig.host.accessCodeAnswer = EngineQuestions::AccessCodeAnswer{4711, false};
    a.RunPasses();
    EXPECT_EQ(a.rig.doc->modelText, "Vorrin 8");
    EXPECT_EQ(a.settings.Read("Maintenance", "40123"), std::nullopt);
    EXPECT_EQ(a.codes.For(40123), 4711);
}

TEST(AccessCode, NoAnswerSendsTheDefaultCodeAndSaysItWasRefused) {
    AccessRig a;
    a.RunPasses();
    EXPECT_EQ(a.rig.host.accessCodeQuestions.size(), 1u);
    EXPECT_EQ(a.rig.doc->modelText, "");
    EXPECT_EQ(a.rig.host.accessCodeRefusals, 1);
}

TEST(AccessCode, NewerFirmwareNeedsNoCode) {
    AccessRig a({"vorrin", "", {"access-code=4711"}, {}});
    a.RunPasses();
    EXPECT_TRUE(a.rig.host.accessCodeQuestions.empty());
    EXPECT_EQ(a.rig.host.accessCodeRefusals, 0);
    EXPECT_FALSE(a.rig.doc->modelText.empty());
}

TEST(AccessCode, CodesAreReadAsSignedOrUnsigned32BitNumbers) {
    EXPECT_EQ(ParseAccessCode("4711"), 4711);
    EXPECT_EQ(ParseAccessCode("-1"), -1);
    EXPECT_EQ(ParseAccessCode("4294967295"), -1);  // the same code written unsigned
    EXPECT_EQ(ParseAccessCode("2147483648"), -2147483647 - 1);
    EXPECT_EQ(ParseAccessCode("4294967296"), std::nullopt);
    EXPECT_EQ(ParseAccessCode(""), std::nullopt);
    EXPECT_EQ(ParseAccessCode("12a"), std::nullopt);
    EXPECT_EQ(ParseAccessCode(" 1"), std::nullopt);
    EXPECT_EQ(ParseAccessCode("-"), std::nullopt);
}

}  // namespace
}  // namespace vadoreru::testing
