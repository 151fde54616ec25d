/*
 * Copies a reply in one pass, looking one character ahead so that CR and CR LF both come out as CR
 * LF.
 */
#include "tools/internal_log_text.h"

namespace vadoreru {

std::string InternalLogText(std::string_view reply) {
    std::string text;
    // Spare room for added LFs; the string still grows when lines are short.
    text.reserve(reply.size() + reply.size() / 16);
    for (std::size_t i = 0; i < reply.size(); ++i) {
        const char c = reply[i];
        text += c;
        if (c != '\r') continue;
        text += '\n';
        // Each line end is written once.
        if (i + 1 < reply.size() && reply[i + 1] == '\n') ++i;
    }
    return text;
}

}  // namespace vadoreru
