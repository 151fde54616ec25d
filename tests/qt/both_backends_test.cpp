// Scenarios run twice: headless (virtual time, scripted user acting on the models) and on the Qt
// backend (real time, a user acting on the real widgets, found by control number).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/app_settings.h"
#include "platform/qt/qt_scripted_user.h"
#include "platform/qt/template_widgets.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "tests/app/shell_fixture.h"
#include "tests/qt/qt_environment.h"
#include "tests/qt/qt_shell.h"

namespace vadoreru {
namespace {

// A user of the real screen: whenever the expected modal is on top and shown, the next step acts
// on its widgets. Each step acts on a modal it has not acted on before.
class QtUser {
  public:
    using DialogAct = std::function<void(TemplateWidgets&)>;

    QtUser(EventLoop& loop, QtPresenter& presenter) : loop_(loop), presenter_(presenter) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    void InDialog(int templateId, DialogAct act) {
        steps_.push_back({ModalEntry::Kind::kDialog, templateId, std::move(act), {}});
    }
    void AnswerMessageBox(int stringId, QMessageBox::StandardButton button) {
        steps_.push_back({ModalEntry::Kind::kMessageBox, stringId, {}, button});
    }
    bool Finished() const { return steps_.empty(); }

  private:
    struct Step {
        ModalEntry::Kind kind;
        int id;
        DialogAct act;
        QMessageBox::StandardButton button;
    };

    void Poll() {
        ModalEntry* top = loop_.TopModal();
        if (!top || steps_.empty() || busy_) return;
        const Step& step = steps_.front();
        if (top->kind != step.kind) return;
        const int id =
            top->kind == ModalEntry::Kind::kDialog ? top->templateId : top->box->stringId;
        if (id != step.id) return;
        QWidget* window = presenter_.WindowOf(*top);
        if (!window || !window->isVisible()) return;
        Step current = steps_.front();
        steps_.pop_front();
        // Acted on from a timer of its own: a step may open a nested modal, and Qt does not
        // fire this polling timer again while its own handler is still on the stack.
        busy_ = true;
        TemplateWidgets* widgets = presenter_.WidgetsOf(*top);
        QTimer::singleShot(0, [this, current, widgets, window] {
            busy_ = false;
            if (current.kind == ModalEntry::Kind::kDialog) {
                current.act(*widgets);
            } else {
                qobject_cast<QMessageBox*>(window)->button(current.button)->click();
            }
        });
    }

