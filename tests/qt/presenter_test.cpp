/*
 * Checks that modal requests made through the event loop appear as real Qt windows and that what
 * the user does there comes back as the model's result. Each test first registers an action with
 * WhenShown, then makes a modal call that returns only when the modal has ended. The action
 * therefore runs inside that call and has to end the modal itself, or the test would not go on.
 */
#include "platform/qt/qt_presenter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/core/dialog.h"
#include "platform/core/file_chooser.h"
#include "platform/qt/qt_loop_driver.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

// A bare window whose Id() the tests pass as the owner of their modals.
class Owner final : public Window {
  public:
    using Window::Window;
};

// The presenter on the real-time driver; act() runs once the top modal's window is on screen.
class PresenterTest : public ::testing::Test {
  protected:
    void WhenShown(std::function<void(QWidget&)> act) {
        testing::WhenModalShown(loop_, presenter_, std::move(act));
    }

    // Declaration order matters: the loop is built on the clock, and the driver, presenter and
    // owner refer to the loop, so they are built after it and destroyed before it.
    SystemClock clock_;
    EventLoop loop_{clock_};
    QtLoopDriver driver_{loop_, clock_};
    QtPresenter presenter_{loop_, [] { return nullptr; }};
    Owner owner_{loop_};
};

TEST_F(PresenterTest, MessageBoxButtonsGiveTheirResults) {
    struct Case {
        MessageBoxRequest::Buttons buttons;
        QMessageBox::StandardButton press;
        int result;
    };
    const Case cases[] = {
        {MessageBoxRequest::Buttons::kYesNo, QMessageBox::Yes, modal_result::kYes},
        {MessageBoxRequest::Buttons::kYesNo, QMessageBox::No, modal_result::kNo},
        {MessageBoxRequest::Buttons::kOk, QMessageBox::Ok, modal_result::kOk},
        {MessageBoxRequest::Buttons::kYesNoCancel, QMessageBox::Cancel, modal_result::kCancel},
        {MessageBoxRequest::Buttons::kRetryCancel, QMessageBox::Retry, modal_result::kRetry},
    };
    for (const Case& c : cases) {
        MessageBoxRequest request;
        request.text = "Are you sure you want to quit Toolkit?";
        request.title = "Quelm Receiver User's Toolkit";
        request.icon = MessageBoxRequest::Icon::kQuestion;
        request.buttons = c.buttons;
        // Capturing c by reference is sound because the action runs before ShowMessageBox returns,
        // within the same pass of the loop.
        WhenShown([&c](QWidget& window) {
            auto& box = dynamic_cast<QMessageBox&>(window);
            EXPECT_EQ(box.text(), "Are you sure you want to quit Toolkit?");
            EXPECT_EQ(box.icon(), QMessageBox::Question);
            // button() gives null for a button the box lacks, so a new case must press one that
            // its button set offers.
            box.button(c.press)->click();
        });
        EXPECT_EQ(ShowMessageBox(loop_, owner_.Id(), request), c.result);
    }
}

TEST_F(PresenterTest, FileChooserKeepsARefusedNameOpenAndReturnsAnAcceptedOne) {
    QTemporaryDir dir;
    FileChooserRequest request;
    request.save = true;
    request.filter = "Macro Files (*.mac)|*.mac||";
    request.defaultExtension = "mac";
    request.initialFolder = dir.path().toStdString();
    int checks = 0;
    request.nameCheck = [&checks](const std::string& path) {
        ++checks;
        return path.find("bad") == std::string::npos;
    };
    WhenShown([this](QWidget& window) {
        auto& chooser = dynamic_cast<QFileDialog&>(window);
        EXPECT_EQ(chooser.nameFilters(), QStringList{"Macro Files (*.mac)"});
        testing::SaveScreenshot(chooser, "file_chooser");
        auto* name = chooser.findChild<QLineEdit*>("fileNameEdit");
        // An ASSERT would leave only this lambda, with the chooser still open; rejecting it lets
        // ShowFileChooser return.
        if (!name) {
            ADD_FAILURE() << "the chooser has no name field";
            static_cast<QDialog&>(chooser).reject();
            return;
        }
        name->setText("bad");
        // QFileDialog makes accept() protected; through QDialog it is public, and the virtual call
        // still reaches the chooser's own override.
        static_cast<QDialog&>(chooser).accept();  // the OK button
        // Refused by the name check: still open, the same chooser.
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_NE(loop_.TopModal(), nullptr);
        name->setText("good");
        static_cast<QDialog&>(chooser).accept();  // the OK button
    });
    EXPECT_EQ(ShowFileChooser(loop_, owner_.Id(), request), modal_result::kOk);
    // One check for "bad" and one for "good"; the accepted name then gains the default extension
    // and becomes good.mac in the initial folder.
    EXPECT_EQ(checks, 2);
    ASSERT_TRUE(request.chosen);
    EXPECT_EQ(*request.chosen, (dir.path() + "/good.mac").toStdString());
}

TEST_F(PresenterTest, EscapeInADialogGoesToTheModelWhichMayRefuseIt) {
    DialogTemplate t;
    t.id = 9002;
    t.title = "Locked";
    t.body = Column({Label("Waiting for the receiver"), Buttons({OkButton(), CancelButton()})});
    Dialog dialog(loop_, t, owner_.Id());
    WhenShown([&dialog](QWidget& window) {
        // While the buttons are locked the first reject() must leave the window open; after
        // unlocking, the same call ends DoModal with kCancel.
        dialog.LockButtons(true);
        dynamic_cast<QDialog&>(window).reject();  // Escape
        EXPECT_TRUE(window.isVisible());
        dialog.LockButtons(false);
        dynamic_cast<QDialog&>(window).reject();
    });
    EXPECT_EQ(dialog.DoModal(), modal_result::kCancel);
}

}  // namespace
}  // namespace vadoreru
