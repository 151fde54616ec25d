// The panel views on a document: the pending-line protocol with two list panels, what a list
// panel shows (time column, fix, pause, clear, save) and the diagnostic form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "dialogs/panels/diagnostic_view.h"
#include "dialogs/panels/gps_data_view.h"
#include "platform/core/document.h"
#include "platform/core/event_loop.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/control_ids.h"

namespace vadoreru {
namespace {

constexpr const char* kGga =
    "$GPGGA,130759.00,5128.6740,N,00000.0900,W,2,09,0.9,45.2,M,47.0,M,3.0,0101*4A";

// Two panels of the same class but of different kinds share one document, with no receiver or
// window involved. The members' order matters: the loop takes the clock, and the panels take the
// loop and the document, so each must be declared after what it refers to.
class PanelViews : public ::testing::Test {
  protected:
    PanelViews() {
        gps.SetKind(CKvGpsData::Kind::kGpsData);
        debug.SetKind(CKvGpsData::Kind::kDebugMessages);
    }
    // What the receiver view does with a line for one panel.
    void Feed(CKvGpsData& panel, const std::string& line) {
        // The line has to be stored before the update goes out, because the hint carries no text;
        // a panel that has nothing pending ignores it.
        panel.SetPendingLine(line);
        document.UpdateAllViews(nullptr, kPendingLineHint);
    }
    // Reads the rows back from the form, so tests compare what the user would see, time column
    // included.
    std::vector<std::string> Lines(CKvGpsData& panel) {
        std::vector<std::string> lines;
        DialogModel& f = *panel.Form();
        for (int i = 0; i < f.GetCount(ctl::kGpsDataList); ++i)
            lines.push_back(f.GetItemText(ctl::kGpsDataList, i));
        return lines;
    }

    // A virtual clock stands still unless driven, which lets the tests expect the exact stamp
    // 13:07:59.
    VirtualClock clock{1797426479};  // 2026-12-16 13:07:59 UTC
    EventLoop loop{clock};
    Document document;
    CKvGpsData gps{loop, document};
    CKvGpsData debug{loop, document};
};

TEST_F(PanelViews, EachListTakesOnlyItsOwnPendingLine) {
    Feed(gps, kGga);
    Feed(debug, "Tuned to 1545.0650 MHz");
    Feed(gps, kGga);
    EXPECT_EQ(Lines(gps).size(), 2u);
    EXPECT_EQ(Lines(debug), (std::vector<std::string>{"13:07:59  Tuned to 1545.0650 MHz"}));
    // Taking a line empties the slot. If it stayed filled, the hint meant for the debug panel
    // would have added the first GGA line again, giving three rows instead of two.
    EXPECT_TRUE(gps.PendingLine().empty());
    // A hint with nothing pending changes nothing.
    document.UpdateAllViews(nullptr, kPendingLineHint);
    EXPECT_EQ(Lines(gps).size(), 2u);
}

// One running scenario: each step builds on the rows and button states left by the one before.
TEST_F(PanelViews, TheTimeColumnTheFixPauseAndClear) {
    DialogModel& f = *gps.Form();
    EXPECT_TRUE(f.IsVisible(ctl::kGpsFixText));
    EXPECT_FALSE(debug.Form()->IsVisible(ctl::kGpsFixText));
    Feed(gps, kGga);
    EXPECT_EQ(Lines(gps), (std::vector<std::string>{std::string("13:07:59  ") + kGga}));
    // rfind with position 0 can match only at the start, so this is a prefix test. The literal is
    // split after \xB0 because a hex escape would otherwise swallow the digits that follow.
    EXPECT_EQ(f.GetText(ctl::kGpsFixText)
                  .rfind("51\xC2\xB0"
                         "28.674'N",
                         0),
              0u)
        << f.GetText(ctl::kGpsFixText);

    ASSERT_TRUE(f.UserClick(ctl::kPanelShowTime));  // the time column off: the lines again
    EXPECT_EQ(Lines(gps), (std::vector<std::string>{kGga}));

    ASSERT_TRUE(f.UserClick(ctl::kPanelPause));
    // A sentence with a time but no position, so the fix text has to change even though the list
    // may not.
    Feed(gps, "$GPGGA,130800.00,,,,,0,00,,,M,,M,,*66");
    EXPECT_EQ(Lines(gps).size(), 1u);                                   // paused: the list stays
    EXPECT_EQ(f.GetText(ctl::kGpsFixText), "No fix  (130800.00 UTC)");  // the fix goes on
    ASSERT_TRUE(f.UserClick(ctl::kPanelPause));
    ASSERT_TRUE(f.UserClick(ctl::kPanelClear));
    EXPECT_TRUE(Lines(gps).empty());
    // The new row shows that the second click on Pause ended the pause.
    Feed(gps, kGga);
    EXPECT_EQ(Lines(gps).size(), 1u);
}

TEST_F(PanelViews, SaveWritesTheLinesAsShown) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vadoreru-panel-" + std::to_string(getpid()) + ".txt");
    Feed(debug, "first");
    Feed(debug, "second");
    ScriptedUser user;
    VirtualTimeDriver driver(loop, clock, &user);
    // The answer is queued before the click that brings up the file chooser.
    user.AnswerFileChooser(file.string());
    bool clicked = false;
    // Posted rather than called directly, so the click runs inside the loop that the driver turns.
    // The driver stops once the click has returned and the scripted user has finished.
    loop.PostIdleTask([&] { clicked = debug.Form()->UserClick(ctl::kPanelSave); });
    driver.RunUntil([&] { return clicked && user.Finished(); });
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "13:07:59  first\n13:07:59  second\n");
    std::filesystem::remove(file);
}

