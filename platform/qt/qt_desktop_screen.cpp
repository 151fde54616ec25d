/*
 * Joins a main frame's logic to its Qt widgets through a set of callbacks. Hooks() hands out
 * lambdas that capture this object, so it must outlive them. The show hook builds the main window
 * first and then the mirror of the child frames inside that window's child area. Until it has run
 * there is no window, and the other hooks do nothing or answer false or zero.
 */
#include "platform/qt/qt_desktop_screen.h"

#include <QMdiArea>
#include <QStatusBar>

#include "platform/core/document.h"
#include "platform/qt/template_widgets.h"

namespace vadoreru {

QtDesktopScreen::QtDesktopScreen(EventLoop& loop, int bottomAllowance)
    : bottomAllowance_(bottomAllowance),
      presenter_(loop, [this]() -> QWidget* { return window_.get(); }) {}

// The remaining members go in reverse order, so the presenter and its dialogs go before the main
// window that is their parent.
QtDesktopScreen::~QtDesktopScreen() {
    // The child windows go before the main window that holds their area.
    childWindows_.reset();
}

void QtDesktopScreen::Show(MainWindowParts parts) {
    window_ = std::make_unique<QtMainWindow>(parts.menus, parts.accelerators);
    window_->setWindowTitle(QString::fromStdString(parts.title));
    if (parts.topBar) window_->AddTopBar(*parts.topBar);
    window_->SetMessageText(parts.statusText);
    window_->SetCloseHandler(std::move(parts.onClose));
    // A form view's frame shows the form's controls.
    auto content = [](ChildFrame& child) -> std::unique_ptr<QWidget> {
        View* view = child.ActiveView();
        DialogModel* form = view ? view->Form() : nullptr;
        return form ? MakeFormWidget(*form) : std::make_unique<QWidget>();
    };
    childWindows_ = std::make_unique<QtMdiFrames>(parts.childFrames, window_->ChildArea(), content);
    childWindows_->SetCloseHandler(std::move(parts.onChildClose));
    window_->show();
}

FrameHooks QtDesktopScreen::Hooks(std::function<MainWindowParts()> parts) {
    FrameHooks hooks;
    hooks.showMessage = [this](const std::string& text) {
        if (window_) window_->SetMessageText(text);
    };
    hooks.show = [this, parts = std::move(parts)] { Show(parts()); };
    hooks.showWithoutActivating = [this] {
        if (!window_) return;
        // Set for this one showNormal() and cleared again, so that later shows may activate the
        // window.
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->showNormal();
        window_->setAttribute(Qt::WA_ShowWithoutActivating, false);
    };
    hooks.isMinimised = [this] { return window_ && window_->isMinimized(); };
    hooks.setStatusBarVisible = [this](bool visible) {
        if (window_) window_->statusBar()->setVisible(visible);
    };
    hooks.clientSize = [this] {
        if (!window_) return std::pair{0, 0};
        // With a child area of 800 by 500 and an allowance of 60, the frame is told 800 by 560.
        return std::pair{window_->ChildArea().width(),
                         window_->ChildArea().height() + bottomAllowance_};
    };
    return hooks;
}

}  // namespace vadoreru
