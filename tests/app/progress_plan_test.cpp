/*
 * Checks the arithmetic that divides a progress bar into a done part and a remainder and chooses
 * its label. The planning function works from the size, range, position and text passed in, so its
 * cases need no window. The last test goes through the control, which stores those values, passes
 * them to the dialog model and plans from them.
 */
#include "platform/qt/progress_plan.h"

#include <gtest/gtest.h>

#include "app/progress_ctrl.h"

namespace vadoreru {
namespace {

TEST(ProgressPlan, SplitsTheInnerWidthByIntegerArithmetic) {
    struct Case {
        int width;
        std::int32_t range, position;
        int split;
        const char* label;
    };
    // The split is 1 + (width - 1) × position / range, with the division rounded down: for width
    // 200 and position 1 of 3 that is 1 + 199 / 3 = 67. In the last row the product is 1000 ×
    // 1000000000, far beyond 32 bits, and the split is 1 + 500 = 501.
    const Case cases[] = {
        {101, 100, 37, 38, "37%"},  // 37 % of an inner width of 100
        {51, 100, 37, 19, "37%"},   // 50 × 37 / 100 = 18.5, rounded down
        {101, 100, 0, 1, "0%"},
        {101, 100, 100, 101, "100%"},
        {200, 3, 1, 67, "33%"},  // 199 / 3 = 66.33
        // Large positions: the product must not overflow 32 bits.
        {1001, 2000000000, 1000000000, 501, "50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const ProgressPlan plan = PlanProgress(c.width, 20, c.range, c.position, "");
        EXPECT_EQ(plan.innerLeft, 1);
        EXPECT_EQ(plan.innerTop, 1);
        EXPECT_EQ(plan.innerRight, c.width);
        EXPECT_EQ(plan.innerBottom, 20);
        EXPECT_EQ(plan.split, c.split);
        EXPECT_EQ(plan.label, c.label);
    }
}

TEST(ProgressPlan, TextReplacesThePercentageUpToNineteenCharacters) {
    struct Case {
        std::string text;
        std::string label;
    };
    // The second text has exactly 19 characters and stays whole; the third loses its last six.
    const Case cases[] = {
        {"Checking File", "Checking File"},
        {"1234567890123456789", "1234567890123456789"},
        {"Downloading area 03 of 11", "Downloading area 03"},  // 25 characters
        {"", "37%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlanProgress(101, 20, 100, 37, c.text).label, c.label);
    }
}

TEST(ProgressPlan, RangeZeroPaintsEverythingAsRemaining) {
    // A range of zero cannot be divided by. The split stays at the left inner edge, 1, so the done
    // part has no width, and there is no percentage to show.
    const ProgressPlan plan = PlanProgress(101, 20, 0, 5, "");
    EXPECT_EQ(plan.split, 1);
    EXPECT_EQ(plan.label, "");
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

TEST(ProgressCtrl, DrivesTheDialogsProgressControl) {
    DialogTemplate t;
    t.id = 9100;
    t.body = Column({ProgressBar(1400), Buttons({CancelButton()})});
    DialogModel controls(t);
    // The control finds its bar by id, so 1400 must match the one in the template above.
    CVrnTKProgressCtrl bar(controls, 1400);
    EXPECT_EQ(bar.Range(), 0);
    EXPECT_EQ(bar.DoneColour(), (CVrnTKProgressCtrl::Colour{0, 255, 0}));
    EXPECT_EQ(bar.FrameColour(), (CVrnTKProgressCtrl::Colour{0, 0, 0}));

    bar.SetRange(100);
    bar.SetPos(37, false);
    EXPECT_EQ(controls.State(1400).progressPos, 0);  // stored, not shown yet
    bar.SetPos(37, true);
    EXPECT_EQ(controls.State(1400).progressPos, 37);
    EXPECT_EQ(controls.State(1400).progressMax, 100);
    EXPECT_EQ(bar.Plan(101, 20).split, 38);
    EXPECT_EQ(bar.Plan(101, 20).label, "37%");

    bar.SetText("Checking File");
    EXPECT_EQ(controls.GetText(1400), "Checking File");
    EXPECT_EQ(bar.Plan(101, 20).label, "Checking File");
    bar.SetText("");
    EXPECT_EQ(bar.Plan(101, 20).label, "37%");

    // The setter returns the colour it replaces, which here also reveals the initial remainder
    // colour.
    EXPECT_EQ(bar.SetRemainderColour({0, 0, 255}), (CVrnTKProgressCtrl::Colour{255, 0, 0}));
    EXPECT_EQ(bar.RemainderColour(), (CVrnTKProgressCtrl::Colour{0, 0, 255}));
}

}  // namespace
}  // namespace vadoreru
