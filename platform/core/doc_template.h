#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vadoreru {

class ChildFrame;
class Document;
class EventLoop;
class View;

// The parts of a document type's registration string, written as fields separated by "\n":
// "\nMacro\nVorrin Macro\nMacro Files (*.mac)\n.mac\n\n" gives no window title, the type name
// "Macro", the name for new documents "Vorrin Macro", the filter name "Macro Files (*.mac)" and
// the extension ".mac". Missing fields are empty.
struct DocTemplateStrings {
    std::string windowTitle;
    std::string typeName;
    std::string newName;
    std::string filterName;
    std::string extension;  // with its dot, as registered
    std::string shellTypeId;
    std::string shellTypeName;

    static DocTemplateStrings Parse(std::string_view registration);
};

// A document type: its strings and how to make its document, its frame and its view.
class DocTemplate {
  public:
    struct Factories {
        std::function<std::unique_ptr<Document>()> document;
        // The frame's class; a plain ChildFrame when not given.
        std::function<std::unique_ptr<ChildFrame>(EventLoop&)> frame;
        // The view inside a new frame; a plain View when not given.
        std::function<std::unique_ptr<View>(EventLoop&, Document&)> view;
    };

    // resourceId names the menu and resources of the type's windows (3 for macros).
    DocTemplate(int resourceId, std::string_view registration, Factories factories);

    int ResourceId() const { return resourceId_; }
    const DocTemplateStrings& Strings() const { return strings_; }

    // Whether File New may make this type (it has a type name).
    bool OffersNew() const { return !strings_.typeName.empty(); }
    // Whether documents of this type live in files (it has a filter and an extension).
    bool HasFileType() const { return !strings_.filterName.empty() && !strings_.extension.empty(); }
    // The chooser filter of this type, "Macro Files (*.mac)|*.mac|", without the closing "|".
    std::string FilterEntry() const;
    // The extension without its dot ("mac"), for choosers.
    std::string DefaultExtension() const;
    // Whether path ends in this type's extension, ignoring letter case.
    bool MatchesPath(std::string_view path) const;

    // The title of the next new document: the name for new documents (else the type name, else
    // "Untitled") followed by a number that counts up from 1 for the life of the template.
    std::string NextNewTitle();

    std::unique_ptr<Document> CreateDocument();
    // A frame with its view on document; none when the type cannot make one.
    std::unique_ptr<ChildFrame> CreateFrame(EventLoop& loop, Document& document);

  private:
    int resourceId_;
    DocTemplateStrings strings_;
    Factories factories_;
    int newCount_ = 0;
};

}  // namespace vadoreru
