#pragma once

#include <cstdint>
#include <span>

namespace vadoreru {

// Sees every byte the receiver link writes and reads, as it is written or read (before the
// receive side drops line feeds). A link without a tap costs one pointer test per read and write;
// a tap only looks and never changes what is sent.
class LinkTap {
  public:
    virtual ~LinkTap() = default;
    virtual void OnSent(std::span<const std::uint8_t> bytes) = 0;
    virtual void OnReceived(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace vadoreru
