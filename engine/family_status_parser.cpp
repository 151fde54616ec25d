#include "engine/family_table.h"
#include "engine/status_parser.h"

namespace vadoreru {

FamilyStatusParser::FamilyStatusParser() {
    for (const FamilyRow* row : Families()) {
        if (For(row->mask) == nullptr) {
            bool shared = false;
            for (const auto& [maker, parser] : parsers_)
                shared = shared || maker == row->makeStatus;
            if (!shared) parsers_.emplace_back(row->makeStatus, row->makeStatus());
        }
    }
}

FamilyStatusParser::~FamilyStatusParser() = default;

FamilyStatus* FamilyStatusParser::For(int familyCode) {
    const FamilyRow* row = FindFamily(familyCode);
    if (row == nullptr) return nullptr;
    for (const auto& [maker, parser] : parsers_) {
        if (maker == row->makeStatus) return parser.get();
    }
    return nullptr;
}

std::unique_ptr<CVrnCmdArray> FamilyStatusParser::BuildPass(int pass, StatusContext& ctx) {
    FamilyStatus* status = For(ctx.doc.familyCode);
    return status ? status->BuildPass(pass, ctx) : nullptr;
}

StatusOutcome FamilyStatusParser::ReadGroup(const CVrnCmdArray& group, StatusContext& ctx) {
    FamilyStatus* status = For(ctx.doc.familyCode);
    return status ? status->Read(group, ctx) : StatusOutcome{};
}

void FamilyStatusParser::Reset() {
    for (const auto& [maker, parser] : parsers_)
        parser->Reset();
}

}  // namespace vadoreru
