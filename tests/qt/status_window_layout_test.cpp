// The receiver status window in the fonts users have (the platform's and a large desktop font) and
// in each family's layout: every line at least a line of text high, no two lines on top of each
// other and no text cut, in the window as the program opens it and in the smallest window the
// program or the user can make of it. Screenshots are saved for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "app/receiver_station.h"
#include "app/simulated_port_source.h"
#include "app/vrn_tk_app.h"
#include "link/port_settings.h"
#include "platform/core/clock.h"
#include "platform/core/settings_store.h"
#include "platform/qt/painted_widgets.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_mdi_frames.h"
#include "platform/qt/template_widgets.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "simulator/link/simulated_port.h"
#include "tests/qt/qt_environment.h"

// Readable sizes and places in failure messages.
void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}
void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.width() << "x" << rect.height() << " at " << rect.x() << "," << rect.y();
}

namespace vadoreru {
namespace {

struct LayoutCase {
    const char* family;    // as --simulate takes it; "none" for a receiver that never answers
    const char* title;     // the group box's title once the layout shows
    int fontPoints;        // 0 for the platform's font
    const char* fontName;  // in the screenshots' names
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.family << ", "
         << (c.fontPoints > 0 ? std::to_string(c.fontPoints) + " pt" : "platform font");
}

// The application font for one test, and the old one back after it.
class ApplicationFont {
  public:
    explicit ApplicationFont(int points) : old_(QApplication::font()) {
        QFont font = old_;
        if (points > 0) font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(old_); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

  private:
    QFont old_;
};

// A receiver that answers nothing: the window keeps the layout it shows without a receiver.
ReceiverPortSource SilentReceiver(EventLoop& loop, std::string& error) {
    ReceiverPortSource source;
    std::shared_ptr<std::unique_ptr<SerialPort>> port =
        std::make_shared<std::unique_ptr<SerialPort>>(
            sim::MakeSimulatedPort(loop, {"vorrin", "", {}, {"drop:*"}}, error));
    if (!*port) return source;
    source.makePort = [port] { return std::move(*port); };
    source.fixedLine = FactoryLineSettings("simulated silent");
    return source;
}

// Lets Qt finish what a change set off: a line shown asks its group, the group the form, the form
// its window, and the window grows.
void SettleLayouts() {
    for (int i = 0; i < 4; ++i)
        testing::ProcessQtEvents();
}

std::string Describe(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return "label \"" + label->text().toStdString() + "\"";
    }
    return widget.metaObject()->className();
}

// Checks what the user sees of the status form in window.
void ExpectEveryLineWhole(QMdiSubWindow& window) {
    QWidget& form = *window.widget();
    // The form gets its room inside the window's border, below its title.
    EXPECT_TRUE(window.rect().contains(form.geometry()))
        << "form " << form.geometry().height() << " high in a window " << window.height();
    std::vector<std::pair<QRect, std::string>> lines;  // labels and boxes, in form coordinates
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const std::string what = Describe(*widget);
        const QRect at(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(form.rect().contains(at)) << what << " is cut by the form's edge";
        const QSize needed = widget->minimumSizeHint();
        if (needed.isValid()) {
            EXPECT_GE(widget->width(), needed.width()) << what;
            EXPECT_GE(widget->height(), needed.height()) << what;
        }
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            const QFontMetrics metrics = label->fontMetrics();
            EXPECT_GE(label->height(), metrics.height()) << what << " is lower than its font";
            EXPECT_GE(label->contentsRect().width(), metrics.horizontalAdvance(label->text()))
                << what << " is cut at the side";
            lines.emplace_back(at, what);
        } else if (qobject_cast<SignalBoxWidget*>(widget)) {
            lines.emplace_back(at, what);
        }
    }
    EXPECT_GT(lines.size(), 16u);  // the labels, values and boxes of the lines were all found
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            EXPECT_FALSE(lines[i].first.intersects(lines[j].first))
                << lines[i].second << " overlaps " << lines[j].second;
        }
    }
}

class StatusWindowLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StatusWindowLayout, EveryLineIsAtLeastALineOfTextHighAndNothingIsCut) {
    const LayoutCase& c = GetParam();
    const std::string name = std::string("status_window_") + c.family + c.fontName;
    ApplicationFont font(c.fontPoints);
    SystemClock clock;
    EventLoop loop(clock);
    QtLoopDriver driver(loop, clock);
    MemorySettingsStore settings;
    settings.SetInt("Main", "UpdateRate", 500);
    CVrnTKApp app(loop, settings, VersionTexts{"1.2.3", "A. Author", "Legal text"});
    const bool silent = std::string(c.family) == "none";
    std::string error;
    ReceiverPortSource source =
        silent ? SilentReceiver(loop, error) : SimulatedPortSource(loop, c.family, "", error);
    ASSERT_TRUE(source.makePort) << error;
    QtDesktopScreen screen(loop, CMainFrame::kBottomPanelGap);
    ReceiverStation station(loop, app, settings, std::move(source));
    app.SetReceiverDocumentFactory([&station] { return station.Create(); });
    ASSERT_TRUE(app.InitInstance(screen.Hooks([&app] { return app.MainFrame()->WindowParts(); })));
    // Room for the whole window in the larger font too.
    screen.Window()->resize(1000, 800);

    CVrnRecView* view = station.View();
    ASSERT_NE(view, nullptr);
    const std::int64_t end = clock.NowMs() + (silent ? 1500 : 20000);
    loop.RunUntil([&] {
        const bool read = view->Engine()->PollPhase() == 3 &&
                          !view->Form()->GetText(ctl::kActualFrequencyText).empty();
        return (!silent && read) || clock.NowMs() > end;
    });
    // A whole periodic pass more, so that every value shows.
    const std::int64_t settled = clock.NowMs() + 1200;
    loop.RunUntil([&] { return clock.NowMs() > settled; });
    SettleLayouts();
    ASSERT_EQ(view->Form()->GetText(ctl::kReceiverConfigurationGroup), c.title);

    ChildFrame* frame = app.MainFrame()->ChildFrames().Active();
    ASSERT_NE(frame, nullptr);
    QMdiSubWindow* window = screen.ChildWindows()->SubWindowOf(*frame);
    ASSERT_NE(window, nullptr);
    const auto modelAgrees = [&] {
        const FrameRect& r = frame->Rect();
        EXPECT_EQ(QRect(r.x, r.y, r.width, r.height), window->geometry());
    };
    {
        SCOPED_TRACE("as the program opens it");
        ExpectEveryLineWhole(*window);
        modelAgrees();
        // The size the frame list gives a new window, grown only as far as the lines need.
        EXPECT_EQ(window->size(), QSize(480, 320).expandedTo(window->minimumSizeHint()));
        testing::SaveScreenshot(*screen.Window(), name);
    }
    {
        SCOPED_TRACE("the program asks for a tiny window");
        frame->Resize(40, 30);
        SettleLayouts();
        ExpectEveryLineWhole(*window);
        modelAgrees();
        EXPECT_EQ(window->size(), window->minimumSizeHint());
        testing::SaveScreenshot(*screen.Window(), name + "_smallest");
    }
    {
        SCOPED_TRACE("the window is made smaller on screen");
        window->resize(40, 30);
        SettleLayouts();
        ExpectEveryLineWhole(*window);
    }
}

// A form asks for the room its shown lines need from the start: the lines its template hides do
// not count, whether or not the form has been on screen yet.
TEST(StatusFormRoom, TheSameBeforeAndAfterTheFormIsFirstShown) {
    for (int points : {0, 15}) {
        SCOPED_TRACE(points);
        ApplicationFont font(points);
        DialogModel model(*FindDialogTemplate(dlg::kReceiverStatusForm));
        std::unique_ptr<QWidget> form = MakeFormWidget(model);
        const QSize before = form->minimumSizeHint();
        form->show();
        SettleLayouts();
        EXPECT_EQ(before, form->minimumSizeHint());
        EXPECT_EQ(before, form->minimumSize());
    }
}

