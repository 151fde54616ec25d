#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vadoreru::firmware {

// A Zemba image is the first 0x78000 bytes of its file: 16-bit little-endian words, 0xFFFF being
// erased memory, the first word the image checksum the toolkit writes.
inline constexpr std::size_t kZembaImageSize = 0x78000;
inline constexpr std::size_t kZembaBlockSize = 256;

enum class ZembaImageError {
    kNone,
    kTooSmall,      // fewer than kZembaImageSize bytes
    kThreeEscapes,  // three 0x1B bytes in a row: the boot loader would take them as a command
};

struct ZembaImage {
    ZembaImageError error = ZembaImageError::kNone;
    std::vector<std::uint8_t> bytes;   // kZembaImageSize bytes, checksum word in place
    std::uint32_t transferLength = 0;  // the end of the 256-byte block of the last used word
};

// Checks and prepares the file's bytes (anything behind the image is ignored). progress, when
// given, hears the percent checked each time it grows.
ZembaImage PrepareZembaImage(std::span<const std::uint8_t> file,
                             const std::function<void(int percent)>& progress = {});

// The message text of a failed preparation (shown with the error icon).
std::string ZembaImageErrorText(ZembaImageError error);

// The check byte sent after each block: each byte XORed in, then rotated left by one bit.
std::uint8_t BlockCheckByte(std::span<const std::uint8_t> block);

}  // namespace vadoreru::firmware
