/*
 * Keeps the open child frames, tracks which one is active and tells observers about changes. The
 * list owns its frames, and each listed frame points back through list_, so a frame's own changes
 * travel through Changed to NotifyChanged and go unreported while it is in no list. SetActive
 * carries out a change of active frame; Hide and Destroy use it to pass activity to the visible
 * frame that was active most recently. A destroyed frame leaves the list at once but is deleted
 * later by the event loop.
 */
#include "platform/core/child_frame.h"

#include <algorithm>

#include "platform/core/document.h"
#include "platform/core/event_loop.h"

namespace vadoreru {

namespace {

// New frames are placed down and to the right of each other, starting again after this many.
constexpr int kCascadeSteps = 8;
constexpr int kCascadeOffset = 24;

}  // namespace

ChildFrame::ChildFrame(EventLoop& loop) : Window(loop) {}

ChildFrame::~ChildFrame() = default;

std::string ChildFrame::Title() const {
    // An own title wins even when it is empty; without one, a frame lacking a view or document has
    // an empty title.
    if (ownTitle_) return *ownTitle_;
    const Document* document = GetDocument();
    return document ? document->Title() : std::string();
}

void ChildFrame::SetTitle(std::string title) {
    ownTitle_ = std::move(title);
    Changed();
}

void ChildFrame::SetMinimised(bool minimised) {
    if (minimised_ == minimised) return;
    minimised_ = minimised;
    Changed();
}

void ChildFrame::MoveTo(int x, int y) {
    rect_.x = x;
    rect_.y = y;
    Changed();
}

void ChildFrame::Resize(int width, int height) {
    SetRect({rect_.x, rect_.y, width, height});
}

void ChildFrame::SetRect(const FrameRect& rect) {
    rect_ = WithMinimumSize(rect, minimum_);
    Changed();
}

void ChildFrame::SetMinimumSize(FrameSize minimum) {
    minimum_ = minimum;
    const FrameRect grown = WithMinimumSize(rect_, minimum_);
    // Only a real change is told: the backend that reports the minimum also follows the frame.
    if (grown == rect_) return;
    rect_ = grown;
    Changed();
}

void ChildFrame::SetView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    Changed();
}

Document* ChildFrame::GetDocument() const {
    return view_ ? view_->GetDocument() : nullptr;
}

void ChildFrame::InitialUpdate() {
    if (view_) view_->OnInitialUpdate();
}

void ChildFrame::Changed() {
    if (list_) list_->NotifyChanged(*this);
}

ChildFrameList::ChildFrameList(EventLoop& loop) : loop_(loop) {}

ChildFrameList::~ChildFrameList() {
    // The frames are destroyed after this body has run, so their back pointers are cleared to keep
    // a late Changed from calling into a list that is going away.
    for (auto& frame : frames_)
        frame->list_ = nullptr;
}

