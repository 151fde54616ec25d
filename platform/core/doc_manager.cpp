/*
 * Carries out the standard file commands on a list of open documents, from choosing a file to the
 * question whether to save at close. A new or opened document is filled first and then passes
 * through Adopt, which lists it, hooks up its title and gives it a window; Discard takes these
 * back when it closes. Questions and choosers run nested loops in which a document can disappear,
 * so the methods ask Contains again before they touch it. The command target at the end maps
 * command numbers onto these operations.
 */
#include "platform/core/doc_manager.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/child_frame.h"
#include "platform/core/dialog.h"
#include "platform/core/event_loop.h"
#include "platform/core/file_chooser.h"
#include "platform/core/recent_files.h"
#include "platform/core/string_util.h"

namespace vadoreru {

namespace {

// Holds a closed document until no loop is nested: a handler of the document (its Close command)
// may still be on the call stack when it closes.
class ClosedDocument final : public Window {
  public:
    ClosedDocument(EventLoop& loop, std::unique_ptr<Document> document)
        : Window(loop), document_(std::move(document)) {}

  private:
    std::unique_ptr<Document> document_;
};

// A title made into a file name: characters that no file name may hold are left out.
std::string FileNameFromTitle(const std::string& title) {
    std::string name;
    for (const char c : title) {
        if (std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos) name += c;
    }
    return name;
}

}  // namespace

std::string NormalizeDocumentPath(const std::string& path) {
    // An empty path stands for a document without a file, so it must not turn into a folder's
    // path.
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // The cleaning works on the text alone: /work/a/../b.mac becomes /work/b.mac whether or not
    // the file exists, and symbolic links are not followed. If the absolute path cannot be found,
    // the path stays as given.
    return ec ? path : absolute.lexically_normal().string();
}

DocumentManager::DocumentManager(EventLoop& loop, ChildFrameList& frames, DocumentTexts texts,
                                 RecentFileList* recent)
    : loop_(loop), frames_(frames), texts_(std::move(texts)), recent_(recent) {}

// Members go in reverse order of declaration, so documents still listed are destroyed before the
// templates they point to.
DocumentManager::~DocumentManager() = default;

DocTemplate& DocumentManager::AddTemplate(std::unique_ptr<DocTemplate> tmpl) {
    templates_.push_back(std::move(tmpl));
    return *templates_.back();
}

std::vector<DocTemplate*> DocumentManager::Templates() const {
    std::vector<DocTemplate*> out;
    for (const auto& tmpl : templates_)
        out.push_back(tmpl.get());
    return out;
}

DocTemplate* DocumentManager::NewTemplate() const {
    if (newTemplate_) return newTemplate_;
    for (const auto& tmpl : templates_) {
        if (tmpl->OffersNew()) return tmpl.get();
    }
    return nullptr;
}

Document* DocumentManager::New() {
    DocTemplate* tmpl = NewTemplate();
    return tmpl ? NewDocument(*tmpl) : nullptr;
}

Document* DocumentManager::NewDocument(DocTemplate& tmpl) {
    std::unique_ptr<Document> document = tmpl.CreateDocument();
    if (!document) return nullptr;
    // The default title comes first, so that the document may replace it while it starts.
    document->SetTitle(tmpl.NextNewTitle());
    // The document is not listed yet, so a refusal just destroys it on return. Its number stays
    // used: if Macro2 fails, the next new document is Macro3.
    const DocumentResult result = document->OnNewDocument();
    if (!result) {
        if (!result.reason.empty()) {
            MessageBoxRequest box;
            box.text = result.reason;
            box.icon = MessageBoxRequest::Icon::kError;
            box.title = texts_.openFailed.title;
            ShowMessageBox(loop_, owner_, box);
        }
        return nullptr;
    }
    // Filling the document may have marked it modified. The mark is cleared before Adopt, so a
    // change made during the first view update still counts.
    document->SetModified(false);
    return Adopt(std::move(document), tmpl);
}

Document* DocumentManager::Open() {
    FileChooserRequest request;
    request.save = false;
    request.title = texts_.openTitle;
    request.filter = OpenFilter();
    for (const auto& tmpl : templates_) {
        if (tmpl->HasFileType()) {
            request.defaultExtension = tmpl->DefaultExtension();
            break;
        }
    }
    request.mustExist = true;
    request.notFound = texts_.fileNotFound;
    if (ShowFileChooser(loop_, owner_, request) != modal_result::kOk || !request.chosen) {
        return nullptr;
    }
    return OpenPath(*request.chosen);
}

Document* DocumentManager::OpenPath(const std::string& path) {
    const std::string file = NormalizeDocumentPath(path);
    // Checked before any reading, so unsaved changes in an open document are not replaced by the
    // file's contents.
    if (Document* open = FindByPath(file)) {
        const std::vector<ChildFrame*> windows = frames_.FramesOf(*open);
        if (!windows.empty()) frames_.BringToFront(*windows.front());
        if (recent_) recent_->Add(file);
        return open;
    }
    DocTemplate* tmpl = nullptr;
    for (const auto& candidate : templates_) {
        if (candidate->MatchesPath(file)) {
            tmpl = candidate.get();
            break;
        }
    }
    // A file of no known type is offered to the first type that has files, which refuses it
    // with its own reason if it cannot read it.
    for (auto it = templates_.begin(); !tmpl && it != templates_.end(); ++it) {
        if ((*it)->HasFileType()) tmpl = it->get();
    }
    std::unique_ptr<Document> document = tmpl ? tmpl->CreateDocument() : nullptr;
    if (!document) {
        Tell(texts_.openFailed, file, "No document type of this program reads such files.");
        return nullptr;
    }
    // Reading happens before the document is listed or has a window, so after a failed read there
    // is nothing to take back.
    const DocumentResult result = document->OnOpenDocument(file);
    if (!result) {
        Tell(texts_.openFailed, file, result.reason);
        return nullptr;
    }
    document->SetPathName(file);
    document->SetModified(false);
    Document* adopted = Adopt(std::move(document), *tmpl);
    if (adopted && recent_) recent_->Add(file);
    return adopted;
}

Document* DocumentManager::OpenRecent(std::size_t index) {
    if (!recent_ || index >= recent_->Size()) return nullptr;
    // Copied because OpenPath may add to the recent list, after which the index could mean another
    // entry.
    const std::string path = recent_->Paths()[index];
    Document* document = OpenPath(path);
    if (!document && recent_) recent_->Remove(path);
    return document;
}

bool DocumentManager::Save(Document& document) {
    if (document.PathName().empty()) return SaveAs(document);
    return DoSave(document, document.PathName());
}

bool DocumentManager::SaveAs(Document& document) {
    FileChooserRequest request;
    request.save = true;
    request.title = texts_.saveAsTitle;
    if (DocTemplate* tmpl = document.Template(); tmpl && tmpl->HasFileType()) {
        request.filter = tmpl->FilterEntry() + "|";
        request.defaultExtension = tmpl->DefaultExtension();
    }
    if (!document.PathName().empty()) {
        const std::filesystem::path current(document.PathName());
        request.initialFolder = current.parent_path().string();
        request.initialName = current.filename().string();
    } else {
        // A new document titled Macro1 with extension mac is proposed as Macro1.mac.
        request.initialName = FileNameFromTitle(document.Title());
        if (!request.defaultExtension.empty())
            request.initialName += "." + request.defaultExtension;
    }
    request.promptOverwrite = true;
    request.overwriteQuestion = texts_.overwriteQuestion;
    if (ShowFileChooser(loop_, owner_, request) != modal_result::kOk || !request.chosen) {
        return false;
    }
    // The chooser ran a nested loop in which the document may have been closed; its address alone
    // is compared here, before anything reads it.
    if (!Contains(&document)) return false;
    return DoSave(document, NormalizeDocumentPath(*request.chosen));
}

// Save passes the document's own path string by reference, so path must not be read once the
// document is gone. Path, title and modified mark are updated after a successful write, so a
// failed save does not touch them here.
bool DocumentManager::DoSave(Document& document, const std::string& path) {
    const DocumentResult result = document.OnSaveDocument(path);
    if (!Contains(&document)) return false;
    if (!result) {
        if (!result.reason.empty()) Tell(texts_.saveFailed, path, result.reason);
        return false;
    }
    document.SetPathName(path);
    document.SetModified(false);
    if (recent_) recent_->Add(path);
    return true;
}

bool DocumentManager::SaveModified(Document& document) {
    if (!document.IsModified()) return true;
    const int answer = Tell(texts_.saveChanges, document.Title(), {});
    if (!Contains(&document)) return false;
    if (answer == modal_result::kYes) return Save(document);
    return answer == modal_result::kNo;
}

bool DocumentManager::Close(Document& document) {
    // The order matters: membership is checked before the document is used, and a busy document
    // refuses before the user is asked to save.
    if (!Contains(&document) || !document.CanClose() || !SaveModified(document)) return false;
    if (!Contains(&document)) return false;
    Discard(document);
    return true;
}

bool DocumentManager::CloseFrame(ChildFrame& frame) {
    if (!frames_.Contains(&frame)) return false;
    Document* document = frame.GetDocument();
    // Of two windows on one document, the first to close is simply destroyed; the second, now the
    // last, goes through Close and its question.
    if (!document || !Contains(document) || frames_.FramesOf(*document).size() > 1) {
        frames_.Destroy(frame);
        return true;
    }
    return Close(*document);
}

bool DocumentManager::CloseAll() {
    // This pass asks and closes nothing: with A, B and C open, Cancel at B leaves A open even if
    // it was just saved. Documents returns a copy, so the loop survives changes to the list during
    // the questions.
    for (Document* document : Documents()) {
        if (!Contains(document)) continue;
        if (!document->CanClose() || !SaveModified(*document)) return false;
    }
    for (Document* document : Documents())
        Discard(*document);
    return true;
}

ChildFrame* DocumentManager::CreateFrame(DocTemplate& tmpl, Document& document) {
    std::unique_ptr<ChildFrame> frame = tmpl.CreateFrame(loop_, document);
    if (!frame) return nullptr;
    frame->InitialUpdate();
    // The first update may run code that discards the document. The frame still belongs to this
    // function then and is destroyed on return.
    if (!Contains(&document)) return nullptr;
    return frames_.Add(std::move(frame), true);
}

std::vector<Document*> DocumentManager::Documents() const {
    std::vector<Document*> out;
    for (const auto& document : documents_)
        out.push_back(document.get());
    return out;
}

// Compares addresses without reading through the pointer, so callers may ask about a document that
// may already be destroyed.
bool DocumentManager::Contains(const Document* document) const {
    return std::any_of(documents_.begin(), documents_.end(),
                       [document](const auto& owned) { return owned.get() == document; });
}

Document* DocumentManager::FindByPath(const std::string& path) const {
    const std::string file = NormalizeDocumentPath(path);
    for (const auto& document : documents_) {
        // Unsaved documents have an empty path, which an empty search must not match.
        if (!file.empty() && document->PathName() == file) return document.get();
    }
    return nullptr;
}

Document* DocumentManager::ActiveDocument() const {
    ChildFrame* active = frames_.Active();
    return active ? active->GetDocument() : nullptr;
}

std::string DocumentManager::OpenFilter() const {
    std::string filter;
    for (const auto& tmpl : templates_)
        filter += tmpl->FilterEntry();
    // Each entry already ends in a bar and the list takes one more. With no file types the result
    // stays empty, which UpdateCommand uses to disable Open.
    return filter.empty() ? filter : filter + "|";
}

Document* DocumentManager::Adopt(std::unique_ptr<Document> owned, DocTemplate& tmpl) {
    Document& document = *owned;
    // Listed before the window is made, because CreateFrame gives up on a document that Contains
    // does not find.
    documents_.push_back(std::move(owned));
    document.SetTitleObserver([this, &document] {
        for (ChildFrame* frame : frames_.FramesOf(document))
            frames_.NotifyChanged(*frame);
    });
    if (!CreateFrame(tmpl, document)) {
        if (Contains(&document)) Discard(document);
        return nullptr;
    }
    return &document;
}

void DocumentManager::Discard(Document& document) {
    for (ChildFrame* frame : frames_.FramesOf(document))
        frames_.Destroy(*frame);
    auto it = std::find_if(documents_.begin(), documents_.end(),
                           [&](const auto& owned) { return owned.get() == &document; });
    if (it == documents_.end()) return;
    std::unique_ptr<Document> closed = std::move(*it);
    documents_.erase(it);
    // The observer refers to this manager and its frames, which the waiting document must no
    // longer reach; a title change in DeleteContents would otherwise call it.
    closed->SetTitleObserver(nullptr);
    closed->DeleteContents();
    loop_.DeleteLater(std::make_unique<ClosedDocument>(loop_, std::move(closed)));
}

int DocumentManager::Tell(const MessageBoxRequest& request, const std::string& arg,
                          const std::string& reason) {
    MessageBoxRequest box = request;
    // The reason is added after the replacement, so a %1 inside it stays as written.
    box.text = ReplaceAll(box.text, "%1", arg);
    if (!reason.empty()) box.text += "\n\n" + reason;
    return ShowMessageBox(loop_, owner_, box);
}

DocumentCommands::DocumentCommands(DocumentManager& manager, FileCommandNumbers numbers)
    : manager_(manager), numbers_(numbers) {}

Document* DocumentCommands::SavableActiveDocument() const {
    Document* document = manager_.ActiveDocument();
    const DocTemplate* tmpl = document ? document->Template() : nullptr;
    return (tmpl && tmpl->HasFileType()) ? document : nullptr;
}

bool DocumentCommands::UpdateCommand(int command, CommandState& state) {
    // Zero is the default of a number the application did not set, so it must not match newFile or
    // the others.
    if (command == 0) return false;
    if (command == numbers_.newFile) {
        state.enabled = manager_.NewTemplate() != nullptr;
    } else if (command == numbers_.open) {
        state.enabled = !manager_.OpenFilter().empty();
    } else if (command == numbers_.close) {
        state.enabled = manager_.ActiveDocument() != nullptr;
    } else if (command == numbers_.save || command == numbers_.saveAs) {
        state.enabled = SavableActiveDocument() != nullptr;
    } else if (const RecentFileList* recent = manager_.RecentFiles();
               recent && command >= recent->FirstCommand() &&
               command < recent->FirstCommand() + RecentFileList::kCapacity) {
        // The whole block of recent numbers is claimed, used or not: if it began at 100 with room
        // for four and held two entries, 102 would be handled but disabled.
        state.enabled = recent->IndexOfCommand(command).has_value();
    } else {
        return false;
    }
    return true;
}

// Checks its conditions itself and does not rely on UpdateCommand having run. A standard file
// command counts as handled even when there was no document to act on; a recent number without an
// entry does not.
bool DocumentCommands::OnCommand(int command) {
    if (command == 0) return false;
    if (command == numbers_.newFile) {
        manager_.New();
    } else if (command == numbers_.open) {
        manager_.Open();
    } else if (command == numbers_.close) {
        if (Document* document = manager_.ActiveDocument()) manager_.Close(*document);
    } else if (command == numbers_.save) {
        if (Document* document = SavableActiveDocument()) manager_.Save(*document);
    } else if (command == numbers_.saveAs) {
        if (Document* document = SavableActiveDocument()) manager_.SaveAs(*document);
    } else if (const RecentFileList* recent = manager_.RecentFiles();
               recent && recent->IndexOfCommand(command)) {
        manager_.OpenRecent(*recent->IndexOfCommand(command));
    } else {
        return false;
    }
    return true;
}

}  // namespace vadoreru
