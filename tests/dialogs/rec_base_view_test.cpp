// The receiver views' common side: the three version comparisons the dialogs and status passes
// use, and what a macro view answers without a receiver.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "tests/dialogs/answering_view.h"
#include "tests/support/null_serial_port.h"

namespace vadoreru {
namespace {

int Sign(int n) {
    return (n > 0) - (n < 0);
}

TEST(RecBaseView, VersionsCompareAsTextOnTheirParts) {
    struct Case {
        const char* firmware;
        const char* software;
        const char* with;
        int firmwareSign;  // CompareFirmwareVersion: the text up to the first blank
        int buildSign;     // CompareBuildTag: after the first "(" up to the first "b" or ")"
    };
    const Case cases[] = {
        {"02.05.09", "", "02.05.09", 0, -1},
        {"02.05.10", "", "02.05.09", 1, -1},
        {"02.05.08", "", "02.05.09", -1, -1},
        {"1.01 Flash: 2b", "", "1.01", 0, -1},      // only the part before the blank counts
        {"1.03  (MK4 1V3_2V1)", "", "1.03", 0, 1},  // two blanks, then the build tag
        {"1.09beta  (12b3)", "", "12", -1, 0},      // the tag "12" ends at its "b"
        {"1.05  (2V1)", "", "2V1", -1, 0},          // or at the ")"
        {"", "", "", 0, 0},
    };
    VirtualClock clock;
    EventLoop loop(clock);
    testing::NullSerialPort port;
    CVrnRecDoc doc(port);
    testing::AnsweringView view(
        loop, [](CVrnCmdArray&) {}, &doc);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmware);
        doc.firmwareVersion = c.firmware;
        EXPECT_EQ(Sign(view.CompareFirmwareVersion(c.with)), c.firmwareSign);
        EXPECT_EQ(Sign(view.CompareBuildTag(c.with)), c.buildSign);
    }
    doc.softwareVersion = "1.20.04";
    EXPECT_GT(view.CompareSoftwareVersion("1.20.03"), 0);
    EXPECT_EQ(view.CompareSoftwareVersion("1.20.04"), 0);
    EXPECT_LT(view.CompareSoftwareVersion("2.00.00"), 0);
}

}  // namespace
}  // namespace vadoreru
