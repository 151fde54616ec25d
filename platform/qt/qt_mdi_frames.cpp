#include "platform/qt/qt_mdi_frames.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/qt/qt_owned.h"

namespace vadoreru {
namespace {

// A sub-window whose close box asks instead of closing, and which is never smaller than its
// contents need. Their layout measures that room with the fonts in use, so a larger font, a line
// shown or a longer value makes the window grow instead of squeezing the lines together.
class FrameSubWindow final : public QMdiSubWindow {
  public:
    FrameSubWindow(std::function<void()> onClose, std::function<void(QSize)> onMinimumSize)
        : onClose_(std::move(onClose)), onMinimumSize_(std::move(onMinimumSize)) {}

    // Makes the contents' present needs the window's minimum size, which Qt keeps on every resize
    // (the program's, the user's, a restore) and which grows a smaller window at once.
    void FollowContents() {
        // Minimised, the window is an icon; Qt keeps the normal minimum aside meanwhile.
        if (isMinimized()) return;
        const QSize needed = minimumSizeHint();
        if (needed == minimumSize()) return;
        setMinimumSize(needed);
        if (onMinimumSize_) onMinimumSize_(needed);
    }

    // Cuts the window loose from its frame and the frames' mirror, which may go before it does
    // (a window that was taken out is deleted later).
    void Forget() {
        onClose_ = nullptr;
        onMinimumSize_ = nullptr;
    }

  protected:
    bool event(QEvent* event) override {
        const bool handled = QMdiSubWindow::event(event);
        // Posted when the contents' layout changed: lines shown or hidden, new texts, new fonts.
        if (event->type() == QEvent::LayoutRequest) FollowContents();
        return handled;
    }

    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (onClose_) onClose_();
    }

  private:
    std::function<void()> onClose_;
    std::function<void(QSize)> onMinimumSize_;
};

}  // namespace

QtMdiFrames::QtMdiFrames(ChildFrameList& frames, QMdiArea& area, ContentFactory content)
    : frames_(frames), area_(area), content_(std::move(content)) {
    frames_.AddObserver(this);
    connect(&area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        if (mirroring_ || !window) return;
        for (auto [frame, shown] : windows_) {
            if (shown == window && frames_.Contains(frame)) {
                frames_.Activate(*const_cast<ChildFrame*>(frame));
            }
        }
    });
    for (ChildFrame* frame : frames_.Frames())
        OnFrameAdded(*frame);
}

QtMdiFrames::~QtMdiFrames() {
    frames_.RemoveObserver(this);
    for (auto [frame, window] : windows_)
        static_cast<FrameSubWindow*>(window)->Forget();
}

QMdiSubWindow* QtMdiFrames::SubWindowOf(const ChildFrame& frame) const {
    auto it = windows_.find(&frame);
    return it == windows_.end() ? nullptr : it->second;
}

void QtMdiFrames::OnFrameAdded(ChildFrame& frame) {
    auto* window = MakeQtChild<FrameSubWindow>(
        [this, &frame] {
            if (onClose_ && frames_.Contains(&frame)) onClose_(frame);
        },
        [this, &frame](QSize needed) {
            // The frame learns what its window needs, so that its place and size stay true.
            if (frames_.Contains(&frame)) frame.SetMinimumSize({needed.width(), needed.height()});
        });
    std::unique_ptr<QWidget> inside = content_ ? content_(frame) : std::make_unique<QWidget>();
    window->setWidget(inside.release());  // the sub-window owns its content
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    area_.addSubWindow(window);
    windows_[&frame] = window;
    window->FollowContents();
    Mirror(frame);
}

void QtMdiFrames::OnFrameChanged(ChildFrame& frame) {
    Mirror(frame);
}

void QtMdiFrames::OnFrameRemoved(ChildFrame& frame) {
    auto it = windows_.find(&frame);
    if (it == windows_.end()) return;
    QMdiSubWindow* window = it->second;
    windows_.erase(it);
    static_cast<FrameSubWindow*>(window)->Forget();
    area_.removeSubWindow(window);
    window->deleteLater();
}

void QtMdiFrames::OnActiveChanged(ChildFrame* active) {
    if (!active) return;
    if (QMdiSubWindow* window = SubWindowOf(*active)) {
        mirroring_ = true;
        area_.setActiveSubWindow(window);
        mirroring_ = false;
    }
}

void QtMdiFrames::Mirror(ChildFrame& frame) {
    QMdiSubWindow* window = SubWindowOf(frame);
    if (!window) return;
    mirroring_ = true;
    window->setWindowTitle(QString::fromStdString(frame.Title()));
    const FrameRect& r = frame.Rect();
    // A minimised or maximised window keeps its state; Qt gives back its normal place on restore.
    const bool normal = !window->isMinimized() && !window->isMaximized();
    if (normal && r.width > 0 && r.height > 0) window->setGeometry(r.x, r.y, r.width, r.height);
    if (!frame.IsVisible()) {
        window->hide();
    } else if (frame.IsMinimised()) {
        window->showMinimized();
    } else if (window->isHidden() || window->isMinimized()) {
        // Restored only from these: a new title or size is no reason to undo the user's maximise.
        window->showNormal();
    }
    // Qt activates a sub-window it shows; a frame the model did not activate (a panel made while
    // the user works in another window) must not take the activation, so the model's active
    // window gets it back.
    ChildFrame* active = frames_.Active();
    if (active != &frame && area_.currentSubWindow() == window) {
        if (QMdiSubWindow* keep = active ? SubWindowOf(*active) : nullptr) {
            area_.setActiveSubWindow(keep);
        }
    }
    mirroring_ = false;
}

}  // namespace vadoreru
