// The macro window on screen: the form with recorded and typed commands, the command dialog, and
// the pages Print puts on paper, each photographed for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <memory>
#include <string>

#include "app/vrn_tk_app.h"
#include "commands/codes.h"
#include "commands/wire_text.h"
#include "dialogs/macros/mac_view.h"
#include "platform/core/clock.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_desktop_screen.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/text_printing.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

// The program on screen without a receiver, one macro window open.
class MacroDesktop {
  public:
    MacroDesktop() : driver_(loop_, clock_) {
        EXPECT_TRUE(
            app_.InitInstance(screen_.Hooks([this] { return app_.MainFrame()->WindowParts(); })));
        screen_.Window()->resize(900, 560);
        app_.MainFrame()->Menus().Invoke(cmd::kFileNew);
        loop_.RunUntil([] { return true; });
    }
    // Nothing here keeps the loop busy (no receiver polls), so a Qt timer wakes it to look at
    // the clock.
    void RunFor(std::int64_t ms) {
        const std::int64_t end = clock_.NowMs() + ms;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [this] { driver_.Wake(); });
        tick.start(10);
        loop_.RunUntil([&] { return clock_.NowMs() > end; });
    }
    CVrnMacView& View() {
        ChildFrame* active = app_.MainFrame()->ChildFrames().Active();
        return dynamic_cast<CVrnMacView&>(*active->ActiveView());
    }
    // A recorded maintenance group and a few typed commands, the last one selected.
    void FillWithARealisticMacro() {
        app_.MainFrame()->Menus().Invoke(cmd::kClearVbsTables);
        RunFor(50);
        CVrnCmdListBox& box = View().CommandBox();
        box.AppendCommand(
            std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kAutoscan, true, "=ON"));
        box.AppendCommand(
            std::make_unique<CVrnCmd>(family::kVorrin, code::kVbsTablesDownload, true, "site.tbl"));
        View().Form()->UserSetText(ctl::kMacroTitleEdit, "Production line 3");
        View().Form()->UserSelect(ctl::kMacroCommandList, 1);
    }

    SystemClock clock_;
    EventLoop loop_{clock_};
    QtLoopDriver driver_;
    MemorySettingsStore settings_;
    CVrnTKApp app_{loop_, settings_, VersionTexts{"1.2.3", "A. Author", "Legal text"}};
    QtDesktopScreen screen_{loop_, CMainFrame::kBottomPanelGap};
};

TEST(MacroWindowOnScreen, ShowsTheCommandsTheirButtonsAndTheTitle) {
    MacroDesktop desktop;
    desktop.FillWithARealisticMacro();
    desktop.RunFor(300);
    const QImage shot = testing::SaveScreenshot(*desktop.screen_.Window(), "macro-window");
    EXPECT_FALSE(shot.isNull());
}

TEST(MacroWindowOnScreen, TheCommandDialogListsTheCommandsByName) {
    MacroDesktop desktop;
    bool shot = false;
    testing::WhenModalShown(desktop.loop_, desktop.screen_.Presenter(), [&](QWidget& window) {
        testing::SaveScreenshot(window, "macro-command-dialog");
        shot = true;
        if (auto* cancel = window.findChild<QAbstractButton*>(QString("control%1").arg(kIdCancel)))
            cancel->click();
    });
    desktop.app_.MainFrame()->Menus().Invoke(cmd::kMacroAdd);
    EXPECT_TRUE(shot);
}

TEST(MacroWindowOnScreen, PrintedPagesCarryTheHeadingTheLinesAndAFooter) {
    MacroDesktop desktop;
    desktop.FillWithARealisticMacro();
    TextPrintJob job = desktop.View().PrintJob();
    // Long enough for several pages.
    for (int i = 0; i < 150; ++i)
        job.lines.push_back(FormatC("%4d  MTANGLE=%d", i + 7, i % 90));

    // One A4 page at 100 dots per inch, as a picture.
    QImage page(827, 1169, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.setDotsPerMeterX(3937);
    page.setDotsPerMeterY(3937);
    QPainter painter(&page);
    const QRect area = page.rect().adjusted(60, 60, -60, -60);
    const int perPage = TextLinesPerPage(painter, area, job);
    const std::vector<PrintedPage> pages = PaginateText(job, perPage);
    ASSERT_GE(pages.size(), 2u);
    PaintTextPage(painter, area, job, pages.front());
    painter.end();
    const std::string dir = VADORERU_SCREENSHOT_DIR;
    EXPECT_TRUE(page.save(QString::fromStdString(dir + "/macro-printed-page.png")));

    // The same job as a PDF file, as a printer gets it.
    const std::string pdf = dir + "/macro-printed.pdf";
    {
        QPdfWriter writer(QString::fromStdString(pdf));
        writer.setResolution(300);
        PaintTextJob(writer, job);
    }
    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Every page object, the page tree aside.
    EXPECT_GE(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 2);
}

}  // namespace
}  // namespace vadoreru
