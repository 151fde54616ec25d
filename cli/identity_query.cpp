/*
 * Fetches a receiver's serial number and versions in two steps tied together by the command codes
 * below. BuildIdentityGroup picks the queries for a family and returns them as one command group
 * that the caller owns. Once the group has been answered, ReadIdentityReplies walks it and chooses
 * a parser by command code, so neither the family nor the position in the group matters. The
 * parsers cut a reply into views and copy the wanted parts into the document.
 */
#include "cli/identity_query.h"

#include <string>
#include <string_view>
#include <vector>

#include "commands/vrn_cmd.h"
#include "commands/wire_text.h"

namespace vadoreru {

namespace {

// Command codes of the identity queries.
constexpr int kVorrinSerialNumber = 58;  // SN
constexpr int kVorrinVersion = 68;       // VR
constexpr int kOstrelIdentity = 200;     // $PRPS,QRY,DDV
constexpr int kZembaIdentity = 250;      // $PSLIQ,RID

// The comma-separated fields of a sentence from the one named first on: the checksum and the
// line end are cut off.
std::vector<std::string_view> FieldsFrom(std::string_view text, std::string_view first) {
    // An empty first matches at position 0, so the whole text is split.
    const std::size_t start = text.find(first);
    if (start == std::string_view::npos) return {};
    text.remove_prefix(start);
    text = text.substr(0, text.find_first_of("*\r\n"));
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    // The fields are views into the caller's text, which must outlive them.
    return fields;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Leaves the stored number alone when the text does not start with a decimal number or the number
// is negative.
void ReadSerial(std::string_view text, CVrnRecDoc& doc) {
    int serial = 0;
    if (ScanC(Trimmed(text), "%d", &serial) == 1 && serial >= 0) doc.serialNumber = serial;
}

void ReadOne(const CVrnCmd& cmd, CVrnRecDoc& doc) {
    // Kept as a local string because the views cut below point into it.
    const std::string reply = cmd.reply.Text();
    switch (cmd.code) {
        case kVorrinSerialNumber: {
            // "Serial Number=40123", or the value alone once extracted.
            const std::size_t equals = reply.rfind('=');
            ReadSerial(equals == std::string::npos ? std::string_view(reply)
                                                   : std::string_view(reply).substr(equals + 1),
                       doc);
            break;
        }
        case kVorrinVersion: {
            // "Software Version 02.13.03"
            std::string_view text = Trimmed(reply);
            // Trimming came first because a trailing space would otherwise be the last one found
            // and leave no version. A reply without a space is taken whole.
            const std::size_t space = text.rfind(' ');
            if (space != std::string_view::npos) text.remove_prefix(space + 1);
            if (!text.empty()) doc.firmwareVersion = std::string(text.substr(0, 32));
            break;
        }
        case kOstrelIdentity: {
            // serial,version text,firmware,model — with or without the sentence's head
            const bool headed = reply.find("DDV,") != std::string::npos;
            // With the head, "DDV,123,A,B,M" splits into DDV, 123, A, B, M and the first is
            // dropped; without it the split starts at 123. Either way f[0] is the serial number.
            auto f = FieldsFrom(reply, headed ? "DDV," : "");
            if (headed && !f.empty()) f.erase(f.begin());
            // The model is not read, so three fields are enough.
            if (f.size() < 3) break;
            ReadSerial(f[0], doc);
            doc.softwareVersion = std::string(Trimmed(f[1]));
            doc.firmwareVersion = std::string(Trimmed(f[2]));
            break;
        }
        case kZembaIdentity: {
            // ZEMBA,LBR2,software,firmware,serial
            const auto f = FieldsFrom(reply, "ZEMBA,");
            // Also catches a reply without "ZEMBA,", which gives no fields. The name itself counts
            // as f[0], so the software version is f[2].
            if (f.size() < 5) break;
            doc.softwareVersion = std::string(Trimmed(f[2]));
            doc.firmwareVersion = std::string(Trimmed(f[3]));
            ReadSerial(f[4], doc);
            break;
        }
        default:
            break;
    }
}

}  // namespace

std::unique_ptr<CVrnCmdArray> BuildIdentityGroup(int familyCode, WindowId replyWindow) {
    auto group = std::make_unique<CVrnCmdArray>(replyWindow);
    group->tag = group_tag::kDialogQuery;
    switch (familyCode) {
        case family::kVorrin:
            group->Add(std::make_unique<CVrnCmd>(familyCode, kVorrinSerialNumber));
            group->Add(std::make_unique<CVrnCmd>(familyCode, kVorrinVersion));
            break;
        case family::kOstrelMkIV:
        case family::kOstrelMkV:
            group->Add(std::make_unique<CVrnCmd>(familyCode, kOstrelIdentity));
            break;
        case family::kZemba:
            group->Add(std::make_unique<CVrnCmd>(familyCode, kZembaIdentity));
            break;
        default:
            return nullptr;
    }
    return group;
}

void ReadIdentityReplies(const CVrnCmdArray& group, CVrnRecDoc& doc) {
    for (int i = 0; i < group.GetCount(); ++i)
        ReadOne(group.GetAt(i), doc);
}

}  // namespace vadoreru
