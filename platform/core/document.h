#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/command_target.h"
#include "platform/core/message.h"
#include "platform/core/window.h"

namespace vadoreru {

class DialogModel;
class DocTemplate;
class View;

// What a document's file operation came to. A failure carries the reason to tell the user, or an
// empty reason when the document has told the user itself.
struct DocumentResult {
    bool ok = true;
    std::string reason;

    static DocumentResult Success() { return {}; }
    static DocumentResult Failure(std::string reason = {}) { return {false, std::move(reason)}; }
    explicit operator bool() const { return ok; }
};

// The data behind one or more views: a macro, a receiver. The document manager creates documents
// through their templates and owns them; views register themselves. Files are read and written
// only by the document's own OnOpenDocument and OnSaveDocument (the latter writes atomically), so
// the manager never touches a file's bytes.
class Document : public CommandTarget {
  public:
    Document() = default;
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The file the document was read from or last saved to; empty for a new document.
    const std::string& PathName() const { return pathName_; }
    // Sets the path and takes the title from the file name.
    void SetPathName(const std::string& path);
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);
    // Told whenever the title changes (the frames that show it follow).
    void SetTitleObserver(std::function<void()> observer) { onTitleChanged_ = std::move(observer); }

    bool IsModified() const { return modified_; }
    void SetModified(bool modified = true) { modified_ = modified; }

    // The template the document was made by; none for a document made without one (the macro
    // player's document that never gets a window).
    DocTemplate* Template() const { return template_; }
    void SetTemplate(DocTemplate* tmpl) { template_ = tmpl; }

    // The views showing the document, in the order they were attached.
    const std::vector<View*>& Views() const { return views_; }
    std::vector<WindowId> ViewIds() const;
    // Calls OnUpdate of every view but sender; hint and info mean what the document says they do.
    void UpdateAllViews(View* sender, int hint = 0, const Payload* info = nullptr);

    // File New: empties the document. The default calls DeleteContents.
    virtual DocumentResult OnNewDocument();
    // File Open: reads path. The default fails: a document that has no file form cannot be opened.
    virtual DocumentResult OnOpenDocument(const std::string& path);
    // Save and Save As: writes path atomically. The default fails.
    virtual DocumentResult OnSaveDocument(const std::string& path);
    // Empties the document (before New, before a read, at close).
    virtual void DeleteContents() {}
    // A document may refuse to close while it is busy; it tells the user why itself.
    virtual bool CanClose() { return true; }

  protected:
    // Lets every view go, each told through OnDetached. A document whose views hold on to its
    // parts calls this first in its destructor, while those parts still exist.
    void DetachAllViews();

  private:
    friend class View;
    void AttachView(View& view);
    void DetachView(View& view);

    std::string pathName_;
    std::string title_;
    bool modified_ = false;
    DocTemplate* template_ = nullptr;
    std::vector<View*> views_;
    std::function<void()> onTitleChanged_;
};

// A window that shows a document and handles the commands addressed to it. It attaches to its
// document when created and detaches when destroyed or when the document goes first.
class View : public Window, public CommandTarget {
  public:
    View(EventLoop& loop, Document& document);
    ~View() override;

    // None once detached (its frame is closing, or the document is gone).
    Document* GetDocument() const { return document_; }
    void DetachFromDocument();
    // A form view's controls, which a backend shows inside the view's frame; none for others.
    virtual DialogModel* Form() { return nullptr; }

    // The first update after the view's frame is created; the default runs OnUpdate.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // The document changed; sender is the view that changed it (none for the document itself).
    virtual void OnUpdate(View* sender, int hint, const Payload* info) {
        (void)sender;
        (void)hint;
        (void)info;
    }

  protected:
    // The document is going (or the view leaves it): whatever refers to it must let go now.
    virtual void OnDetached() {}

  private:
    friend class Document;
    Document* document_;
};

}  // namespace vadoreru
