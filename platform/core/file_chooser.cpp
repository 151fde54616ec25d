/*
 * Runs a file chooser as a modal and decides whether a path offered to it is accepted.
 * ShowFileChooser attaches the request to the modal entry and blocks; meanwhile OfferFileChoice
 * reads it back from the entry, checks the path, stores it and ends the modal. A refusal leaves
 * the modal running for another try.
 */
#include "platform/core/file_chooser.h"

#include <filesystem>

#include "platform/core/dialog.h"
#include "platform/core/event_loop.h"
#include "platform/core/string_util.h"

namespace vadoreru {

namespace {

int Ask(EventLoop& loop, const ModalEntry& chooser, const MessageBoxRequest& question,
        const std::string& path) {
    // Works on a copy, so the request keeps its %1 for the next offer.
    MessageBoxRequest request = question;
    request.text = ReplaceAll(request.text, "%1", path);
    return ShowMessageBox(loop, chooser.owner, request);
}

}  // namespace

int ShowFileChooser(EventLoop& loop, WindowId owner, FileChooserRequest& request) {
    // Drops an earlier choice, so a cancelled run leaves chosen empty.
    request.chosen.reset();
    ModalEntry entry;
    entry.kind = ModalEntry::Kind::kFileChooser;
    entry.owner = owner;
    entry.chooser = &request;
    return loop.RunModal(entry);
}

bool OfferFileChoice(EventLoop& loop, ModalEntry& entry, const std::string& offered) {
    auto* request = static_cast<FileChooserRequest*>(entry.chooser);
    if (!request || offered.empty()) return false;
    std::filesystem::path path(offered);
    if (!request->initialFolder.empty() && path.is_relative()) path = request->initialFolder / path;
    // With folder "/data" and extension "txt", "notes" becomes "/data/notes.txt", while "notes.md"
    // keeps its extension.
    if (!path.has_extension() && !request->defaultExtension.empty()) {
        path += "." + request->defaultExtension;
    }
    const std::string name = path.string();
    std::error_code ec;
    // With ec, a failed lookup counts as a missing file instead of throwing.
    const bool exists = std::filesystem::exists(path, ec);
    if (!request->save && !exists) {
        if (request->mustExist) {
            Ask(loop, entry, request->notFound, name);
            return false;
        }
        if (request->promptCreate &&
            Ask(loop, entry, request->createQuestion, name) != modal_result::kYes) {
            return false;
        }
    }
    if (request->save && exists && request->promptOverwrite &&
        Ask(loop, entry, request->overwriteQuestion, name) != modal_result::kYes) {
        return false;
    }
    if (request->nameCheck && !request->nameCheck(name)) return false;
    request->chosen = name;
    loop.EndModal(entry, modal_result::kOk);
    return true;
}

}  // namespace vadoreru
