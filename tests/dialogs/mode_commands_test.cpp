// The "Mode" commands: no dialog, one group from the view whose command for the connected family
// goes on the wire ("DM" for a Vorrin, "$PSLIS,LBR,FMT," for a Zemba, which says "BOTH" where a
// Vorrin says "OFF"); the status reading then shows the new mode.
#include <gtest/gtest.h>

#include "resources/command_ids.h"
#include "tests/dialogs/receiver_action_support.h"

namespace vadoreru {
namespace {

using testing::DialogRig;
using testing::Lines;

struct ModeCase {
    int command;
    const char* vorrin;  // the line written to a Vorrin
    const char* zemba;   // the start of the sentence written to a Zemba
};

constexpr ModeCase kModes[] = {
    {cmd::kModeVbs, "DM=VBS\\r", "$PSLIS,LBR,FMT,VBS*"},
    {cmd::kModeVrc, "DM=VRC\\r", "$PSLIS,LBR,FMT,VRC*"},
    {cmd::kModeRtcm, "DM=RTCM\\r", "$PSLIS,LBR,FMT,RTCM*"},
    {cmd::kModeRaw, "DM=RAW\\r", "$PSLIS,LBR,FMT,RAW*"},
    {cmd::kModeProm, "DM=PROM\\r", "$PSLIS,LBR,FMT,PROM*"},
    {cmd::kModeOff, "DM=OFF\\r", "$PSLIS,LBR,FMT,BOTH*"},
    {cmd::kModeHp, "DM=HP\\r", "$PSLIS,LBR,FMT,HP*"},
};

// The mode command is the first line written; the status pass it starts follows.
std::string FirstWritten(DialogRig& rig, std::size_t mark) {
    const Lines sent = testing::Sent(*rig.tap, mark);
    return sent.empty() ? std::string() : sent.front();
}

TEST(ModeCommands, AVorrinGetsDetectorModeAndShowsTheNewMode) {
    // (HP mode needs its message output control bit.)
    DialogRig rig({"vorrin", "", {"moc=0001"}, {}});
    rig.Identify();
    for (const ModeCase& m : kModes) {
        SCOPED_TRACE(m.vorrin);
        const std::size_t mark = rig.tap->transcript.size();
        EXPECT_EQ(rig.Run(m.command), modal_result::kOk);
        rig.RunUntil([&] { return rig.Engine().Busy(); }, 1000);  // the group is on its way
        rig.RunUntil([&] { return !rig.Engine().Busy(); }, 1000);
        rig.driver.RunReady();
        EXPECT_EQ(FirstWritten(rig, mark), m.vorrin);
        // The receiver view reads the mode group itself: the status knows the new mode as soon
        // as the group is back, not at the next periodic pass.
        std::string mode = m.vorrin;
        mode = mode.substr(3, mode.size() - 5);
        EXPECT_EQ(rig.doc->detectorMode, mode);
        testing::ReadAgain(rig);
    }
}

TEST(ModeCommands, AZembaGetsItsOutputFormatWithBothForOff) {
    DialogRig rig({"zemba", "", {}, {}});
    rig.Identify();
    for (const ModeCase& m : kModes) {
        SCOPED_TRACE(m.zemba);
        const std::size_t mark = rig.tap->transcript.size();
        EXPECT_EQ(rig.Run(m.command), modal_result::kOk);
        rig.RunUntil([&] { return rig.Engine().Busy(); }, 1000);  // the group is on its way
        testing::ReadAgain(rig);
        EXPECT_TRUE(FirstWritten(rig, mark).starts_with(m.zemba)) << FirstWritten(rig, mark);
    }
}

}  // namespace
}  // namespace vadoreru
