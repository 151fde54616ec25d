// Feeds arbitrary replies to the status passes of every family: the replies a receiver gives to
// the commands of an identification group, a status pass, a mode group or a listener group are
// outside input, read into the receiver document.
//
// Input: byte 0 picks the family, byte 1 the group (identification, pass 1, 2 or 3, mode group,
// listener notification), byte 2 the versions the document starts with; the rest holds the
// replies, one per command in order, separated by NUL bytes. The pass is read twice, so that what
// the first reading left behind meets the second.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "commands/vrn_cmd_array.h"
#include "engine/identification.h"
#include "engine/status_parser.h"
#include "engine/zemba/status.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/serial_port.h"
#include "tests/support/null_serial_port.h"

namespace {

using namespace vadoreru;

constexpr std::array<int, 4> kFamilies{family::kVorrin, family::kOstrelMkIV, family::kOstrelMkV,
                                       family::kZemba};
constexpr std::array<int, 6> kTags{
    0, 1, 2, 3, group_tag::kReceiverMode, group_tag::kListenerNotification};
constexpr std::array<std::string_view, 6> kFirmware{"",         "01.01.24", "02.05.03",
                                                    "02.13.03", "1.03",     "1.01 Flash: 2b"};
constexpr std::array<std::string_view, 4> kSoftware{"", "1.20.03", "1.20.04", "2.01.05"};

// The group the engine would hand over for this tag.
std::unique_ptr<CVrnCmdArray> GroupFor(int tag, FamilyStatusParser& parser, StatusContext& ctx) {
    std::unique_ptr<CVrnCmdArray> group;
    if (tag == 0) {
        group = BuildIdentificationGroup(ctx.doc.familyCode, true, kNoWindow);
    } else if (tag == group_tag::kListenerNotification) {
        group = zemba::BuildListenerGroup(kNoWindow);
    } else if (tag == group_tag::kReceiverMode) {
        group = std::make_unique<CVrnCmdArray>();
        group->Add(std::make_unique<CVrnCmd>(ctx.doc.familyCode, vorrin::kDetectorMode));
    } else {
        group = parser.BuildPass(tag, ctx);
    }
    if (group) group->tag = tag;
    return group;
}

void Fill(CVrnCmdArray& group, std::string_view replies) {
    for (int i = 0; i < group.GetCount(); ++i) {
        const std::size_t end = replies.find('\0');
        const std::string_view reply = replies.substr(0, end);
        CVrnCmd& cmd = group.GetAt(i);
        cmd.reply = CBinaryData(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size());
        replies = end == std::string_view::npos ? std::string_view() : replies.substr(end + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    testing::NullSerialPort port;
    CVrnRecDoc doc(port);
    doc.familyCode = kFamilies[data[0] % kFamilies.size()];
    const int tag = kTags[data[1] % kTags.size()];
    doc.firmwareVersion = kFirmware[data[2] % kFirmware.size()];
    doc.softwareVersion = kSoftware[(data[2] >> 4) % kSoftware.size()];
    doc.serialNumber = 40123;
    const std::string_view replies(reinterpret_cast<const char*>(data + 3), size - 3);

    FamilyStatusParser parser;
    for (int round = 0; round < 2; ++round) {
        StatusContext ctx{doc, 1000 + round * 61000, 1798000000 + round * 61, 1000};
        std::unique_ptr<CVrnCmdArray> group = GroupFor(tag, parser, ctx);
        if (!group) return 0;
        Fill(*group, replies);
        const StatusOutcome outcome = parser.ReadGroup(*group, ctx);
        if (outcome.pollPhase > 3 || doc.status.signalQuality < 0 || doc.status.signalQuality > 8)
            __builtin_trap();
    }
    return 0;
}
