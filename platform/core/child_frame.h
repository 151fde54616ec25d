#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/command_target.h"
#include "platform/core/window.h"

namespace vadoreru {

class ChildFrameList;
class Document;
class DocTemplate;
class View;

// Position and size of a child window, in the coordinates of the main window's child area.
struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

struct FrameSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

// rect grown, where it is smaller, to minimum; its top-left corner stays.
inline FrameRect WithMinimumSize(FrameRect rect, FrameSize minimum) {
    if (rect.width < minimum.width) rect.width = minimum.width;
    if (rect.height < minimum.height) rect.height = minimum.height;
    return rect;
}

// A document window inside the main window: a frame around one view. The model holds what a
// backend shows (title, active, visible, minimised, place); it changes only through these calls,
// and every change is reported to the frame list's observers.
class ChildFrame : public Window, public CommandTarget {
  public:
    explicit ChildFrame(EventLoop& loop);
    ~ChildFrame() override;

    // The frame's own title when one was set (panels), else its document's title.
    std::string Title() const;
    void SetTitle(std::string title);

    bool IsActive() const { return active_; }
    bool IsVisible() const { return visible_; }
    bool IsMinimised() const { return minimised_; }
    void SetMinimised(bool minimised);

    const FrameRect& Rect() const { return rect_; }
    // Moves the frame; its width and height stay as they are.
    void MoveTo(int x, int y);
    // A size below the frame's minimum size gives the minimum.
    void Resize(int width, int height);
    void SetRect(const FrameRect& rect);

    // The least size that shows the frame's contents whole, as the backend that draws them
    // measures it with its fonts; 0 by 0 while no backend has (the scripted user never does). A
    // frame smaller than a new minimum grows to it at once; a smaller minimum leaves it as it is.
    void SetMinimumSize(FrameSize minimum);
    FrameSize MinimumSize() const { return minimum_; }

    View* ActiveView() const { return view_.get(); }
    void SetView(std::unique_ptr<View> view);
    // The active view's document; none for a frame without a view or whose view was detached.
    Document* GetDocument() const;
    DocTemplate* Template() const { return template_; }
    void SetTemplate(DocTemplate* tmpl) { template_ = tmpl; }

    // The view's first update, run once the frame is complete.
    void InitialUpdate();

  private:
    friend class ChildFrameList;
    void Changed();

    ChildFrameList* list_ = nullptr;
    std::optional<std::string> ownTitle_;
    bool active_ = false;
    bool visible_ = false;
    bool minimised_ = false;
    FrameRect rect_;
    FrameSize minimum_;
    std::uint64_t activatedAt_ = 0;  // when it was last made active; 0 never
    DocTemplate* template_ = nullptr;
    std::unique_ptr<View> view_;
};

// The child windows of the main window and which one is active. It owns the frames; a destroyed
// frame leaves the list at once and is deleted by the event loop when no loop is nested, so a
// handler of the frame or its view that is still on the call stack unwinds first.
class ChildFrameList {
  public:
    // Backends and the application (which installs the active window's menu) watch the list.
    class Observer {
      public:
        virtual ~Observer() = default;
        virtual void OnFrameAdded(ChildFrame& frame) { (void)frame; }
        virtual void OnFrameChanged(ChildFrame& frame) { (void)frame; }
        virtual void OnFrameRemoved(ChildFrame& frame) { (void)frame; }
        virtual void OnActiveChanged(ChildFrame* active) { (void)active; }
    };

    explicit ChildFrameList(EventLoop& loop);
    ~ChildFrameList();
    ChildFrameList(const ChildFrameList&) = delete;
    ChildFrameList& operator=(const ChildFrameList&) = delete;

    void AddObserver(Observer* observer);
    void RemoveObserver(Observer* observer);

    // Size given to a new frame whose size was not set; new frames are placed in a cascade.
    void SetDefaultFrameSize(int width, int height);

    // Takes the frame over; it becomes visible and, when activate is set, active.
    ChildFrame* Add(std::unique_ptr<ChildFrame> frame, bool activate = true);
    // Makes frame the active one without changing its place or state.
    void Activate(ChildFrame& frame);
    // What the user expects when asking for a window: shown, restored, and active.
    void BringToFront(ChildFrame& frame);
    // Hides frame; if it was active, the most recently active visible frame takes over.
    void Hide(ChildFrame& frame);
    void Show(ChildFrame& frame);
    // Detaches the frame's view from its document, takes the frame out of the list and hands it
    // to the event loop for deletion.
    void Destroy(ChildFrame& frame);

    ChildFrame* Active() const { return active_; }
    // In the order they were added.
    std::vector<ChildFrame*> Frames() const;
    std::vector<ChildFrame*> FramesOf(const Document& document) const;
    ChildFrame* Find(WindowId id) const;
    // Compares addresses only, so a frame that has gone may be asked about.
    bool Contains(const ChildFrame* frame) const;

    // The targets of the active window, first to last: its view, the view's document, the frame.
    // The caller appends the main frame and the application.
    std::vector<CommandTarget*> ActiveTargets() const;

    // Used by ChildFrame.
    void NotifyChanged(ChildFrame& frame);

  private:
    void SetActive(ChildFrame* frame);
    ChildFrame* MostRecentlyActiveVisible(const ChildFrame* except) const;

    EventLoop& loop_;
    std::vector<std::unique_ptr<ChildFrame>> frames_;
    ChildFrame* active_ = nullptr;
    std::vector<Observer*> observers_;
    std::uint64_t activations_ = 0;
    int cascadeStep_ = 0;
    int defaultWidth_ = 480;
    int defaultHeight_ = 320;
};

}  // namespace vadoreru
