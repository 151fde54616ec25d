// Identification of every receiver family on virtual time against the simulated receivers, with
// the exact bytes on the wire compared against the transcripts in golden/.
#include "commands/command_table.h"
#include "engine/identification.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/golden.h"

namespace vadoreru::testing {
namespace {

struct FamilyCase {
    const char* simFamily;
    const char* preset;
    int family;
    const char* golden;
    const char* testing;  // the last "Testing for …" text before the answer
};

class IdentifyFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(IdentifyFamily, IdentifiesWithTheExactProbeBytes) {
    const FamilyCase& c = GetParam();
    EngineRig rig({c.simFamily, c.preset, {}, {}});
    rig.StartAndIdentify();
    ASSERT_FALSE(rig.host.identified.empty()) << rig.Transcript();
    // A MkV answers both Ostrel probes, and each answer identifies it.
    for (int f : rig.host.identified)
        EXPECT_EQ(f, c.family);
    EXPECT_EQ(rig.doc->familyCode, c.family);
    EXPECT_EQ(rig.engine->IdentifyAttempts(), 0);
    // The status bar named each probe until the answer, then "Ready".
    ASSERT_GE(rig.host.statusTexts.size(), 2u);
    EXPECT_EQ(rig.host.statusTexts.back(), "Ready");
    EXPECT_EQ(rig.host.statusTexts[rig.host.statusTexts.size() - 2],
              std::string("Testing for ") + c.testing + " Receiver ...");
    EXPECT_EQ(rig.engine->ListenerGroup() != nullptr, c.family == family::kZemba);
    // The group finishes: no probe of another family is sent, and pass 1 follows.
    rig.RunUntil([&] { return !rig.engine->Busy() && rig.engine->PollPhase() == 1; }, 5000);
    EXPECT_FALSE(rig.engine->Busy());
    EXPECT_EQ(rig.engine->PollPhase(), 1);
    EXPECT_EQ(rig.engine->ResponseTimeoutMs(), 10000);
    ExpectGolden(std::string("tests/engine/golden/") + c.golden, rig.Transcript());
}

INSTANTIATE_TEST_SUITE_P(
    EveryFamily, IdentifyFamily,
    ::testing::Values(
        FamilyCase{"vorrin", "", family::kVorrin, "identify_vorrin.txt", "Vorrin"},
        FamilyCase{"ostrel-mkiv", "", family::kOstrelMkIV, "identify_ostrel_mkiv.txt", "MkIV"},
        FamilyCase{"ostrel-mkv", "", family::kOstrelMkV, "identify_ostrel_mkv.txt", "MkV"},
        FamilyCase{"zemba", "", family::kZemba, "identify_zemba.txt", "Zemba"},
        FamilyCase{"zemba", "no-echo", family::kZemba, "identify_zemba_no_echo.txt", "Zemba"}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) {
        std::string name = std::string(info.param.golden).substr(9);
        name = name.substr(0, name.size() - 4);
        return name;
    });

}  // namespace
}  // namespace vadoreru::testing
