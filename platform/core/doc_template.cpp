/*
 * Turns a document type's registration string into its names, filter and extension, and builds the
 * document, frame and view of that type. The strings decide which paths the type claims and how
 * its new documents are titled. A missing frame or view factory falls back to the plain class,
 * while a factory that returns nothing makes the creation fail. The document must exist before
 * CreateFrame, since the view is built on it.
 */
#include "platform/core/doc_template.h"

#include "platform/core/child_frame.h"
#include "platform/core/document.h"

namespace vadoreru {

namespace {

// Folds ASCII letters alone, whatever the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    // Also keeps the size subtraction below from wrapping around.
    if (end.size() > text.size()) return false;
    text.remove_prefix(text.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        if (Lower(text[i]) != Lower(end[i])) return false;
    }
    return true;
}

}  // namespace

DocTemplateStrings DocTemplateStrings::Parse(std::string_view registration) {
    DocTemplateStrings strings;
    std::string* fields[] = {&strings.windowTitle,  &strings.typeName,  &strings.newName,
                             &strings.filterName,   &strings.extension, &strings.shellTypeId,
                             &strings.shellTypeName};
    for (std::string* field : fields) {
        // With "\nMacro\nX" the first three fields become empty, "Macro" and "X"; no newline
        // follows, so the loop ends and the others stay empty. Text after a seventh field is
        // ignored.
        const std::size_t end = registration.find('\n');
        *field = std::string(registration.substr(0, end));
        if (end == std::string_view::npos) break;
        registration.remove_prefix(end + 1);
    }
    return strings;
}

DocTemplate::DocTemplate(int resourceId, std::string_view registration, Factories factories)
    : resourceId_(resourceId),
      strings_(DocTemplateStrings::Parse(registration)),
      factories_(std::move(factories)) {}

std::string DocTemplate::FilterEntry() const {
    if (!HasFileType()) return {};
    return strings_.filterName + "|*" + strings_.extension + "|";
}

std::string DocTemplate::DefaultExtension() const {
    const std::string& ext = strings_.extension;
    return (!ext.empty() && ext.front() == '.') ? ext.substr(1) : ext;
}

bool DocTemplate::MatchesPath(std::string_view path) const {
    return HasFileType() && EndsWithIgnoringCase(path, strings_.extension);
}

std::string DocTemplate::NextNewTitle() {
    const std::string& base = !strings_.newName.empty()    ? strings_.newName
                              : !strings_.typeName.empty() ? strings_.typeName
                                                           : std::string("Untitled");
    // The counter rises before use, so base Macro gives Macro1, then Macro2.
    return base + std::to_string(++newCount_);
}

std::unique_ptr<Document> DocTemplate::CreateDocument() {
    if (!factories_.document) return nullptr;
    std::unique_ptr<Document> document = factories_.document();
    if (document) document->SetTemplate(this);
    return document;
}

std::unique_ptr<ChildFrame> DocTemplate::CreateFrame(EventLoop& loop, Document& document) {
    std::unique_ptr<ChildFrame> frame =
        factories_.frame ? factories_.frame(loop) : std::make_unique<ChildFrame>(loop);
    if (!frame) return nullptr;
    frame->SetTemplate(this);
    std::unique_ptr<View> view =
        factories_.view ? factories_.view(loop, document) : std::make_unique<View>(loop, document);
    // Returning here destroys the frame made above.
    if (!view) return nullptr;
    frame->SetView(std::move(view));
    return frame;
}

}  // namespace vadoreru
