/*
 * Keeps a document's title, path and modified mark, and links it with the views that show it. The
 * link runs both ways: a view enters itself in the list when built and leaves it on detaching, and
 * the document clears the views' pointers if it is destroyed first. Changes reach the views
 * through UpdateAllViews, and title changes reach the observer.
 */
#include "platform/core/document.h"

#include <algorithm>
#include <filesystem>

namespace vadoreru {

Document::~Document() {
    // Views outlive their document only while their frames wait to be deleted; they must not
    // reach back into it.
    for (View* view : views_)
        view->document_ = nullptr;
}

void Document::DetachAllViews() {
    // Works on a copy, because each detach erases the view from views_.
    for (View* view : std::vector<View*>(views_))
        view->DetachFromDocument();
}

void Document::SetPathName(const std::string& path) {
    pathName_ = path;
    SetTitle(std::filesystem::path(path).filename().string());
}

void Document::SetTitle(std::string title) {
    // Saving under the same file name in another folder changes the path but does not call the
    // observer.
    if (title == title_) return;
    title_ = std::move(title);
    if (onTitleChanged_) onTitleChanged_();
}

std::vector<WindowId> Document::ViewIds() const {
    std::vector<WindowId> ids;
    ids.reserve(views_.size());
    for (const View* view : views_)
        ids.push_back(view->Id());
    return ids;
}

void Document::UpdateAllViews(View* sender, int hint, const Payload* info) {
    // A view may go away while others update (a panel hides itself); ask only those still here.
    const std::vector<View*> views = views_;
    for (View* view : views) {
        if (view == sender || std::find(views_.begin(), views_.end(), view) == views_.end()) {
            continue;
        }
        view->OnUpdate(sender, hint, info);
    }
}

DocumentResult Document::OnNewDocument() {
    DeleteContents();
    return DocumentResult::Success();
}

DocumentResult Document::OnOpenDocument(const std::string& path) {
    (void)path;
    return DocumentResult::Failure("This kind of document cannot be read from a file.");
}

DocumentResult Document::OnSaveDocument(const std::string& path) {
    (void)path;
    return DocumentResult::Failure("This kind of document cannot be written to a file.");
}

void Document::AttachView(View& view) {
    if (std::find(views_.begin(), views_.end(), &view) == views_.end()) views_.push_back(&view);
}

void Document::DetachView(View& view) {
    std::erase(views_, &view);
}

View::View(EventLoop& loop, Document& document) : Window(loop), document_(&document) {
    document.AttachView(*this);
}

View::~View() {
    // A derived class's part is already gone at this point, so OnDetached runs View's own empty
    // version.
    DetachFromDocument();
}

void View::DetachFromDocument() {
    if (!document_) return;
    document_->DetachView(*this);
    // Cleared before the hook, so GetDocument gives null inside OnDetached.
    document_ = nullptr;
    OnDetached();
}

}  // namespace vadoreru
