/*
 * Plays a receiver's boot loader as a state machine fed one byte at a time. After the hello
 * sequence, a "$" brings it to the synced stage, an eight-byte header then announces the image
 * length, and the image follows in blocks, each with a check byte. Receive passes a byte to the
 * command or the data handler according to stage_. Accepted blocks collect in image_ until the
 * announced length is reached; the padded image is then checked and the loader turns itself off.
 */
#include "simulator/zemba/zemba_boot_loader.h"

#include <algorithm>

namespace vadoreru::sim {

namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kBlockFits = 0x00;
constexpr std::uint8_t kBlockAgain = 0x03;
constexpr std::uint8_t kHeader[4] = {0x00, 0x08, 0x00, 0x00};

std::span<const std::uint8_t> Text(std::string_view text) {
    return AsByteSpan(text);
}

}  // namespace

// Each byte is XORed in and the result is rotated left by one bit, so the order of the bytes
// counts: 0x81, 0x01 gives 0x04, while 0x01, 0x81 gives 0x07.
std::uint8_t ZembaBootLoader::BlockCheck(std::span<const std::uint8_t> block) {
    std::uint8_t v = 0;
    for (std::uint8_t b : block) {
        v ^= b;
        v = static_cast<std::uint8_t>((v << 1) | (v >> 7));
    }
    return v;
}

// Adds up little-endian 16-bit words. The first word is the one that balances the sum, and bytes 2
// and 3 are left out: if the words from offset 4 add up to 0x1000, the first must be 0x9BCD.
// Wrapping of the sum does not disturb the low 16 bits that are compared.
bool ZembaBootLoader::ImageChecksumFits(std::span<const std::uint8_t> image) {
    if (image.size() < 4 || image.size() % 2 != 0) return false;
    unsigned sum = 0;
    for (std::size_t i = 4; i + 1 < image.size(); i += 2) {
        sum += static_cast<unsigned>(image[i] | (image[i + 1] << 8));
    }
    sum += static_cast<unsigned>(image[0] | (image[1] << 8));
    return (sum & 0xFFFF) == 0xABCD;
}

void ZembaBootLoader::Answer(Responder& out, std::string_view name,
                             std::span<const std::uint8_t> bytes) {
    if (const auto refusal = out.BeginCommand(name)) {
        (void)refusal;
        return;  // a loader that is told to keep quiet says nothing
    }
    out.Send(bytes);
}

void ZembaBootLoader::Start(int startMs, Responder& out) {
    // The stage is set before the refusal test, so the loader is entered even when its greeting is
    // held back.
    stage_ = Stage::kEntered;
    pending_.clear();
    if (out.BeginCommand("BOOT,HELLO")) return;
    out.Note("boot loader");
    out.Pause(startMs);
    out.Send(Text("####"));
}

bool ZembaBootLoader::Receive(std::span<const std::uint8_t> bytes, Responder& out) {
    for (std::uint8_t b : bytes) {
        const bool done =
            stage_ == Stage::kReceiving ? ReceiveDataByte(b, out) : ReceiveCommandByte(b, out);
        // Bytes that follow the end of the image in the same call are not read. True means the
        // transfer is over, whether or not the image was good.
        if (done) return true;
    }
    return false;
}

bool ZembaBootLoader::ReceiveCommandByte(std::uint8_t b, Responder& out) {
    pending_.push_back(b);
    // The hello sequence restarts the loader whatever it was doing.
    if (pending_.size() >= 6 &&
        std::equal(std::begin(kHello), std::end(kHello), pending_.end() - 6)) {
        pending_.clear();
        stage_ = Stage::kEntered;
        Answer(out, "BOOT,HELLO", Text("####"));
        return false;
    }
    if (pending_.size() < 6 && std::equal(pending_.begin(), pending_.end(), std::begin(kHello))) {
        return false;  // perhaps the hello sequence is coming
    }
    // "$" syncs only as the first pending byte; later in a header, the same value is plain data.
    if (b == '$' && pending_.size() == 1) {
        pending_.clear();
        stage_ = Stage::kSynced;
        const std::uint8_t ack = kAck;
        Answer(out, "BOOT,SYNC", {&ack, 1});
        return false;
    }
    if (stage_ != Stage::kSynced) {
        pending_.clear();  // the loader waits for the hello sequence or "$"
        return false;
    }
    if (pending_.size() < 8) return false;
    const bool headerFits = std::equal(std::begin(kHeader), std::end(kHeader), pending_.begin());
    // The length comes with its high byte first, unlike the image's checksum words: 00 01 00 00 is
    // 65536.
    const std::size_t length = (static_cast<std::size_t>(pending_[4]) << 24) |
                               (static_cast<std::size_t>(pending_[5]) << 16) |
                               (static_cast<std::size_t>(pending_[6]) << 8) | pending_[7];
    pending_.clear();
    // Going back to this stage first means that a refused header needs a new "$" before another is
    // read.
    stage_ = Stage::kEntered;
    if (headerFits && length == 0) {
        Answer(out, "BOOT,RESET", Text("Reset 0123Abort"));
        return false;
    }
    if (!headerFits || length > kImageSize || length % kBlockSize != 0) {
        Answer(out, "BOOT,LENGTH", Text("Abort"));
        return false;
    }
    // An accepted length gets no reply bytes; the first answer comes after the first block.
    if (out.BeginCommand("BOOT,LENGTH")) return false;
    stage_ = Stage::kReceiving;
    expected_ = length;
    image_.clear();
    image_.reserve(length);
    block_.clear();
    out.Note("boot loader: image of " + std::to_string(length) + " bytes");
    return false;
}

bool ZembaBootLoader::ReceiveDataByte(std::uint8_t b, Responder& out) {
    const std::size_t blockLength = std::min(kBlockSize, expected_ - image_.size());
    // The byte after a full block is its check byte. Data bytes skip the command handler, so a
    // hello sequence inside the image has no effect.
    if (block_.size() < blockLength) {
        block_.push_back(b);
        return false;
    }
    // b is the block's check byte.
    const std::optional<Refusal> refusal = out.BeginCommand("BOOT,BLOCK");
    if (refusal == Refusal::kError) {
        // The loader gives up on the image and waits to be greeted again.
        block_.clear();
        image_.clear();
        stage_ = Stage::kEntered;
        out.Send(Text("Abort"));
        out.Note("boot loader: image aborted");
        return false;
    }
    // A refusal other than kError counts as a bad block: image_ does not grow, and the same block
    // is expected again.
    const bool fits = !refusal && b == BlockCheck(block_);
    if (fits) image_.insert(image_.end(), block_.begin(), block_.end());
    block_.clear();
    const std::uint8_t answer = fits ? kBlockFits : kBlockAgain;
    out.Send({&answer, 1});
    if (image_.size() < expected_) return false;

    // The "U" follows the last block's answer at once: a toolkit that holds between commands must
    // keep it for the command that waits for it.
    Bytes whole = image_;
    // The checksum covers the full image size, so a shorter image must allow for the padding: each
    // 0xFFFF word lowers the 16-bit sum by one, and 256 missing bytes lower it by 128.
    whole.resize(kImageSize, 0xFF);
    const bool good = ImageChecksumFits(whole);
    if (good) ++imagesProgrammed_;
    out.Send(Text(good ? "U" : "Reset"));
    out.Note(good ? "boot loader: image programmed, restarting"
                  : "boot loader: image checksum wrong, old software kept");
    stage_ = Stage::kOff;
    return true;
}

}  // namespace vadoreru::sim
