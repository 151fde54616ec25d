/*
 * Builds a sentence head followed by bytes with the top bit set, and decides per answer whether to
 * send one; with kOnce, the spent_ flag lets only the first call through.
 */
#include "simulator/core/damaged_head.h"

#include <algorithm>

namespace vadoreru::sim {

namespace {

constexpr std::size_t kDamagedBytes = 5;

}  // namespace

std::string DamagedHeadLine(std::string_view sentence) {
    // Without a comma find gives npos, and min turns that into the full length, so no byte is
    // changed.
    const std::size_t headEnd = std::min(sentence.find(','), sentence.size());
    std::string line(sentence.substr(0, headEnd));
    for (char c : sentence.substr(headEnd, kDamagedBytes))
        line += static_cast<char>(static_cast<unsigned char>(c) | 0x80);
    return line + "\r\n";
}

std::string HeadDamager::LineBefore(std::string_view answer) {
    switch (damage_) {
        case HeadDamage::kNever:
            return {};
        case HeadDamage::kOnce:
            if (spent_) return {};
            spent_ = true;
            break;
        case HeadDamage::kEveryTime:
            break;
    }
    return DamagedHeadLine(answer);
}

}  // namespace vadoreru::sim
