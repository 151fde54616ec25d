/*
 * Checks how the main frame makes, places, hides and destroys the panel views of a document. The
 * fixture starts the application in its constructor and gives the frame two document templates;
 * each test then asks the frame for panels and inspects the child frames that result. Hiding and
 * destroying are separate steps: a hidden frame stays in the child list until a later pass removes
 * it.
 */
#include <gtest/gtest.h>

#include "platform/core/doc_template.h"
#include "platform/core/document.h"
#include "resources/command_ids.h"
#include "resources/menus.h"
#include "tests/app/shell_fixture.h"

namespace vadoreru {
namespace {

// Panels on a receiver document, with the main window's client area 800 × 600 and panel frames
// of 300 × 120.
class PanelsTest : public ::testing::Test, public testing::ShellFixture {
  protected:
    PanelsTest() : gpsData_(6, "", Factories()), diagnostic_(7, "", Factories()) {
        app_ = std::make_unique<CVrnTKApp>(loop_, settings_, VersionTexts{});
        FrameHooks hooks;
        hooks.clientSize = [] { return std::pair{800, 600}; };
        EXPECT_TRUE(app_->InitInstance(hooks));
        Frame().ChildFrames().SetDefaultFrameSize(300, 120);
        Frame().SetPanelTemplates(&gpsData_, &diagnostic_);
        // Counts the activator's calls, so a test can tell a newly made panel from one that is
        // handed out again.
        Frame().SetStatusWindowActivator([this](Document&) { ++activations_; });
    }

    static DocTemplate::Factories Factories() {
        DocTemplate::Factories f;
        f.document = [] { return std::make_unique<Document>(); };
        return f;
    }

    // Goes by the active view and ignores visibility, so a hidden frame that is still listed is
    // found too; nullptr when no listed frame shows the view.
    ChildFrame* FrameOf(const View* view) {
        for (ChildFrame* frame : Frame().ChildFrames().Frames()) {
            if (frame->ActiveView() == view) return frame;
        }
        return nullptr;
    }

    DocTemplate gpsData_;
    DocTemplate diagnostic_;
    Document receiver_;
    int activations_ = 0;
};

TEST_F(PanelsTest, EachPanelIsMadeOnceTitledAndPlacedAtItsCorner) {
    struct Case {
        View* (CMainFrame::*get)(Document&);
        const char* title;
        FrameRect place;
    };
    // With a client area of 800 × 600 the tops are 600 - 53 - 120 = 427 and 600 - 53 - 240 = 307,
    // so the second panel sits directly on the first. The third is at the top, with its left edge
    // at 800 - 3 - 300 = 497.
    const Case cases[] = {
        {&CMainFrame::GetGpsDataView, "GPS Data", {0, 600 - 53 - 120, 300, 120}},
        {&CMainFrame::GetDebugMessagesView, "Debug Messages", {0, 600 - 53 - 240, 300, 120}},
        {&CMainFrame::GetDiagnosticView, "Diagnostic Data", {800 - 3 - 300, 0, 300, 120}},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        View* view = (Frame().*c.get)(receiver_);
        ASSERT_NE(view, nullptr);
        ++made;
        EXPECT_EQ(activations_, made);
        ChildFrame* frame = FrameOf(view);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->Title(), c.title);
        EXPECT_EQ(frame->Rect(), c.place);
        EXPECT_TRUE(frame->IsVisible());
        // Asked again: the same view, nothing new made.
        EXPECT_EQ((Frame().*c.get)(receiver_), view);
        EXPECT_EQ(activations_, made);
    }
    EXPECT_EQ(Frame().ChildFrames().Frames().size(), 3u);
}

TEST_F(PanelsTest, HiddenPanelsDisappearAtOnceAndAreDestroyedLater) {
    View* gps = Frame().GetGpsDataView(receiver_);
    View* debug = Frame().GetDebugMessagesView(receiver_);
    ChildFrame* gpsFrame = FrameOf(gps);
    EXPECT_EQ(Frame().HideGpsData(), nullptr);
    EXPECT_EQ(Frame().HideDebugMessages(), nullptr);
    EXPECT_EQ(Frame().HideDiagnostic(), nullptr);  // none made: nothing happens
    EXPECT_FALSE(gpsFrame->IsVisible());
    EXPECT_EQ(Frame().ChildFrames().Frames().size(), 2u);  // kept until the pump's pass

    // A new panel of the same kind while the old one waits.
    View* newer = Frame().GetGpsDataView(receiver_);
    // The old frame is still listed here, so its address cannot have been reused and the
    // comparison really tells two frames apart.
    EXPECT_NE(FrameOf(newer), gpsFrame);
    EXPECT_NE(debug, nullptr);

    Frame().DestroyHiddenPanels();
    const std::vector<ChildFrame*> left = Frame().ChildFrames().Frames();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()->ActiveView(), newer);
    driver_.RunReady();  // the deletion itself happens when no loop is nested
}

TEST_F(PanelsTest, MissingTemplateGivesNoPanel) {
    Frame().SetPanelTemplates(nullptr, nullptr);
    EXPECT_EQ(Frame().GetGpsDataView(receiver_), nullptr);
    EXPECT_EQ(Frame().GetDiagnosticView(receiver_), nullptr);
    EXPECT_TRUE(Frame().ChildFrames().Frames().empty());
}

TEST_F(PanelsTest, WithoutAnActiveChildWindowTheBarShowsMenuTwo) {
    // Another menu is installed first, so that finding kNoReceiver at the end proves a change and
    // not just the starting state.
    Frame().Menus().Install(*FindMenu(menu::kVorrin));
    View* gps = Frame().GetGpsDataView(receiver_);
    ASSERT_NE(gps, nullptr);
    Frame().HideGpsData();
    Frame().DestroyHiddenPanels();
    EXPECT_EQ(Frame().Menus().Installed().id, menu::kNoReceiver);
}

}  // namespace
}  // namespace vadoreru