// Copy takes the selected line, or every line as shown when none is selected.
TEST_F(PanelViews, CopyTakesTheSelectedLineOrAll) {
    Feed(debug, "first");
    Feed(debug, "second");
    DialogModel& f = *debug.Form();
    ASSERT_TRUE(f.UserClick(ctl::kPanelCopy));
    EXPECT_EQ(loop.ClipboardText(), "13:07:59  first\n13:07:59  second\n");
    // Rows count from 0, so this selects "second". A single copied line keeps its time column and
    // its line end too.
    ASSERT_TRUE(f.UserSelect(ctl::kGpsDataList, 1));
    ASSERT_TRUE(f.UserClick(ctl::kPanelCopy));
    EXPECT_EQ(loop.ClipboardText(), "13:07:59  second\n");
}

TEST(DiagnosticView, ShowsTheStoredReportOnItsFirstUpdateAndOnTheHint) {
    // This clock's time plays no part in the expected texts: 13:07 comes from the time stored with
    // the report.
    VirtualClock clock;
    EventLoop loop{clock};
    Document document;
    // The flags run opposite to the letters shown: the first flag is F, the last is R. So 11100
    // sets F, L and S and leaves C and R as dashes.
    CKvDiagnostic::StoredReport stored{"12,3,4,7,0.001,0.002,0.010,1.20,1.25,1.31,-120,11100,5",
                                       1797426479};
    // The callback captures by reference and so returns the value of the moment, which lets the
    // test swap the report later. The stored report must outlive the view.
    CKvDiagnostic view(loop, document, [&] { return stored; });
    view.OnInitialUpdate();
    const DialogModel& f = *view.Form();
    EXPECT_EQ(f.GetText(ctl::kDiagnosticQualityText), "12");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticSignalMaxText), "1.31V");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticTuningOffsetText), "-120Hz");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticStatusText), "- - S L F");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticServiceText), "5");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticLastUpdatedText), "13:07");
    // One field and a time an hour later: the fields now missing must be blanked, not keep the old
    // report's values, and 13:07 becomes 14:07.
    stored = {"9", 1797426479 + 3600};
    document.UpdateAllViews(nullptr, kDiagnosticReportHint);
    EXPECT_EQ(f.GetText(ctl::kDiagnosticQualityText), "9");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticSignalMaxText), "");
    EXPECT_EQ(f.GetText(ctl::kDiagnosticLastUpdatedText), "14:07");
}

}  // namespace
}  // namespace vadoreru