// A window the user maximised stays so while its frame changes (a new title, contents that need
// more room after a font change); restored, it is big enough for the contents' new needs.
TEST(StatusFormRoom, AMaximisedWindowStaysSoAndIsRestoredBigEnough) {
    SystemClock clock;
    EventLoop loop(clock);
    ChildFrameList frames(loop);
    // The form goes after the widgets that mirror it.
    DialogModel model(*FindDialogTemplate(dlg::kReceiverStatusForm));
    QMdiArea area;
    area.resize(900, 800);
    QtMdiFrames windows(frames, area, [&model](ChildFrame&) { return MakeFormWidget(model); });
    area.show();
    ChildFrame* frame = frames.Add(std::make_unique<ChildFrame>(loop));
    SettleLayouts();
    QMdiSubWindow* window = windows.SubWindowOf(*frame);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(480, 320));  // the lines fit the frame list's default size

    window->showMaximized();
    frame->SetTitle("Renamed");
    ApplicationFont font(15);
    for (int id : {ctl::kGpsTypeLabel, ctl::kGpsTypeText, ctl::kModelLabel, ctl::kModelText})
        model.Show(id, true);
    model.SetText(ctl::kReceiverClockText, "350 Dec 16 13:59:13 2026 UTC");
    SettleLayouts();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->windowTitle(), "Renamed");
    const QSize needed = window->minimumSizeHint();
    EXPECT_GT(needed.height(), 320);
    EXPECT_EQ(frame->MinimumSize(), (FrameSize{needed.width(), needed.height()}));

    window->showNormal();
    SettleLayouts();
    EXPECT_GE(window->width(), needed.width());
    EXPECT_GE(window->height(), needed.height());
    ExpectEveryLineWhole(*window);
    testing::SaveScreenshot(area, "status_window_restored_large_font");
}

// A window taken out is deleted later, and the frames and their mirror may be gone by then; the
// layout work its contents asked for before must reach neither (the sanitizer build tells a use
// after free; the plain build may crash).
TEST(StatusFormRoom, AWindowTakenOutMayOutliveTheFramesAndTheirMirror) {
    SystemClock clock;
    EventLoop loop(clock);
    DialogModel model(*FindDialogTemplate(dlg::kReceiverStatusForm));
    QMdiArea area;
    area.show();
    auto frames = std::make_unique<ChildFrameList>(loop);
    auto windows = std::make_unique<QtMdiFrames>(
        *frames, area, [&model](ChildFrame&) { return MakeFormWidget(model); });
    ChildFrame* frame = frames->Add(std::make_unique<ChildFrame>(loop));
    SettleLayouts();
    QPointer<QMdiSubWindow> window = windows->SubWindowOf(*frame);
    ASSERT_FALSE(window.isNull());

    model.Show(ctl::kGpsTypeLabel, true);  // the contents ask for layout work, still pending
    frames->Destroy(*frame);
    windows.reset();
    frames.reset();
    SettleLayouts();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    EachFamilyAndFont, StatusWindowLayout,
    ::testing::Values(
        LayoutCase{"none", "Receiver Configuration:", 0, "_platform_font"},
        LayoutCase{"vorrin", "Vorrin Receiver Configuration:", 0, "_platform_font"},
        LayoutCase{"ostrel-mkiv", "Ostrel Receiver Configuration: MkIV", 0, "_platform_font"},
        LayoutCase{"zemba", "Zemba Receiver Configuration:", 0, "_platform_font"},
        LayoutCase{"none", "Receiver Configuration:", 15, "_large_font"},
        LayoutCase{"vorrin", "Vorrin Receiver Configuration:", 15, "_large_font"},
        LayoutCase{"ostrel-mkiv", "Ostrel Receiver Configuration: MkIV", 15, "_large_font"},
        LayoutCase{"zemba", "Zemba Receiver Configuration:", 15, "_large_font"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        std::string name = std::string(info.param.family) +
                           (info.param.fontPoints > 0 ? "LargeFont" : "PlatformFont");
        std::erase(name, '-');
        return name;
    });

}  // namespace
}  // namespace vadoreru
