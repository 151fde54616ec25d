#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vadoreru {

// Receiver and file bytes travel through JSON as the code points U+0000 .. U+00FF, one per byte,
// so every byte survives a round trip through a UTF-8 JSON text.

// Each byte as the code point of the same value, encoded in UTF-8.
std::string BytesToUtf8(std::string_view bytes);

// The reverse: nothing when the text is not valid UTF-8 or holds a code point above U+00FF.
std::optional<std::string> Utf8ToBytes(std::string_view utf8);

}  // namespace vadoreru
