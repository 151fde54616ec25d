// Firmware files and the receiver's area table from arbitrary bytes: the Zemba image preparation,
// the names of all three families' files, the Intel-hex line reader and the area table. Whatever
// comes in, the results must keep their promises.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "firmware/area_table.h"
#include "firmware/h86_lines.h"
#include "firmware/h86_name.h"
#include "firmware/image_names.h"
#include "firmware/kernel_file.h"
#include "firmware/zemba_image.h"

namespace {

using namespace vadoreru::firmware;

// Unlike assert, this also stops a build with NDEBUG, and the fuzzer records the abort as a crash.
void Require(bool condition) {
    if (!condition) std::abort();
}

// The static is set on the first call, so all later inputs in this process reuse one file instead
// of creating one each.
const std::string& ScratchFile() {
    static const std::string path = [] {
        std::string pattern = "/tmp/vadoreru-fuzz-h86-XXXXXX";
        // mkstemp replaces the X characters in place, so pattern holds the real name afterwards.
        const int fd = ::mkstemp(pattern.data());
        Require(fd >= 0);
        ::close(fd);
        return pattern;
    }();
    return path;
}

void CheckZembaImage(std::span<const std::uint8_t> bytes) {
    const ZembaImage image = PrepareZembaImage(bytes);
    if (image.error != ZembaImageError::kNone) {
        // A failed preparation must not leave a half-built image behind.
        Require(image.bytes.empty());
        return;
    }
    Require(image.bytes.size() == kZembaImageSize);
    Require(image.transferLength % kZembaBlockSize == 0);
    // The lower bound holds even for a fully erased image, which still transfers its first block.
    Require(image.transferLength >= kZembaBlockSize && image.transferLength <= kZembaImageSize);
    // One changed byte always changes a block's check byte.
    std::vector<std::uint8_t> block(image.bytes.begin(), image.bytes.begin() + kZembaBlockSize);
    const std::uint8_t before = BlockCheckByte(block);
    // An index taken from one byte is at most 255, just inside the block. XOR and rotation are
    // both reversible, so the difference made here survives to the end.
    block[bytes.empty() ? 0 : bytes[0]] ^= 0x5A;
    Require(BlockCheckByte(block) != before);
}

// The input as the start of an otherwise erased image, so that the preparation runs its walk.
void CheckPaddedImage(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> image(kZembaImageSize, 0xFF);
    // Input longer than an image is cut, so the copy cannot run past the vector.
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    CheckZembaImage(image);
}

void CheckNames(std::string_view text) {
    if (const auto name = ParseH86Name(text)) {
        Require(name->areaNumber >= 0 && name->areaNumber <= 99);
        Require(name->fileVersion.size() == 8);
        // Parsing and checking must agree: with the full range of areas, any name that parses also
        // passes the check.
        Require(CheckH86Name(text, "00", "99"));
    }
    if (const auto key = OstrelVersionKey(text)) Require(key->size() == 4);
    (void)ZembaVersionText(text);
    // Bytes 0 to 7 serve as the kernel version and 8 to 15 as the file version; the low four bits
    // of byte 0 give an area from 0 to 15.
    if (text.size() >= 16) {
        (void)CheckKernelCompatibility(text.substr(0, 8), text.substr(8, 8), text[0] & 0x0F);
    }
}

void CheckLines(std::string_view text) {
    {
        // The inner scope closes the stream, which flushes it, before the reader opens the file;
        // trunc removes the previous input.
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    H86LineReader reader;
    Require(reader.Open(ScratchFile()));
    std::uint64_t last = 0;
    std::uint64_t bytes = 0;
    while (const auto line = reader.NextLine()) {
        Require(reader.Position() > last || line->empty());
        Require(line->find('\n') == std::string::npos);
        bytes += line->size();
        last = reader.Position();
    }
    Require(!reader.ReadFailed());
    // After the last line the position must equal the file size, which shows that every line end
    // was counted.
    Require(last == reader.Length() || text.empty());
    // Line ends are removed from the lines, so their sizes can only add up to the input size or
    // less.
    Require(bytes <= text.size());
}

void CheckAreaTable(std::string_view text) {
    const auto rows = ReadAreaTable(text);
    // Refusing the text is a valid outcome; only accepted rows have limits to keep.
    if (!rows) return;
    for (const AreaRow& row : *rows) {
        Require(row.status.size() <= 49 && row.version.size() <= 49);
        (void)SwitchableArea(row);
    }
    const AreaSummary s = SummariseAreas(*rows, 1);
    Require(s.kernelVersion.size() <= 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Input shorter than an image ends at the size check here; the padded call after it takes the
    // same bytes past that check.
    CheckZembaImage(bytes);
    CheckPaddedImage(bytes);
    CheckNames(text);
    CheckLines(text);
    CheckAreaTable(text);
    return 0;
}
