/*
 * Cuts, searches and compares a byte vector that may hold 0 bytes. Searches and cuts work on the
 * full byte range, while the comparisons go through Text and so see only what lies before the
 * first 0 byte and within kTextLimit. Cutting methods return new buffers; the Append, Trim and
 * Remove methods change this one. None of the edits here refreshes the text copy, so text() stays
 * old until UpdateText runs.
 */
#include "commands/binary_data.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vadoreru {

namespace {

bool InSet(std::uint8_t b, std::string_view set) {
    return set.find(static_cast<char>(b)) != std::string_view::npos;
}

// Plain ASCII arithmetic, independent of the locale: 'a' (97) becomes 'A' (65), and bytes from
// 0x80 up stay as they are.
std::uint8_t UpperAscii(std::uint8_t b) {
    return (b >= 'a' && b <= 'z') ? b - ('a' - 'A') : b;
}

// strncmp over at most n bytes of two NUL-terminated texts, optionally ignoring letter case.
int CompareLimited(const std::string& a, const std::string& b, std::size_t n, bool noCase) {
    // The limit decides prefix cases: with n = 2, "AB" against "ABC" gives 0, while with n = 3,
    // "ABC" against "AB" meets 'C' against the 0 used past the end and gives 1.
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t x = i < a.size() ? static_cast<std::uint8_t>(a[i]) : 0;
        std::uint8_t y = i < b.size() ? static_cast<std::uint8_t>(b[i]) : 0;
        if (noCase) {
            x = UpperAscii(x);
            y = UpperAscii(y);
        }
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
    return 0;
}

// The part of t that a C string comparison sees: up to its first 0 byte.
std::string AsCString(std::string_view t) {
    // find gives npos, the largest size_t, when there is no 0 byte, so min then keeps the whole
    // text.
    return std::string(t.substr(0, std::min(t.size(), t.find('\0'))));
}

}  // namespace

CBinaryData::CBinaryData(const void* data, std::size_t n) {
    AppendBytes(data, n);
}

CBinaryData CBinaryData::FromText(std::string_view t) {
    CBinaryData d;
    d.SetText(t);
    return d;
}

void CBinaryData::SetText(std::string_view t) {
    bytes_.assign(t.begin(), t.end());
}

void CBinaryData::Append(const CBinaryData& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
}

void CBinaryData::Append(std::string_view t) {
    bytes_.insert(bytes_.end(), t.begin(), t.end());
}

void CBinaryData::AppendBytes(const void* data, std::size_t n) {
    // Returning first lets data be null for an empty range, as it can be when Left copies an empty
    // buffer.
    if (n == 0) return;
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
}

CBinaryData CBinaryData::Plus(std::string_view t) const {
    CBinaryData d(*this);
    d.Append(t);
    return d;
}

std::ptrdiff_t CBinaryData::Find(std::string_view t, std::size_t from) const {
    // Without this check an empty t would be found at from == Size(), where string_view::find
    // reports a match.
    if (from >= bytes_.size()) return kNotFound;
    const std::size_t at = View().find(t, from);
    return at == std::string_view::npos ? kNotFound : static_cast<std::ptrdiff_t>(at);
}

std::ptrdiff_t CBinaryData::FindByte(std::uint8_t c, std::size_t from) const {
    if (from >= bytes_.size()) return kNotFound;
    const void* hit = std::memchr(bytes_.data() + from, c, bytes_.size() - from);
    return hit ? static_cast<const std::uint8_t*>(hit) - bytes_.data() : kNotFound;
}

std::ptrdiff_t CBinaryData::FindLastByte(std::uint8_t c) const {
    // i runs one above the position tested, so the unsigned counter can stop at 0.
    for (std::size_t i = bytes_.size(); i > 0; --i) {
        if (bytes_[i - 1] == c) return static_cast<std::ptrdiff_t>(i - 1);
    }
    return kNotFound;
}

CBinaryData CBinaryData::Mid(std::size_t p) const {
    if (p >= bytes_.size()) return {};
    return CBinaryData(bytes_.data() + p, bytes_.size() - p);
}

CBinaryData CBinaryData::Mid(std::size_t p, std::size_t n) const {
    if (p >= bytes_.size()) return {};
    // Comparing n with the bytes left avoids computing p + n, which could overflow: 5 bytes with p
    // = 3 and n = 10 give 2 bytes.
    return CBinaryData(bytes_.data() + p, std::min(n, bytes_.size() - p));
}

CBinaryData CBinaryData::Left(std::size_t n) const {
    return CBinaryData(bytes_.data(), std::min(n, bytes_.size()));
}

CBinaryData CBinaryData::Tail(std::size_t p) const {
    // A kNotFound passed on from a search converts to the largest size_t and so also lands here.
    if (p >= bytes_.size()) return *this;
    return Mid(p);
}

CBinaryData CBinaryData::SpanExcluding(std::string_view set) const {
    std::size_t n = 0;
    while (n < bytes_.size() && !InSet(bytes_[n], set))
        ++n;
    return Left(n);
}

void CBinaryData::TrimLeft(std::string_view set) {
    std::size_t n = 0;
    while (n < bytes_.size() && InSet(bytes_[n], set))
        ++n;
    RemoveFront(n);
}

void CBinaryData::TrimRight(std::string_view set) {
    while (!bytes_.empty() && InSet(bytes_.back(), set))
        bytes_.pop_back();
}

void CBinaryData::RemoveByte(std::uint8_t c) {
    std::erase(bytes_, c);
}

void CBinaryData::RemoveFront(std::size_t n) {
    bytes_.erase(bytes_.begin(),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(std::min(n, bytes_.size())));
}

void CBinaryData::MakeUpper() {
    for (auto& b : bytes_)
        b = UpperAscii(b);
}

std::string CBinaryData::Text() const {
    const std::string_view all = View().substr(0, kTextLimit);
    return std::string(all.substr(0, std::min(all.size(), all.find('\0'))));
}

int CBinaryData::CompareText(std::string_view t) const {
    return CompareLimited(Text(), AsCString(t), bytes_.size(), false);
}

int CBinaryData::CompareTextNoCase(std::string_view t) const {
    return CompareLimited(Text(), AsCString(t), bytes_.size(), true);
}

// The view points into bytes_, so a later change to the buffer can leave it dangling.
std::string_view CBinaryData::View() const {
    return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
}

}  // namespace vadoreru
