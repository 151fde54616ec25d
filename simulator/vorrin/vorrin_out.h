#pragma once

#include <string>
#include <string_view>

#include "simulator/receiver.h"

namespace vadoreru::sim {

// Collects a Vorrin reply and hands it to the responder in one piece per pause, so that the
// transcript shows replies whole. Texts end with "OK\r" (done), "ERR\r" (refused), "WARN\r" or a
// prompt that the receiver then waits on.
class VorrinOut {
  public:
    explicit VorrinOut(Responder& out) : out_(out) {}
    ~VorrinOut() { Flush(); }
    VorrinOut(const VorrinOut&) = delete;
    VorrinOut& operator=(const VorrinOut&) = delete;

    void Text(std::string_view text) { pending_ += text; }
    void Line(std::string_view text) {
        pending_ += text;
        pending_ += '\r';
    }
    void Ok() { pending_ += "OK\r"; }
    // "ERR" after an optional reason line.
    void Error(std::string_view reason = {}) {
        if (!reason.empty()) Line(reason);
        pending_ += "ERR\r";
    }
    void Pause(int ms) {
        Flush();
        out_.Pause(ms);
    }
    void Note(std::string_view text) {
        Flush();
        out_.Note(text);
    }
    void Flush() {
        if (pending_.empty()) return;
        out_.SendText(pending_);
        pending_.clear();
    }
    Responder& responder() { return out_; }

  private:
    Responder& out_;
    std::string pending_;
};

}  // namespace vadoreru::sim