void ChildFrameList::AddObserver(Observer* observer) {
    // Null and repeated registrations are ignored, so an observer gets each notice once.
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void ChildFrameList::RemoveObserver(Observer* observer) {
    std::erase(observers_, observer);
}

void ChildFrameList::SetDefaultFrameSize(int width, int height) {
    defaultWidth_ = width;
    defaultHeight_ = height;
}

ChildFrame* ChildFrameList::Add(std::unique_ptr<ChildFrame> frame, bool activate) {
    if (!frame) return nullptr;
    ChildFrame* added = frame.get();
    // A frame that already has a size keeps its rectangle. Others cascade: step 3 places one at
    // 72, 72, and after step 7 at 168, 168 the next starts at 0, 0 again.
    if (added->rect_.width <= 0 || added->rect_.height <= 0) {
        const int offset = cascadeStep_ * kCascadeOffset;
        added->rect_ =
            WithMinimumSize({offset, offset, defaultWidth_, defaultHeight_}, added->minimum_);
        cascadeStep_ = (cascadeStep_ + 1) % kCascadeSteps;
    }
    // Set directly and before the observers are called, so that OnFrameAdded sees a visible,
    // listed frame and no OnFrameChanged comes ahead of it.
    added->visible_ = true;
    added->list_ = this;
    frames_.push_back(std::move(frame));
    // The loop runs over a copy, so an observer may add or remove observers during its call. One
    // removed meanwhile is still called in this round and must live until it ends. The other
    // notices work the same way.
    for (Observer* observer : std::vector<Observer*>(observers_))
        observer->OnFrameAdded(*added);
    if (activate) SetActive(added);
    return added;
}

void ChildFrameList::Activate(ChildFrame& frame) {
    if (Contains(&frame)) SetActive(&frame);
}

void ChildFrameList::BringToFront(ChildFrame& frame) {
    if (!Contains(&frame)) return;
    // Restored and shown before it is activated, so observers hear of the activation when the
    // frame can already be seen.
    frame.SetMinimised(false);
    Show(frame);
    SetActive(&frame);
}

void ChildFrameList::Hide(ChildFrame& frame) {
    if (!Contains(&frame) || !frame.visible_) return;
    frame.visible_ = false;
    NotifyChanged(frame);
    // With no other visible frame this passes null, and the list then has no active frame.
    if (active_ == &frame) SetActive(MostRecentlyActiveVisible(&frame));
}

void ChildFrameList::Show(ChildFrame& frame) {
    if (!Contains(&frame) || frame.visible_) return;
    frame.visible_ = true;
    NotifyChanged(frame);
}

void ChildFrameList::Destroy(ChildFrame& frame) {
    auto it = std::find_if(frames_.begin(), frames_.end(),
                           [&](const auto& owned) { return owned.get() == &frame; });
    if (it == frames_.end()) return;
    // Ownership moves out before anyone is told, so Contains, Find and the search for a successor
    // no longer meet the frame, while doomed keeps it alive for the observers.
    std::unique_ptr<ChildFrame> doomed = std::move(*it);
    frames_.erase(it);
    // The view lets go of its document now and receives nothing from here on.
    if (View* view = doomed->ActiveView()) {
        view->DetachFromDocument();
        loop_.DestroyWindow(view->Id());
    }
    const bool wasActive = active_ == doomed.get();
    doomed->active_ = false;
    for (Observer* observer : std::vector<Observer*>(observers_))
        observer->OnFrameRemoved(*doomed);
    // Cleared only after the observers have run; from here on the frame's changes are no longer
    // reported.
    doomed->list_ = nullptr;
    if (wasActive) {
        // Emptied first so that SetActive does not send a change notice for the removed frame. If
        // there is no successor, SetActive(nullptr) then sees no difference and returns silently,
        // which is why the loop below reports the loss itself.
        active_ = nullptr;
        SetActive(MostRecentlyActiveVisible(nullptr));
        if (!active_) {
            for (Observer* observer : std::vector<Observer*>(observers_)) {
                observer->OnActiveChanged(nullptr);
            }
        }
    }
    // Deletion is put off so that a call which came from the frame or its view can still return
    // into a living object.
    loop_.DeleteLater(std::move(doomed));
}

bool ChildFrameList::Contains(const ChildFrame* frame) const {
    return std::any_of(frames_.begin(), frames_.end(),
                       [frame](const auto& owned) { return owned.get() == frame; });
}

std::vector<ChildFrame*> ChildFrameList::Frames() const {
    std::vector<ChildFrame*> out;
    out.reserve(frames_.size());
    for (const auto& frame : frames_)
        out.push_back(frame.get());
    return out;
}

std::vector<ChildFrame*> ChildFrameList::FramesOf(const Document& document) const {
    std::vector<ChildFrame*> out;
    for (const auto& frame : frames_) {
        if (frame->GetDocument() == &document) out.push_back(frame.get());
    }
    return out;
}

ChildFrame* ChildFrameList::Find(WindowId id) const {
    for (const auto& frame : frames_) {
        if (frame->Id() == id) return frame.get();
    }
    return nullptr;
}

// Lists the targets from the inside out: view, its document, then the frame. A frame without a
// view yields only itself, and no active frame yields an empty list.
std::vector<CommandTarget*> ChildFrameList::ActiveTargets() const {
    std::vector<CommandTarget*> targets;
    if (!active_) return targets;
    if (View* view = active_->ActiveView()) {
        targets.push_back(view);
        if (Document* document = view->GetDocument()) targets.push_back(document);
    }
    targets.push_back(active_);
    return targets;
}

void ChildFrameList::NotifyChanged(ChildFrame& frame) {
    for (Observer* observer : std::vector<Observer*>(observers_))
        observer->OnFrameChanged(frame);
}

void ChildFrameList::SetActive(ChildFrame* frame) {
    // The stamp rises even when the frame is already active. It ranks frames for
    // MostRecentlyActiveVisible: with stamps 1, 2 and 3 and the last one hidden, the frame with 2
    // is chosen.
    if (frame) frame->activatedAt_ = ++activations_;
    if (frame == active_) return;
    if (active_) {
        // The old frame is reported inactive while active_ still points to it; the new one
        // follows, and OnActiveChanged comes last, when both flags are settled.
        active_->active_ = false;
        NotifyChanged(*active_);
    }
    active_ = frame;
    if (active_) {
        active_->active_ = true;
        NotifyChanged(*active_);
    }
    for (Observer* observer : std::vector<Observer*>(observers_))
        observer->OnActiveChanged(active_);
}

ChildFrame* ChildFrameList::MostRecentlyActiveVisible(const ChildFrame* except) const {
    ChildFrame* best = nullptr;
    for (const auto& frame : frames_) {
        if (frame.get() == except || !frame->visible_) continue;
        // Strictly greater, so of frames with equal stamps the one earlier in the list is kept.
        if (!best || frame->activatedAt_ > best->activatedAt_) best = frame.get();
    }
    return best;
}

}  // namespace vadoreru
