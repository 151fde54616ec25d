#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/child_frame.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vadoreru {

// Shows the child frame list in a QMdiArea: one sub-window per frame with its title, place,
// visibility and minimised state, and the active frame as the active sub-window. Activating a
// sub-window on screen activates its frame; the close box asks the owner (the model decides).
class QtMdiFrames final : public QObject, private ChildFrameList::Observer {
    Q_OBJECT
  public:
    // Makes what a frame shows inside its sub-window (its view's widgets).
    using ContentFactory = std::function<std::unique_ptr<QWidget>(ChildFrame&)>;

    QtMdiFrames(ChildFrameList& frames, QMdiArea& area, ContentFactory content = nullptr);
    ~QtMdiFrames() override;

    void SetCloseHandler(std::function<void(ChildFrame&)> handler) {
        onClose_ = std::move(handler);
    }
    QMdiSubWindow* SubWindowOf(const ChildFrame& frame) const;

  private:
    void OnFrameAdded(ChildFrame& frame) override;
    void OnFrameChanged(ChildFrame& frame) override;
    void OnFrameRemoved(ChildFrame& frame) override;
    void OnActiveChanged(ChildFrame* active) override;
    void Mirror(ChildFrame& frame);

    ChildFrameList& frames_;
    QMdiArea& area_;
    ContentFactory content_;
    std::function<void(ChildFrame&)> onClose_;
    std::map<const ChildFrame*, QMdiSubWindow*> windows_;  // owned by the area
    bool mirroring_ = false;
};

}  // namespace vadoreru
