#pragma once

#include <string>

#include "macros/macro_document.h"
#include "platform/core/document.h"

namespace vadoreru {

// The macro as a document of the desktop program: New, Open and Save of a ".mac" file. Between
// saves the macro window edits its own copy; Save asks the first macro window to hand it over
// (CVrnMacView::SaveToDocument) and then writes the file atomically.
class MacroDocument final : public Document {
  public:
    MacroDocument() = default;
    ~MacroDocument() override;

    CVrnMacDoc& Macro() { return macro_; }
    const CVrnMacDoc& Macro() const { return macro_; }

    DocumentResult OnOpenDocument(const std::string& path) override;
    DocumentResult OnSaveDocument(const std::string& path) override;
    void DeleteContents() override { macro_.DeleteContents(); }

  private:
    CVrnMacDoc macro_;
};

}  // namespace vadoreru
