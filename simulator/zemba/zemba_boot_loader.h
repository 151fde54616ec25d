#pragma once

#include <cstdint>
#include <span>

#include "simulator/core/bytes.h"
#include "simulator/receiver.h"

namespace vadoreru::sim {

// The Zemba boot loader, byte by byte. It starts when the receiver gets the six bytes
// 02 7F 00 04 83 03 and answers "####"; "$" is answered 0x06; the eight bytes 00 08 00 00 and a
// 32-bit length (most significant byte first) either reset it ("Reset 0123Abort", length 0) or
// announce an image of that many bytes, which then comes in 256-byte blocks, each followed by
// its check byte (answered 0x00 when it fits, 0x03 when the block must come again, "Abort" when
// the loader gives the image up). After the
// last block the image is programmed and the loader answers "U" ("Reset" when the image
// checksum is wrong and the old software stays) and the receiver restarts.
class ZembaBootLoader {
  public:
    static constexpr std::uint8_t kHello[6] = {0x02, 0x7F, 0x00, 0x04, 0x83, 0x03};
    static constexpr std::size_t kImageSize = 491520;
    static constexpr std::size_t kBlockSize = 256;

    bool Active() const { return stage_ != Stage::kOff; }
    // The hello sequence has been seen: the loader starts after startMs.
    void Start(int startMs, Responder& out);
    // Bytes while the loader runs. Returns true when the loader has finished (the receiver
    // restarts with its normal software).
    bool Receive(std::span<const std::uint8_t> bytes, Responder& out);

    int imagesProgrammed() const { return imagesProgrammed_; }
    std::size_t imageLength() const { return expected_; }

    // The check byte of a block: each byte is exclusive-ored in and the result rotated left by
    // one bit.
    static std::uint8_t BlockCheck(std::span<const std::uint8_t> block);
    // Whether the image's checksum word (bytes 0 and 1) makes the word sum come to 0xABCD.
    static bool ImageChecksumFits(std::span<const std::uint8_t> image);

  private:
    enum class Stage { kOff, kEntered, kSynced, kReceiving };

    bool ReceiveCommandByte(std::uint8_t b, Responder& out);
    bool ReceiveDataByte(std::uint8_t b, Responder& out);
    void Answer(Responder& out, std::string_view name, std::span<const std::uint8_t> bytes);

    Stage stage_ = Stage::kOff;
    Bytes pending_;  // command bytes collected so far
    std::size_t expected_ = 0;
    Bytes image_;
    Bytes block_;
    int imagesProgrammed_ = 0;
};

}  // namespace vadoreru::sim
