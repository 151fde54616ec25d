#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/modal.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class EventLoop;

// A file-open or file-save chooser. The filter is written "Description (*.ext)|*.ext||"; the
// name check lets the caller refuse a name and keep the chooser open (it shows its own message).
struct FileChooserRequest {
    bool save = false;
    std::string title;
    std::string filter;
    std::string defaultExtension;  // without the dot; added to a name that has none
    std::string initialFolder;
    std::string initialName;
    bool mustExist = false;        // open: the file must exist
    bool promptCreate = false;     // open: ask before naming a file that does not exist
    bool promptOverwrite = false;  // save: ask before replacing an existing file
    std::function<bool(const std::string& path)> nameCheck;

    // The texts of the chooser's own questions and warnings (%1 is the file's name); callers take
    // them from the string table.
    MessageBoxRequest notFound;
    MessageBoxRequest createQuestion;
    MessageBoxRequest overwriteQuestion;

    std::optional<std::string> chosen;  // set when the chooser ends with OK
};

// Runs the chooser; the result is OK with `chosen` set, or Cancel.
int ShowFileChooser(EventLoop& loop, WindowId owner, FileChooserRequest& request);

// The user offers a path (typed or picked). Applies the default extension, the existence rules
// (asking the questions as nested message boxes) and the name check; when all agree the chooser
// ends with OK and true is returned; otherwise it stays open.
bool OfferFileChoice(EventLoop& loop, ModalEntry& entry, const std::string& path);

}  // namespace vadoreru
