#pragma once

#include <memory>

#include "commands/vrn_cmd_array.h"
#include "link/vrn_rec_doc.h"

namespace vadoreru {

// The queries that read an identified receiver's identity: serial number and versions (Vorrin:
// SN and VR; Ostrel: the identity sentence DDV; Zemba: RID). nullptr for an unknown family.
std::unique_ptr<CVrnCmdArray> BuildIdentityGroup(int familyCode, WindowId replyWindow);

// Copies what the answered queries say into the document's identity fields. Fields whose answer
// is missing or malformed are left as they are.
void ReadIdentityReplies(const CVrnCmdArray& group, CVrnRecDoc& doc);

}  // namespace vadoreru
