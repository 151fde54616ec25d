#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru {

// A growable byte buffer with the text operations that sentence builders, reply parsers and
// dialogs use to cut and compare receiver text. It may hold any byte, including 0.
//
// Positions count from 0; searches return kNotFound (-1) when nothing matches. Text arguments are
// byte strings; a set argument is a text whose characters form the set.
class CBinaryData {
  public:
    static constexpr std::ptrdiff_t kNotFound = -1;
    // Text views of a buffer stop after this many bytes.
    static constexpr std::size_t kTextLimit = 2048;

    CBinaryData() = default;
    CBinaryData(const void* data, std::size_t n);
    virtual ~CBinaryData() = default;
    CBinaryData(const CBinaryData&) = default;
    CBinaryData& operator=(const CBinaryData&) = default;
    CBinaryData(CBinaryData&&) noexcept = default;
    CBinaryData& operator=(CBinaryData&&) noexcept = default;

    static CBinaryData FromText(std::string_view t);

    std::size_t Size() const { return bytes_.size(); }
    bool IsEmpty() const { return bytes_.empty(); }
    void Clear() { bytes_.clear(); }

    // Copies the other buffer's bytes; the text copy stays as it is.
    void Assign(const CBinaryData& other) { bytes_ = other.bytes_; }
    void SetText(std::string_view t);
    void Append(const CBinaryData& other);
    void Append(std::string_view t);
    void AppendByte(std::uint8_t b) { bytes_.push_back(b); }
    void AppendBytes(const void* data, std::size_t n);
    CBinaryData Plus(std::string_view t) const;

    // Smallest position p at or after `from` where the bytes begin with t. An empty t is found at
    // `from` of a non-empty buffer and nowhere in an empty one.
    std::ptrdiff_t Find(std::string_view t, std::size_t from = 0) const;
    std::ptrdiff_t FindByte(std::uint8_t c, std::size_t from = 0) const;
    std::ptrdiff_t FindLastByte(std::uint8_t c) const;

    CBinaryData Mid(std::size_t p) const;
    CBinaryData Mid(std::size_t p, std::size_t n) const;
    CBinaryData Left(std::size_t n) const;
    // Like Mid(p), but a position at or past the end gives a copy of the whole buffer.
    CBinaryData Tail(std::size_t p) const;
    CBinaryData SpanExcluding(std::string_view set) const;
    void TrimLeft(std::string_view set);
    void TrimRight(std::string_view set);
    void RemoveByte(std::uint8_t c);
    // Removes the first n bytes (all of them when n >= Size()).
    void RemoveFront(std::size_t n);
    void MakeUpper();
    bool Equals(const CBinaryData& other) const { return bytes_ == other.bytes_; }
    bool operator==(const CBinaryData& other) const { return Equals(other); }

    // The content as text: at most kTextLimit bytes, ending before the first 0 byte.
    std::string Text() const;
    // strncmp(Text(), t, Size()): 0 means equal. An empty buffer equals every text.
    int CompareText(std::string_view t) const;
    int CompareTextNoCase(std::string_view t) const;
    // Refreshes the text copy from the bytes.
    void UpdateText() { text_ = Text(); }
    const std::string& text() const { return text_; }

    // All bytes, including any 0 bytes and beyond the text limit.
    std::string_view View() const;
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::string text_;
};

}  // namespace vadoreru
