#pragma once

#include <memory>
#include <string>

namespace vadoreru::sim {

// The simulator's end of a pseudo-terminal: the master side, raw, non-blocking, and a symbolic
// link at a path of the user's choice to the slave side, which serial programs open. The link is
// removed when the endpoint closes (and only if it still points to this terminal).
class PtyEndpoint {
  public:
    static std::unique_ptr<PtyEndpoint> Open(const std::string& linkPath, std::string& error);
    PtyEndpoint() = default;
    ~PtyEndpoint();
    PtyEndpoint(const PtyEndpoint&) = delete;
    PtyEndpoint& operator=(const PtyEndpoint&) = delete;

    int masterFd() const { return master_; }
    const std::string& slavePath() const { return slave_; }
    const std::string& linkPath() const { return link_; }
    // Bytes written towards the host that nobody has read yet.
    int UnreadBytes() const;
    // Forgets output nobody reads, as a line does when no program listens.
    void DiscardUnread();
    // The device disappears: the terminal is closed and the link removed.
    void Close();

  private:
    int master_ = -1;
    int slaveHold_ = -1;  // keeps the slave side existing while no program has it open
    std::string slave_;
    std::string link_;
};

}  // namespace vadoreru::sim
