#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/menu_model.h"

namespace vadoreru {

// What the main frame's logic asks of the window that shows it. The desktop program wires these
// to the Qt main window; tests and the command line record them instead.
struct FrameHooks {
    // Shows text in the status bar's message pane at once (painted before returning).
    std::function<void(const std::string& text)> showMessage;
    // Shows the main window (start-up), and shows it without activating it (restore).
    std::function<void()> show;
    std::function<void()> showWithoutActivating;
    std::function<bool()> isMinimised;
    std::function<void(bool visible)> setStatusBarVisible;
    // Width and height of the main window's client area (bars included), for placing panels.
    std::function<std::pair<int, int>()> clientSize;
};

class ChildFrame;
class ChildFrameList;
class DialogModel;
class MenuBar;

// What a main window shows of the main frame: made when the frame first asks to be shown.
struct MainWindowParts {
    MenuBar& menus;
    std::vector<Accelerator> accelerators;
    DialogModel* topBar = nullptr;  // the bar under the menu, if any
    ChildFrameList& childFrames;
    std::string title;
    std::string statusText;
    std::function<void()> onClose;                  // the close box
    std::function<void(ChildFrame&)> onChildClose;  // a child window's close box
};

}  // namespace vadoreru
