#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vadoreru {

// What the command terminal shows: the lines sent ("T: ") and received ("R: "), at most kLineLimit
// of them, and the history of typed commands. Platform-free, so the desktop dialog and the
// command-line terminal keep the same transcript.
class TerminalTranscript {
  public:
    static constexpr std::size_t kLineLimit = 250;

    // The line of a command about to be sent; the command joins the history unless it is there.
    void AddCommand(std::string_view text);
    // The lines of a finished exchange: the reply (success or refusal) or the failure's text.
    // Each BEL becomes a blank; the text is cut at every CR (one at the very end adds no line).
    void AddReply(std::string_view text);
    void AddFailure(std::string_view message);

    const std::deque<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& History() const { return history_; }
    // What the last Add… did: lines dropped from the front (the list deletes as many) and lines
    // appended at the end.
    std::size_t DroppedByLastAdd() const { return dropped_; }
    std::size_t AddedByLastAdd() const { return added_; }
    // The top line that keeps the newest line just above the bottom of a list showing
    // linesPerPage lines: last + 2 - linesPerPage when that is above 0, else 0.
    std::size_t TopIndex(std::size_t linesPerPage) const;
    // The transcript as text, each line ended by CR LF (Copy and Save).
    std::string Text() const;

  private:
    void Begin();
    void AddLine(std::string line);

    std::deque<std::string> lines_;
    std::vector<std::string> history_;
    std::size_t dropped_ = 0;
    std::size_t added_ = 0;
};

// The lines a reply text gives: BEL as a blank, cut at each CR (with the LF of a CR LF), no
// empty line for a final line end.
std::vector<std::string> ReplyLines(std::string_view prefix, std::string_view text);

}  // namespace vadoreru
