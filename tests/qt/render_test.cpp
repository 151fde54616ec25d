/*
 * Checks that dialog templates and the main window show and behave in Qt as the model and the
 * frame behind them say. The template tests build a DialogModel, hand it with a host widget to
 * TemplateWidgets, then change one side and read the other. The main window tests start a
 * testing::QtShell, compare its Qt window with the frame's state, and emit menu and combo box
 * signals by hand in place of a user. A window or widget must be shown before its visibility is
 * compared, and Start() must have succeeded before the shell's window is used.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "commands/vrn_cmd.h"
#include "platform/core/doc_template.h"
#include "platform/core/document.h"
#include "platform/qt/template_widgets.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "tests/qt/qt_environment.h"
#include "tests/qt/qt_shell.h"

namespace vadoreru {
namespace {

TEST(RenderTemplates, EveryTemplateShowsEachOfItsControls) {
    for (const DialogTemplate& t : AllDialogTemplates()) {
        SCOPED_TRACE(t.id);
        DialogModel model(t);
        QDialog host;
        host.setWindowTitle(QString::fromStdString(t.title));
        TemplateWidgets widgets(model, host);
        // A child's isVisible() is false until its window is shown, so the comparison with the
        // model further down needs this first.
        host.show();
        const QImage image = testing::SaveScreenshot(host, "template_" + std::to_string(t.id));
        // The bounds are loose and only catch a host that has collapsed, whatever the template's
        // size.
        EXPECT_GT(image.width(), 60);
        EXPECT_GT(image.height(), 15);
        for (int id : model.ControlIds()) {
            if (id == kIdStatic) continue;
            QWidget* widget = widgets.Widget(id);
            // A failure here leaves the whole test, not just this template, because the lines
            // below dereference the widget.
            ASSERT_NE(widget, nullptr) << id;
            EXPECT_EQ(widget->isVisible(), model.IsVisible(id)) << id;
            EXPECT_EQ(widget->isEnabled(), model.IsEnabled(id)) << id;
            // Laid out inside the window, with room of its own.
            if (widget->isVisible()) {
                // Only the centre point is tested, so a control that sticks out a little at an
                // edge still passes.
                EXPECT_TRUE(host.rect().contains(widget->geometry().center())) << id;
            }
        }
    }
}

// A template with one control of each kind the widgets must mirror both ways.
DialogTemplate MirrorTemplate() {
    DialogTemplate t;
    t.id = 9001;
    t.title = "Mirror";
    // GroupStart() on 14 opens a radio group that 15 belongs to, so the group is addressed by id
    // 14 and button 15 is index 1 in it. OK starts disabled because the end of the test enables
    // it.
    t.body = Column({
        Row({Label("Limited:"), Edit(11).Limit(3), Label("Read only:"), Edit(12).ReadOnly()}),
        Row({CheckBox(13, "&Check"), Radio(14, "One").GroupStart(), Radio(15, "Two")}),
        Row({ComboList(16).Items({"a", "b", "c"}), ListBox(17).FixedPitch().HorizontalScroll()}),
        Buttons({OkButton().Disabled(), CancelButton()}),
    });
    return t;
}

TEST(TemplateWidgetsMirror, LogicChangesShowAtOnceAndUserActionsReachTheModel) {
    const DialogTemplate t = MirrorTemplate();
    DialogModel model(t);
    QDialog host;
    TemplateWidgets widgets(model, host);
    host.show();
    auto* limited = qobject_cast<QLineEdit*>(widgets.Widget(11));
    auto* readOnly = qobject_cast<QLineEdit*>(widgets.Widget(12));
    ASSERT_TRUE(limited && readOnly);

    // The program may set any length; the user may type only up to the limit.
    model.SetText(11, "123456");
    // No events are processed between the model call and this check, so the widget has to follow
    // within the call itself.
    EXPECT_EQ(limited->text(), "123456");
    // Six characters already exceed the limit of 3, so the field is emptied before typing. Of the
    // five keys that follow, 9, 8 and 7 fit and 6 and 5 are refused, on both sides.
    model.SetText(11, "");
    QTest::keyClicks(limited, "98765");
    EXPECT_EQ(model.GetText(11), "987");
    EXPECT_EQ(limited->text(), "987");

    model.SetText(12, "fixed");
    // Read-only binds the user, not the model: the text set above shows, and the key press changes
    // neither side.
    QTest::keyClicks(readOnly, "x");
    EXPECT_EQ(model.GetText(12), "fixed");
    EXPECT_EQ(readOnly->text(), "fixed");

    qobject_cast<QCheckBox*>(widgets.Widget(13))->click();
    EXPECT_TRUE(model.GetCheck(13));
    qobject_cast<QRadioButton*>(widgets.Widget(15))->click();
    EXPECT_EQ(model.GetRadioIndex(14), 1);
    // The way back: index 0 is button 14. Both buttons are checked below because selecting one
    // must also clear the other.
    model.SetRadioIndex(14, 0);
    EXPECT_TRUE(qobject_cast<QRadioButton*>(widgets.Widget(14))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(widgets.Widget(15))->isChecked());

    auto* combo = qobject_cast<QComboBox*>(widgets.Widget(16));
    EXPECT_EQ(combo->count(), 3);
    model.SetCurSel(16, 2);
    EXPECT_EQ(combo->currentIndex(), 2);

    auto* list = qobject_cast<QListWidget*>(widgets.Widget(17));
    model.AddString(17, "first line");
    model.AddString(17, "second");
    model.SetHorizontalExtent(17, 80);
    EXPECT_EQ(list->count(), 2);
    // The fixed-pitch font is really there (a missing one falls back to a proportional face), and
    // the entries fit the rows the extent gives them instead of being cut.
    const QFontInfo resolved(list->font());
    // QFontInfo describes the font Qt really matched, not the one asked for, so a fallback shows
    // here, and the printed family tells which face came instead.
    EXPECT_TRUE(resolved.fixedPitch()) << resolved.family().toStdString();
    const QFontMetrics metrics(list->font());
    // Eight narrow and eight wide letters are equally long only if the pitch is fixed, which
    // proves it by measurement as well.
    EXPECT_EQ(metrics.horizontalAdvance("iiiiiiii"), metrics.horizontalAdvance("MMMMMMMM"));
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        // An item's sizeHint() is -1 by -1 until one is set, so these two checks also fail if a
        // row was never given a size.
        EXPECT_GE(item->sizeHint().width(), metrics.horizontalAdvance(item->text())) << row;
        EXPECT_GE(item->sizeHint().height(), metrics.height()) << row;
    }
    list->setCurrentRow(1);
    EXPECT_EQ(model.GetCurSel(17), 1);

    // A disabled default button: the logic enables it and it shows at once.
    EXPECT_FALSE(widgets.Widget(kIdOk)->isEnabled());
    // OK keeps its role as the default button even while it is disabled.
    EXPECT_EQ(widgets.DefaultButton(), widgets.Widget(kIdOk));
    model.Enable(kIdOk, true);
    EXPECT_TRUE(widgets.Widget(kIdOk)->isEnabled());
    model.Show(kIdCancel, false);
    EXPECT_FALSE(widgets.Widget(kIdCancel)->isVisible());
    testing::SaveScreenshot(host, "mirror");
}

TEST(MainWindow, ShowsMenuTwoTheReceiverTypeBarAndReady) {
    testing::QtShell shell;
    ASSERT_TRUE(shell.Start());
    // The ASSERT above leaves the test if the start fails, so the window is dereferenced only
    // after a successful start.
    QtMainWindow& window = *shell.Window();
    EXPECT_EQ(window.windowTitle(), "Quelm Receiver User's Toolkit");

    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    // The action texts keep the & that marks the access key, so it belongs in the expected titles;
    // "Tools" has none.
    EXPECT_EQ(titles, (QStringList{"&File", "Op&tions", "Tools", "&View", "&Help"}));

    // Control widgets carry the object name "control" followed by their id, which lets the test
    // find one without reaching the object that made it.
    auto* familyBox = window.findChild<QComboBox*>(QString("control%1").arg(ctl::kFamilyBox));
    ASSERT_NE(familyBox, nullptr);
    EXPECT_EQ(familyBox->count(), 6);
    EXPECT_EQ(familyBox->currentText(), "Automatic");
    EXPECT_TRUE(familyBox->isEditable());
    EXPECT_EQ(window.MessageText(), "Ready");
    for (int pane = 0; pane < 3; ++pane)
        EXPECT_TRUE(window.LockPane(pane).isVisible());

    // Opening a popup asks the update handlers; a highlighted item shows its prompt.
    QMenu* options = window.Popup("Op&tions");
    ASSERT_NE(options, nullptr);
    // Emitting the signal runs the handlers that a real opening would, without putting a popup on
    // screen. Each aboutToShow() needs its aboutToHide(), or the menus go on counting the popup as
    // open.
    emit options->aboutToShow();
    EXPECT_TRUE(shell.app.MainFrame()->Menus().PopupOpen());
    for (QAction* action : options->actions())
        EXPECT_TRUE(action->isEnabled());
    emit options->hovered(options->actions().front());
    EXPECT_EQ(window.MessageText(),
              "Changes the rate at which the Receiver Status screen is updated.");
    emit options->aboutToHide();
    EXPECT_EQ(window.MessageText(), "Ready");
    QMenu* file = window.Popup("&File");
    emit file->aboutToShow();
    for (QAction* action : file->actions()) {
        if (action->text().startsWith("&New")) {
            EXPECT_TRUE(action->isEnabled());
        }
        if (action->text() == "E&xit") {
            EXPECT_TRUE(action->isEnabled());
        }
    }
    emit file->aboutToHide();

    // Choosing on screen reaches the logic.
    familyBox->activated(2);
    // Emitting activated(2) is what a user's choice of the third entry does; row 2 has to arrive
    // at the frame as this family.
    EXPECT_EQ(shell.app.MainFrame()->GetChosenFamily(), family::kZemba);

    shell.app.MainFrame()->SetStatusText("Testing for Zemba Receiver ...");
    EXPECT_EQ(window.MessageText(), "Testing for Zemba Receiver ...");
    // Puts the resting text back before the picture is taken.
    shell.app.MainFrame()->SetStatusText("Ready");
    testing::SaveScreenshot(window, "main_window");
}

TEST(MainWindow, CloseBoxKeepsTheUpdateRateAndEndsTheProgram) {
    testing::QtShell shell;
    ASSERT_TRUE(shell.Start());
    // The test environment turns off Qt's own quit on the last closed window, so the quit request
    // checked below has to come from the program's handling of the close.
    shell.Window()->close();
    EXPECT_TRUE(shell.app.MainFrame()->Closed());
    EXPECT_TRUE(shell.loop.QuitRequested());
    // The fallback is 0 and the test stores no rate itself, so reading 2000 proves that the
    // program wrote it.
    EXPECT_EQ(shell.settings.GetInt("Main", "UpdateRate", 0), 2000);
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

TEST(MainWindow, PanelsShowAsChildWindowsAtTheirCorners) {
    testing::QtShell shell;
    ASSERT_TRUE(shell.Start());
    DocTemplate::Factories factories;
    factories.document = [] { return std::make_unique<Document>(); };
    DocTemplate gpsData(6, "", factories);
    DocTemplate diagnostic(7, "", factories);
    CMainFrame& frame = *shell.app.MainFrame();
    // Set before the panels are made, because the rectangles expected below are worked out from
    // 300 by 120.
    frame.ChildFrames().SetDefaultFrameSize(300, 120);
    frame.SetPanelTemplates(&gpsData, &diagnostic);
    Document receiver;

    // Asking for a view opens its panel. The order counts: GPS Data comes first, so front() is its
    // frame and back() is the diagnostic one.
    ASSERT_NE(frame.GetGpsDataView(receiver), nullptr);
    ASSERT_NE(frame.GetDiagnosticView(receiver), nullptr);
    ChildFrame* gpsFrame = frame.ChildFrames().Frames().front();
    QMdiSubWindow* gpsWindow = shell.screen.ChildWindows()->SubWindowOf(*gpsFrame);
    ASSERT_NE(gpsWindow, nullptr);
    EXPECT_EQ(gpsWindow->windowTitle(), "GPS Data");
    // At the bottom left of the child area, the diagnostic panel at its top right.
    const QRect area = shell.Window()->ChildArea().rect();
    EXPECT_EQ(gpsWindow->geometry(), QRect(0, area.height() - 120, 300, 120));
    QMdiSubWindow* diagnosticWindow =
        shell.screen.ChildWindows()->SubWindowOf(*frame.ChildFrames().Frames().back());
    // The right edge stays 3 pixels clear of the area's: in an area 790 wide, x is 790 - 3 - 300 =
    // 487.
    EXPECT_EQ(diagnosticWindow->geometry(), QRect(area.width() - 3 - 300, 0, 300, 120));
    EXPECT_EQ(shell.Window()->ChildArea().subWindowList().size(), 2);
    testing::SaveScreenshot(*shell.Window(), "main_window_panels");

    frame.HideGpsData();
    EXPECT_FALSE(gpsWindow->isVisible());
    // Hiding leaves the window in the area's list; this call takes it out, and the visible
    // diagnostic panel stays. gpsWindow must not be used from here on.
    frame.DestroyHiddenPanels();
    EXPECT_EQ(shell.Window()->ChildArea().subWindowList().size(), 1);
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

// Titles in bar order, so comparing two lists also catches menus that changed places.
QStringList BarTitles(QtMainWindow& window) {
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}

TEST(MainWindow, AMenuInstalledWhileAPopupIsOpenAppearsWhenItCloses) {
    testing::QtShell shell;
    ASSERT_TRUE(shell.Start());
    QtMainWindow& window = *shell.Window();
    MenuBar& menus = shell.app.MainFrame()->Menus();
    const QStringList menuTwo = BarTitles(window);
    const auto popupsOf = [&window] {
        return window.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    // The bar keeps menus of its own (its overflow menu) besides the popups.
    const qsizetype ownMenus = popupsOf() - menuTwo.size();

    // This popup belongs to the old bar, so the pointer must not be used once the deferred deletes
    // below have run.
    QMenu* options = window.Popup("Op&tions");
    emit options->aboutToShow();
    menus.Install(*FindMenu(menu::kVorrin));
    EXPECT_EQ(BarTitles(window), menuTwo);  // never under the user's pointer
    emit options->aboutToHide();
    testing::ProcessQtEvents();
    EXPECT_EQ(BarTitles(window), (QStringList{"&File", "&Operation", "&Maintenance", "&Setup",
                                              "Op&tions", "&View", "&Window", "&Help"}));
    // Each rebuild replaces the old popups instead of piling them up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Popups given to deleteLater() remain children until their DeferredDelete event is delivered,
    // hence the explicit send before counting. What is left is the bar's own menus and one popup
    // for each of the 8 titles.
    EXPECT_EQ(popupsOf(), ownMenus + 8);
}

}  // namespace
}  // namespace vadoreru

namespace vadoreru {
namespace {

TEST(TemplateWidgetsMirror, TypingIntoTheReceiverTypeBoxReachesTheModelAsTypedText) {
    DialogModel model(*FindDialogTemplate(dlg::kReceiverTypeBar));
    QWidget host;
    TemplateWidgets widgets(model, host);
    host.show();
    model.AddString(ctl::kFamilyBox, "Vorrin Family");
    // Starts from a selected entry, so that the -1 expected below shows that typing dropped the
    // selection.
    model.SetCurSel(ctl::kFamilyBox, 0);
    auto* box = qobject_cast<QComboBox*>(widgets.Widget(ctl::kFamilyBox));
    // With everything selected, the first key replaces the old text instead of adding to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "Vorrin");
    EXPECT_EQ(model.GetCurSel(ctl::kFamilyBox), -1);
    EXPECT_EQ(model.GetText(ctl::kFamilyBox), "Vorrin");
    // The typed word is the beginning of "Vorrin Family", yet the box must not complete it to that
    // entry.
    EXPECT_EQ(box->currentText(), "Vorrin");
    // A doubled & stands for one real ampersand, while a single & only marks the access key and is
    // dropped.
    EXPECT_EQ(TemplateWidgets::LabelText("Date && Time: &Refresh"), "Date & Time: Refresh");
}

}  // namespace
}  // namespace vadoreru
