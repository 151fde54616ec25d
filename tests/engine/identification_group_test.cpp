/*
 * Checks which probes are queued to find out what receiver is connected, and how an answered probe
 * is turned back into a family. The first test runs a table of start families, forced and not,
 * through BuildIdentificationGroup; the second passes hand-made commands to FamilyOfAnsweredProbe.
 * No engine or link is needed.
 */
#include <gtest/gtest.h>

#include "commands/codes.h"
#include "commands/command_table.h"
#include "engine/identification.h"

namespace vadoreru {
namespace {

struct GroupCase {
    int startFamily;
    bool forced;
    std::vector<std::pair<int, int>> probes;  // (family, code)
};

constexpr std::pair<int, int> kEmpty{family::kVorrin, code::kEmpty};
constexpr std::pair<int, int> kEcho{family::kVorrin, vorrin::kEchoMode};
constexpr std::pair<int, int> kMkIV{family::kOstrelMkIV, ostrel::kIdentity};
constexpr std::pair<int, int> kMkV{family::kOstrelMkV, ostrel::kIdentity};
constexpr std::pair<int, int> kRid{family::kZemba, zemba::kIdentity};

// Unforced, the five probes keep one cyclic order and only the starting point moves: Zemba gives
// rid, empty, echo, MkIV, MkV. Forced, only the family's own leading probes remain. Both Ostrel
// models start at the MkIV probe.
TEST(IdentificationGroup, StartsWithTheFamilyProbeAndCyclesToFiveCommands) {
    const GroupCase cases[] = {
        {family::kNone, false, {kEmpty, kEcho, kMkIV, kMkV, kRid}},
        {family::kVorrin, false, {kEmpty, kEcho, kMkIV, kMkV, kRid}},
        {family::kOstrelMkIV, false, {kMkIV, kMkV, kRid, kEmpty, kEcho}},
        {family::kOstrelMkV, false, {kMkIV, kMkV, kRid, kEmpty, kEcho}},
        {family::kZemba, false, {kRid, kEmpty, kEcho, kMkIV, kMkV}},
        {family::kZemba, true, {kRid}},
        {family::kOstrelMkV, true, {kMkIV, kMkV}},
        {family::kVorrin, true, {kEmpty, kEcho}},
    };
    const WindowId view = kNoWindow;
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "start " << c.startFamily << " forced " << c.forced);
        const auto group = BuildIdentificationGroup(c.startFamily, c.forced, view);
        EXPECT_EQ(group->tag, group_tag::kIdentification);
        // Must stop the test on a mismatch, because the loop below indexes probes by the group's
        // count.
        ASSERT_EQ(group->GetCount(), static_cast<int>(c.probes.size()));
        for (int i = 0; i < group->GetCount(); ++i) {
            const CVrnCmd& cmd = group->GetAt(i);
            EXPECT_EQ(std::make_pair(cmd.familyMask, cmd.code),
                      c.probes[static_cast<std::size_t>(i)])
                << i;
            EXPECT_EQ(cmd.hasPayload, cmd.code == vorrin::kEchoMode);
        }
    }
    EXPECT_EQ(BuildIdentificationGroup(0, false, view)->GetAt(1).payload.Text(), "=OFF");
}

TEST(IdentificationGroup, AnsweredProbesNameTheirFamily) {
    CVrnCmd echo(family::kVorrin, vorrin::kEchoMode, true, "=OFF");
    CVrnCmd empty(family::kVorrin, code::kEmpty);
    CVrnCmd ostrel(family::kOstrelMkIV, ostrel::kIdentity);
    CVrnCmd rid(family::kZemba, zemba::kIdentity);
    EXPECT_EQ(FamilyOfAnsweredProbe(echo), family::kVorrin);
    // An answer to the empty command names no family, although its mask says Vorrin.
    EXPECT_EQ(FamilyOfAnsweredProbe(empty), family::kNone);
    EXPECT_EQ(FamilyOfAnsweredProbe(ostrel), family::kOstrelMkIV);
    ostrel.familyMask = family::kOstrelMkV;  // as the dialect sets it for an "MKV" reply
    // Same object and code as before: the changed mask alone changes the answer.
    EXPECT_EQ(FamilyOfAnsweredProbe(ostrel), family::kOstrelMkV);
    EXPECT_EQ(FamilyOfAnsweredProbe(rid), family::kZemba);
    EXPECT_EQ(ProbeFamilyName(16), "");
}

}  // namespace
}  // namespace vadoreru
