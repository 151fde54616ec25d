#pragma once

#include <functional>
#include <memory>

#include "platform/core/event_loop.h"
#include "platform/core/frame_hooks.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_mdi_frames.h"
#include "platform/qt/qt_presenter.h"

namespace vadoreru {

// The desktop program's screen on the Qt backend: the main window (made the first time the frame
// asks to be shown), the child windows inside it with each form view's controls, and the
// presenter that shows dialogs, message boxes and file choosers over the main window.
class QtDesktopScreen {
  public:
    // The bottom panels' allowance: the main window reports its client area as the child area
    // plus this, and panels sit at the bottom of the child area.
    explicit QtDesktopScreen(EventLoop& loop, int bottomAllowance = 0);
    ~QtDesktopScreen();
    QtDesktopScreen(const QtDesktopScreen&) = delete;
    QtDesktopScreen& operator=(const QtDesktopScreen&) = delete;

    // The hooks a main frame's logic drives; parts() is asked when the window is first shown.
    FrameHooks Hooks(std::function<MainWindowParts()> parts);

    QtMainWindow* Window() const { return window_.get(); }
    QtMdiFrames* ChildWindows() const { return childWindows_.get(); }
    QtPresenter& Presenter() { return presenter_; }

  private:
    void Show(MainWindowParts parts);

    int bottomAllowance_;
    std::unique_ptr<QtMainWindow> window_;
    std::unique_ptr<QtMdiFrames> childWindows_;
    QtPresenter presenter_;
};

}  // namespace vadoreru
