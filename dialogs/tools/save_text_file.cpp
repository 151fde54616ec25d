/*
 * Lets the user pick a target file and writes text to it. The two steps are separate calls, so a
 * caller can stop at a cancelled chooser before it builds the text. Both return an optional string
 * with opposite senses: empty means cancelled from the chooser, but success from the writer.
 */
#include "dialogs/tools/save_text_file.h"

#include <cstdint>
#include <span>

#include "platform/core/atomic_file.h"
#include "platform/core/file_chooser.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

std::optional<std::string> ChooseFileToSave(EventLoop& loop, WindowId owner, std::string title,
                                            int filterString, std::string defaultExtension,
                                            std::string initialName) {
    FileChooserRequest request;
    request.save = true;
    request.title = std::move(title);
    request.filter = std::string(LoadString(filterString));
    request.defaultExtension = std::move(defaultExtension);
    request.initialName = std::move(initialName);
    request.promptOverwrite = true;
    request.overwriteQuestion =
        MessageTemplateFromString(str::kFileExistsReplace, MessageBoxRequest::Icon::kWarning,
                                  MessageBoxRequest::Buttons::kYesNo);
    if (ShowFileChooser(loop, owner, request) != modal_result::kOk) return std::nullopt;
    return request.chosen;
}

std::optional<std::string> SaveTextFile(const std::string& path, std::string_view text) {
    // The bytes go out exactly as they stand, with no newline conversion; the span only borrows
    // text.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteFileAtomically(path, std::span<const std::uint8_t>(bytes, text.size()));
}

}  // namespace vadoreru
