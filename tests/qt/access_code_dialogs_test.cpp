// The maintenance access-code dialogs on screen: the code is typed into a masked box, and each
// dialog is photographed with the texts its logic fills in, for a person to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "dialogs/access_code_options.h"
#include "dialogs/access_code_question.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_loop_driver.h"
#include "platform/qt/qt_presenter.h"
#include "resources/control_ids.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

class Owner final : public Window {
  public:
    using Window::Window;
};

class AccessCodeDialogsOnScreen : public ::testing::Test {
  protected:
    // act() runs once the top modal's window is on screen.
    void WhenShown(std::function<void(QWidget&)> act) {
        testing::WhenModalShown(loop_, presenter_, std::move(act));
    }
    // Types the code into the dialog's code box, which must show only a mask.
    static void TypeMasked(QWidget& window, const QString& code) {
        auto* edit = window.findChild<QLineEdit*>(QString("control%1").arg(ctl::kAccessCodeEdit));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, code);
        EXPECT_EQ(edit->text(), code);
        EXPECT_FALSE(edit->displayText().contains(code)) << edit->displayText().toStdString();
    }
    static void Press(QWidget& window, int id) {
        auto* button = window.findChild<QAbstractButton*>(QString("control%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    SystemClock clock_;
    EventLoop loop_{clock_};
    QtLoopDriver driver_{loop_, clock_};
    QtPresenter presenter_{loop_, [] { return nullptr; }};
    Owner owner_{loop_};
};

TEST_F(AccessCodeDialogsOnScreen, TheQuestionTakesTheCodeTypedUnderTheMask) {
    WhenShown([](QWidget& window) {
        TypeMasked(window, "4711");
        testing::SaveScreenshot(window, "access_code_question");
        Press(window, kIdOk);
    });
    const auto answer = AskForAccessCode(loop_, owner_.Id(), 40123);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, 4711);
    EXPECT_TRUE(answer->keep);
}

TEST_F(AccessCodeDialogsOnScreen, TheOptionsDialogKeepsTheCodeTypedUnderTheMask) {
    MemorySettingsStore settings;
    MaintAccessCode codes(&settings);
    ASSERT_TRUE(codes.StoreDefault(1));
    AccessCodeOptionsDialog dialog(loop_, owner_.Id(), codes, 40123);
    WhenShown([](QWidget& window) {
        TypeMasked(window, "4711");
        testing::SaveScreenshot(window, "access_code_options");
        Press(window, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), modal_result::kOk);
    EXPECT_EQ(codes.Stored(40123), 4711);
}

}  // namespace
}  // namespace vadoreru
