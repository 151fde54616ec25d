/*
 * Picks the character after each key out of the receiver's status reply.
 */
#include "dialogs/vorrin/vbs_status_flags.h"

namespace vadoreru {

std::array<char, kVbsStatusKeys.size()> VbsStatusFlags(std::string_view reply) {
    std::array<char, kVbsStatusKeys.size()> flags{};
    for (std::size_t i = 0; i < kVbsStatusKeys.size(); ++i) {
        const std::size_t at = reply.find(kVbsStatusKeys[i]);
        // npos is carried through for a missing key and fails the size check below.
        const std::size_t value = at == std::string_view::npos ? at : at + kVbsStatusKeys[i].size();
        flags[i] = value < reply.size() ? reply[value] : ' ';
    }
    return flags;
}

}  // namespace vadoreru
