#pragma once

#include <memory>

#include "commands/vrn_cmd_array.h"
#include "link/vrn_rec_doc.h"

namespace vadoreru {

// The status passes 1 to 3 of each family: which queries a pass sends and what the answers mean.
// The engine runs pass 0 (identification) itself and asks this for the rest; the default builds
// no groups and reads nothing.
class StatusParser {
  public:
    virtual ~StatusParser() = default;
    // The group of status pass 1, 2 or 3 for the document's family, or nullptr for none. The
    // engine sets the tag and reply window.
    virtual std::unique_ptr<CVrnCmdArray> BuildPass(int pass, const CVrnRecDoc& doc) {
        (void)pass;
        (void)doc;
        return nullptr;
    }
    // A status group (tags 1 to 3) or a listener notification (tag 99) has completed with result
    // 1. Returns the poll phase to continue with, or -1 to leave it.
    virtual int ReadGroup(CVrnCmdArray& group, CVrnRecDoc& doc) {
        (void)group;
        (void)doc;
        return -1;
    }
};

}  // namespace vadoreru
