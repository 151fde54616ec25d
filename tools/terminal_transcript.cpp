/*
 * Builds the terminal's line list from commands, replies and failure texts. Each Add method resets
 * the counters through Begin, then passes its lines one at a time to AddLine, so a view can apply
 * the same deletions and additions to its own list.
 */
#include "tools/terminal_transcript.h"

#include <algorithm>

#include "tools/access_code_mask.h"

namespace vadoreru {

namespace {
constexpr char kBell = '\a';
}  // namespace

// The prefix is joined before cutting, so it stands on the first line only: "A", CR, "B" with "R:
// " gives "R: A" and "B". With prefix and text both empty, one empty line is returned.
std::vector<std::string> ReplyLines(std::string_view prefix, std::string_view text) {
    std::string whole(prefix);
    whole.append(text);
    std::replace(whole.begin(), whole.end(), kBell, ' ');
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < whole.size()) {
        const std::size_t cr = whole.find('\r', start);
        if (cr == std::string::npos) {
            lines.push_back(whole.substr(start));
            break;
        }
        lines.push_back(whole.substr(start, cr - start));
        start = cr + 1;
        // The Ostrel and Zemba end their lines with CR LF: the LF is part of the break.
        if (start < whole.size() && whole[start] == '\n') ++start;
    }
    // An empty reply still shows its "R: " line.
    if (lines.empty()) lines.push_back(whole);
    return lines;
}

void TerminalTranscript::AddCommand(std::string_view text) {
    Begin();
    // A repeated command keeps its first place in the history.
    if (std::find(history_.begin(), history_.end(), text) == history_.end())
        history_.emplace_back(text);
    // The access code is a secret even on the technician's own screen.
    AddLine("T: " + MaskAccessCode(text));
}

void TerminalTranscript::AddReply(std::string_view text) {
    Begin();
    for (std::string& line : ReplyLines("R: ", text))
        AddLine(std::move(line));
}

void TerminalTranscript::AddFailure(std::string_view message) {
    Begin();
    for (std::string& line : ReplyLines("", message))
        AddLine(std::move(line));
}

void TerminalTranscript::Begin() {
    dropped_ = 0;
    added_ = 0;
}

// Dropped lines can include ones from the same call: a 300-line reply to an empty transcript
// counts 300 added and 50 dropped.
void TerminalTranscript::AddLine(std::string line) {
    ++added_;
    if (lines_.size() >= kLineLimit) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(std::move(line));
}

std::size_t TerminalTranscript::TopIndex(std::size_t linesPerPage) const {
    if (lines_.empty()) return 0;
    const std::size_t last = lines_.size() - 1;
    // Comparing before subtracting keeps the unsigned result from wrapping. With 10 lines and 5
    // per page, 9 + 2 - 5 = 6, which leaves one free row below the newest line.
    return last + 2 > linesPerPage ? last + 2 - linesPerPage : 0;
}

std::string TerminalTranscript::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace vadoreru
