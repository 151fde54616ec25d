#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vadoreru {

// Writes bytes to path so that the previous version survives any failure: the bytes go to a
// temporary file in the same folder, which is flushed to disk and then renamed over the target;
// finally the folder itself is flushed so the rename is durable. Returns an error text (naming the
// file and the reason) on failure, nothing on success; on failure the temporary file is removed.
// The file gets `mode` when given (0600 for secrets), otherwise an existing file keeps its mode
// and a new one gets 0666 less the umask.
std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::span<const std::uint8_t> bytes,
                                               std::optional<unsigned> mode = std::nullopt);

// Reads a whole file; an error text on failure.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& contents);

}  // namespace vadoreru
