#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/command_target.h"
#include "platform/core/doc_template.h"
#include "platform/core/document.h"
#include "platform/core/modal.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class ChildFrame;
class ChildFrameList;
class EventLoop;
class RecentFileList;

// The texts of the document manager's questions and messages. "%1" stands for the document's
// title (saveChanges) or the file's path (the others); the application fills them from its string
// table, so that a scripted user can answer them by string number.
struct DocumentTexts {
    MessageBoxRequest saveChanges;        // Yes/No/Cancel
    MessageBoxRequest openFailed;         // the reason, when known, follows after a blank line
    MessageBoxRequest saveFailed;         // the same
    MessageBoxRequest fileNotFound;       // the open chooser's must-exist warning
    MessageBoxRequest overwriteQuestion;  // the save chooser's question, Yes/No
    std::string openTitle;                // chooser titles; empty lets the backend use its own
    std::string saveAsTitle;
};

// The documents of the application and the standard file commands: New, Open, Save, Save As,
// Close and the question whether to save changes, plus the recent-file list. It owns templates and
// documents; windows go into the main window's frame list. It never writes a file itself: every
// file is written by the document's OnSaveDocument.
//
// Every operation that asks the user runs nested modal loops; a document that goes away meanwhile
// (its window closed by other means) ends the operation as cancelled.
class DocumentManager {
  public:
    DocumentManager(EventLoop& loop, ChildFrameList& frames, DocumentTexts texts,
                    RecentFileList* recent = nullptr);
    ~DocumentManager();
    DocumentManager(const DocumentManager&) = delete;
    DocumentManager& operator=(const DocumentManager&) = delete;

    // The window that owns the manager's message boxes and choosers (the main window).
    void SetOwner(WindowId owner) { owner_ = owner; }

    // Registers a template; templates keep the order they were registered in.
    DocTemplate& AddTemplate(std::unique_ptr<DocTemplate> tmpl);
    std::vector<DocTemplate*> Templates() const;
    // The type File New makes. Until one is set, the first registered template that offers New.
    void SetNewTemplate(DocTemplate* tmpl) { newTemplate_ = tmpl; }
    DocTemplate* NewTemplate() const;

    // File New: a document of the New template with a window. None when it could not be made.
    Document* New();
    // A new document of tmpl with a window (the receiver document at start-up).
    Document* NewDocument(DocTemplate& tmpl);
    // File Open: asks for a file among every type that has files, then OpenPath.
    Document* Open();
    // Opens path (the command line, the recent-file list). An open document of the same file is
    // brought to the front instead. A file that cannot be read gets a message and leaves nothing
    // behind. None when nothing was opened.
    Document* OpenPath(const std::string& path);
    // Opens entry index of the recent-file list; an entry that no longer opens leaves the list.
    Document* OpenRecent(std::size_t index);

    // Save: Save As when the document has no file yet. True when the document was saved.
    bool Save(Document& document);
    // Asks for a file name (with the overwrite question) and saves there.
    bool SaveAs(Document& document);
    // Asks whether to save a modified document: Yes saves, No goes on, Cancel (or a save that
    // fails or is cancelled) stops. True when closing may go on.
    bool SaveModified(Document& document);
    // Closes document and its windows after the question; true when it was closed.
    bool Close(Document& document);
    // Closing a window: the last window of a document closes the document (with the question);
    // other windows just go. True when the window went.
    bool CloseFrame(ChildFrame& frame);
    // At exit: every document may refuse and every modified one is asked about; the first Cancel
    // stops it all with every document still open. Then all documents close.
    bool CloseAll();

    // A further window on document made by tmpl (panels on the receiver document); it is shown
    // and made active. None when the template cannot make one.
    ChildFrame* CreateFrame(DocTemplate& tmpl, Document& document);

    std::vector<Document*> Documents() const;
    bool Contains(const Document* document) const;
    Document* FindByPath(const std::string& path) const;
    // The document of the active window.
    Document* ActiveDocument() const;
    RecentFileList* RecentFiles() const { return recent_; }

    // The open chooser's filter: "Description (*.ext)|*.ext|" for each type with files, then "|".
    std::string OpenFilter() const;

  private:
    // Adopts a document that has been filled, gives it a window and activates it.
    Document* Adopt(std::unique_ptr<Document> document, DocTemplate& tmpl);
    bool DoSave(Document& document, const std::string& path);
    // Removes document and its windows without asking.
    void Discard(Document& document);
    int Tell(const MessageBoxRequest& request, const std::string& arg, const std::string& reason);

    EventLoop& loop_;
    ChildFrameList& frames_;
    DocumentTexts texts_;
    RecentFileList* recent_;
    WindowId owner_;
    std::vector<std::unique_ptr<DocTemplate>> templates_;
    DocTemplate* newTemplate_ = nullptr;
    std::vector<std::unique_ptr<Document>> documents_;
};

// The numbers of the standard file commands, given by the application from its resources.
struct FileCommandNumbers {
    int newFile = 0;
    int open = 0;
    int close = 0;
    int save = 0;
    int saveAs = 0;
};

// The file commands as an application-level command target: New and Open always, Close, Save and
// Save As for the active window's document when its type has files, and the recent-file entries
// that exist.
class DocumentCommands final : public CommandTarget {
  public:
    DocumentCommands(DocumentManager& manager, FileCommandNumbers numbers);

    bool UpdateCommand(int command, CommandState& state) override;
    bool OnCommand(int command) override;

  private:
    Document* SavableActiveDocument() const;

    DocumentManager& manager_;
    FileCommandNumbers numbers_;
};

// Makes path absolute and lexically normal, so one file has one spelling in the document list and
// the recent-file list.
std::string NormalizeDocumentPath(const std::string& path);

}  // namespace vadoreru
