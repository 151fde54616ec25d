/*
 * Validates a Zemba image, writes its checksum and works out how much of it has to be sent. One
 * pass over the bytes looks for escape runs, sums the words, notes the last used word and reports
 * progress. The checksum goes into the copy, never into the caller's bytes, and the start of the
 * copy is then searched for escapes again. Failures leave the byte vector empty and set an error
 * that can be turned into message text.
 */
#include "firmware/zemba_image.h"

namespace vadoreru::firmware {

namespace {

constexpr std::uint8_t kEscape = 0x1B;

// Whether three escape bytes follow one another anywhere in bytes.
bool HasThreeEscapes(std::span<const std::uint8_t> bytes) {
    int run = 0;
    for (const std::uint8_t b : bytes) {
        run = b == kEscape ? run + 1 : 0;
        if (run == 3) return true;
    }
    return false;
}

}  // namespace

ZembaImage PrepareZembaImage(std::span<const std::uint8_t> file,
                             const std::function<void(int percent)>& progress) {
    ZembaImage image;
    if (file.size() < kZembaImageSize) {
        image.error = ZembaImageError::kTooSmall;
        return image;
    }
    const std::span<const std::uint8_t> data = file.first(kZembaImageSize);
    std::uint16_t sum = 0;
    std::size_t lastUsed = 0;
    int run = 0;
    int shown = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        run = data[i] == kEscape ? run + 1 : 0;
        if (run == 3) {
            image.error = ZembaImageError::kThreeEscapes;
            return image;
        }
        if (i % 2 == 0) {
            // The image size is even, so i + 1 stays in range for every even i.
            const auto word = static_cast<std::uint16_t>(data[i] | (data[i + 1] << 8));
            // The first four bytes stay out of the sum, so the old checksum word has no effect on
            // it.
            if (i >= 4) sum = static_cast<std::uint16_t>(sum + word);
            if (word != 0xFFFF) lastUsed = i;
        }
        // The last index gives 99, so progress never hears 100.
        const int percent = static_cast<int>(static_cast<std::uint64_t>(i) * 100 / kZembaImageSize);
        if (progress && percent > shown) {
            shown = percent;
            progress(percent);
        }
    }
    image.bytes.assign(data.begin(), data.end());
    // Modulo 65536, this word plus the sum gives 0xABCD.
    const auto checksum = static_cast<std::uint16_t>(0xABCD - sum);
    image.bytes[0] = static_cast<std::uint8_t>(checksum & 0xFF);
    image.bytes[1] = static_cast<std::uint8_t>(checksum >> 8);
    // The checksum word itself may make a run of escapes with the bytes around it.
    if (HasThreeEscapes(std::span<const std::uint8_t>(image.bytes).first(5))) {
        image.bytes.clear();
        image.error = ZembaImageError::kThreeEscapes;
        return image;
    }
    // Rounds up to a block end: last word at 0x1FE gives 0x200, at 0x200 gives 0x300, and a fully
    // erased image still gives 256.
    image.transferLength = static_cast<std::uint32_t>((lastUsed + 256) & ~std::size_t{0xFF});
    return image;
}

std::string ZembaImageErrorText(ZembaImageError error) {
    switch (error) {
        case ZembaImageError::kTooSmall:
            return "Program file is too small. The file is unuseable.";
        case ZembaImageError::kThreeEscapes:
            return "Program file violates Daskel download protocol. The file is unuseable.";
        case ZembaImageError::kNone:
            break;
    }
    return {};
}

std::uint8_t BlockCheckByte(std::span<const std::uint8_t> block) {
    std::uint8_t v = 0;
    for (const std::uint8_t b : block) {
        const auto x = static_cast<std::uint8_t>(v ^ b);
        // A single byte 0x81 yields 0x03, its top bit coming back in at the bottom.
        v = static_cast<std::uint8_t>((x << 1) | (x >> 7));
    }
    return v;
}

}  // namespace vadoreru::firmware
