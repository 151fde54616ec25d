/*
 * Runs the application shell on a virtual clock with scripted answers and settings held in memory,
 * so tests need no real time or user. Start makes and initialises an application and throws if
 * that fails; Restart destroys the old one first, then starts another on the same settings and
 * clock. App and Frame dereference app_ unchecked, so it must have been made before.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/vrn_tk_app.h"
#include "platform/core/clock.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"

namespace vadoreru::testing {

// The application shell on virtual time with a scripted user; the settings outlive restarts.
class ShellFixture {
  public:
    ShellFixture() : loop_(clock_), driver_(loop_, clock_, &user_) {}

    void Start() {
        app_ = std::make_unique<CVrnTKApp>(loop_, settings_,
                                           VersionTexts{"1.2.3", "A. Author", "Legal text"});
        FrameHooks hooks;
        hooks.showMessage = [this](const std::string& text) { shownMessages_.push_back(text); };
        hooks.show = [this] { ++shows_; };
        if (!app_->InitInstance(hooks)) throw std::runtime_error("start-up failed");
    }
    void Restart() {
        app_.reset();
        Start();
    }

    CVrnTKApp& App() { return *app_; }
    CMainFrame& Frame() { return *app_->MainFrame(); }
    MenuBar::Outcome Invoke(int command) { return Frame().Menus().Invoke(command); }

    // The order of declaration matters: the loop needs the clock, and the driver needs clock, loop
    // and user. The application comes after them and is therefore destroyed before what it refers
    // to.
    VirtualClock clock_;
    EventLoop loop_;
    ScriptedUser user_;
    VirtualTimeDriver driver_;
    MemorySettingsStore settings_;
    std::unique_ptr<CVrnTKApp> app_;
    std::vector<std::string> shownMessages_;
    int shows_ = 0;
};

}  // namespace vadoreru::testing
