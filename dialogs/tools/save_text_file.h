#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/window_id.h"

namespace vadoreru {

class EventLoop;

// The platform's file-save chooser with a filter from the string table ("Text (*.txt)|*.txt||"),
// asking before it replaces an existing file; the chosen path, or nothing when cancelled.
std::optional<std::string> ChooseFileToSave(EventLoop& loop, WindowId owner, std::string title,
                                            int filterString, std::string defaultExtension,
                                            std::string initialName = {});

// Writes text to path through the atomic writer: the old file survives any failure. An error
// text, or nothing on success.
std::optional<std::string> SaveTextFile(const std::string& path, std::string_view text);

}  // namespace vadoreru