    EventLoop& loop_;
    QtPresenter& presenter_;
    QTimer timer_;
    std::deque<Step> steps_;
    bool busy_ = false;  // a step is about to act
};

void Click(TemplateWidgets& w, int id) {
    qobject_cast<QAbstractButton*>(w.Widget(id))->click();
}
void Type(TemplateWidgets& w, int id, const char* text) {
    auto* edit = qobject_cast<QLineEdit*>(w.Widget(id));
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Tick only "Software Download": bits 0 and 2 clear, bit 1 set, the others kept.
TEST(BothBackends, PreferencesTickOnlySoftwareDownload) {
    testing::ShellFixture headless;
    headless.settings_.SetSplit32("Main", "PreferencesLo", "PreferencesHi", 0xA5A5A5A5u);
    headless.Start();
    headless.user_.InDialog(dlg::kPreferences)
        .Click(ctl::kConfirmSoftwareSwitch)
        .Click(ctl::kConfirmSoftwareDownload)
        .Click(ctl::kConfirmPortSwap)
        .Press(kIdOk);
    headless.Invoke(cmd::kEditPreferences);

    testing::QtShell qt;
    qt.settings.SetSplit32("Main", "PreferencesLo", "PreferencesHi", 0xA5A5A5A5u);
    ASSERT_TRUE(qt.Start());
    QtUser user(qt.loop, qt.presenter);
    user.InDialog(dlg::kPreferences, [](TemplateWidgets& w) {
        testing::SaveScreenshot(*w.Widget(kIdOk)->window(), "preferences_on_screen");
        Click(w, ctl::kConfirmSoftwareSwitch);
        Click(w, ctl::kConfirmSoftwareDownload);
        Click(w, ctl::kConfirmPortSwap);
        Click(w, kIdOk);
    });
    qt.app.MainFrame()->Menus().Invoke(cmd::kEditPreferences);
    EXPECT_TRUE(user.Finished());

    for (const CVrnTKApp* app : {&headless.App(), &qt.app}) {
        EXPECT_EQ(app->PreferenceWord(), 0xA5A5A5A2u);
    }
    EXPECT_EQ(qt.settings.GetInt("Main", "PreferencesLo", 0), 0xA5A2);
    EXPECT_EQ(headless.settings_.GetInt("Main", "PreferencesLo", 0), 0xA5A2);
}

// 66 seconds is refused with the range message (a message box over the dialog, opened from the
// OK button's handler), then 65 is accepted.
TEST(BothBackends, UpdateRateSixtySixRefusedThenSixtyFiveAccepted) {
    testing::ShellFixture headless;
    headless.Start();
    headless.user_.InDialog(dlg::kUpdateRate).Type(ctl::kUpdateRateEdit, "66").Press(kIdOk);
    headless.user_.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    headless.user_.InDialog(dlg::kUpdateRate).Type(ctl::kUpdateRateEdit, "65").Press(kIdOk);
    headless.Invoke(cmd::kChangeUpdateRate);

    testing::QtShell qt;
    ASSERT_TRUE(qt.Start());
    QtUser user(qt.loop, qt.presenter);
    user.InDialog(dlg::kUpdateRate, [](TemplateWidgets& w) {
        Type(w, ctl::kUpdateRateEdit, "66");
        Click(w, kIdOk);
    });
    user.AnswerMessageBox(str::kEnterIntegerInRange, QMessageBox::Ok);
    user.InDialog(dlg::kUpdateRate, [](TemplateWidgets& w) {
        testing::SaveScreenshot(*w.Widget(kIdOk)->window(), "update_rate_on_screen");
        Type(w, ctl::kUpdateRateEdit, "65");
        Click(w, kIdOk);
    });
    qt.app.MainFrame()->Menus().Invoke(cmd::kChangeUpdateRate);
    EXPECT_TRUE(user.Finished());

    EXPECT_EQ(headless.App().UpdateRate(), 65000);
    EXPECT_EQ(qt.app.UpdateRate(), 65000);
}

// One script, written once for the scripted user, run unchanged on both backends: a refused
// update rate, an accepted one, then Exit declined and Exit confirmed.
void UpdateRateThenExit(ScriptedUser& user, const std::function<void(int)>& invoke) {
    user.InDialog(dlg::kUpdateRate).Type(ctl::kUpdateRateEdit, "0").Press(kIdOk);
    user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    user.InDialog(dlg::kUpdateRate)
        .Inspect([](const DialogModel& m) { EXPECT_EQ(m.GetText(ctl::kUpdateRateEdit), "0"); })
        .Type(ctl::kUpdateRateEdit, "1")
        .Press(kIdOk);
    invoke(cmd::kChangeUpdateRate);
    user.AnswerMessageBox(str::kConfirmQuit, modal_result::kNo);
    invoke(cmd::kExit);
    user.AnswerMessageBox(str::kConfirmQuit, modal_result::kYes);
    invoke(cmd::kExit);
    EXPECT_TRUE(user.Finished()) << user.NextStep();
}

TEST(BothBackends, TheSameScriptRunsHeadlessAndOnScreen) {
    testing::ShellFixture headless;
    headless.Start();
    UpdateRateThenExit(headless.user_, [&](int command) { headless.Invoke(command); });

    testing::QtShell qt;
    ASSERT_TRUE(qt.Start());
    ScriptedUser script;
    QtScriptedUser onScreen(qt.loop, qt.presenter, script);
    UpdateRateThenExit(script, [&](int command) { qt.app.MainFrame()->Menus().Invoke(command); });
    EXPECT_EQ(onScreen.Refused(), "");

    for (const SettingsStore* settings : {static_cast<SettingsStore*>(&headless.settings_),
                                          static_cast<SettingsStore*>(&qt.settings)}) {
        EXPECT_EQ(settings->GetInt("Main", "UpdateRate", 0), 1000);
    }
    EXPECT_TRUE(headless.Frame().Closed());
    EXPECT_TRUE(qt.app.MainFrame()->Closed());
    ASSERT_EQ(script.MessageBoxesSeen().size(), headless.user_.MessageBoxesSeen().size());
}

}  // namespace
}  // namespace vadoreru
