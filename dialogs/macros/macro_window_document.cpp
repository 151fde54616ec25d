#include "dialogs/macros/macro_window_document.h"

#include "dialogs/macros/mac_view.h"

namespace vadoreru {

MacroDocument::~MacroDocument() {
    // The views hold the document's title and commands until they let go.
    DetachAllViews();
}

DocumentResult MacroDocument::OnOpenDocument(const std::string& path) {
    // A file that does not load leaves the document as it was; the reason goes to the user.
    if (const MacroLoadResult loaded = LoadMacroFile(path, macro_); !loaded) {
        return DocumentResult::Failure(loaded.message);
    }
    return DocumentResult::Success();
}

DocumentResult MacroDocument::OnSaveDocument(const std::string& path) {
    CVrnMacView* view = nullptr;
    for (View* candidate : Views()) {
        view = dynamic_cast<CVrnMacView*>(candidate);
        if (view) break;
    }
    // Without a macro window there are no edits to save; a window that refuses has said why.
    if (view == nullptr || !view->SaveToDocument()) return DocumentResult::Failure();
    if (auto error = SaveMacroFile(path, macro_)) return DocumentResult::Failure(*error);
    return DocumentResult::Success();
}

}  // namespace vadoreru
