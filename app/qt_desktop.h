#pragma once

#include <memory>
#include <string>

#include "app/receiver_station.h"
#include "app/vrn_tk_app.h"
#include "platform/core/event_loop.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_mdi_frames.h"
#include "platform/qt/qt_presenter.h"

namespace vadoreru {

// The receiver behind the system's serial port (QSerialPort), opened from the stored settings.
ReceiverPortSource SystemPortSource();
// A simulated receiver of the family ("vorrin", "ostrel-mkiv", "ostrel-mkv", "zemba") and preset,
// in this process on the loop's clock. makePort is empty, with the reason in error, for an
// unknown family or preset.
ReceiverPortSource SimulatedPortSource(EventLoop& loop, const std::string& family,
                                       const std::string& preset, std::string& error);

// The desktop program on screen: the Qt main window for the main frame, the child windows with
// the form views inside them, the presenter for dialogs and message boxes, and the receiver
// document with its status window. main() and the Qt tests put the program together through this.
class QtDesktop {
  public:
    QtDesktop(EventLoop& loop, CVrnTKApp& app, SettingsStore& settings, ReceiverPortSource source);
    ~QtDesktop();
    QtDesktop(const QtDesktop&) = delete;
    QtDesktop& operator=(const QtDesktop&) = delete;

    // Start-up (CVrnTKApp::InitInstance) with the main window; false when the program must end.
    bool Start();

    QtMainWindow* Window() const { return window_.get(); }
    QtMdiFrames* ChildWindows() const { return childWindows_.get(); }
    ReceiverStation& Station() { return station_; }

  private:
    FrameHooks Hooks();
    void ShowMainWindow();

    CVrnTKApp& app_;
    std::unique_ptr<QtMainWindow> window_;
    std::unique_ptr<QtMdiFrames> childWindows_;
    QtPresenter presenter_;
    // Declared last, so the receiver document goes first: its views let go of the port while
    // the windows that show them still exist.
    ReceiverStation station_;
};

}  // namespace vadoreru
