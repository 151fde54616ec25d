#include "platform/qt/qt_mdi_frames.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/qt/qt_owned.h"

namespace vadoreru {
namespace {

// A sub-window whose close box asks instead of closing.
class FrameSubWindow final : public QMdiSubWindow {
  public:
    explicit FrameSubWindow(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (onClose_) onClose_();
    }

  private:
    std::function<void()> onClose_;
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
}

QMdiSubWindow* QtMdiFrames::SubWindowOf(const ChildFrame& frame) const {
    auto it = windows_.find(&frame);
    return it == windows_.end() ? nullptr : it->second;
}

void QtMdiFrames::OnFrameAdded(ChildFrame& frame) {
    auto* window = MakeQtChild<FrameSubWindow>([this, &frame] {
        if (onClose_ && frames_.Contains(&frame)) onClose_(frame);
    });
    std::unique_ptr<QWidget> inside = content_ ? content_(frame) : std::make_unique<QWidget>();
    window->setWidget(inside.release());  // the sub-window owns its content
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    area_.addSubWindow(window);
    windows_[&frame] = window;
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
    if (r.width > 0 && r.height > 0) window->setGeometry(r.x, r.y, r.width, r.height);
    if (!frame.IsVisible()) {
        window->hide();
    } else if (frame.IsMinimised()) {
        window->showMinimized();
    } else {
        window->showNormal();
    }
    mirroring_ = false;
}

}  // namespace vadoreru
