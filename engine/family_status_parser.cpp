/*
 * Routes status passes and finished groups to the parser of the family the document names.
 * FamilyStatusParser looks the parser up from ctx.doc.familyCode on each call, so a changed code
 * takes effect at the next one. PassStatus then splits the work: BuildPass goes by pass number and
 * Read by the group's tag, both on the same group_tag constants.
 */
#include "engine/family_table.h"
#include "engine/status_parser.h"

namespace vadoreru {

std::unique_ptr<CVrnCmdArray> PassStatus::BuildPass(int pass, StatusContext& ctx) {
    switch (pass) {
        case group_tag::kStatusPass1:
            return Pass1Group(ctx);
        case group_tag::kStatusPass2:
            return Pass2Group(ctx);
        case group_tag::kStatusPass3:
            return Pass3Group(ctx);
        default:
            return nullptr;
    }
}

StatusOutcome PassStatus::Read(const CVrnCmdArray& group, StatusContext& ctx) {
    switch (group.tag) {
        case group_tag::kIdentification:
            return OnIdentification(group, ctx);
        case group_tag::kStatusPass1:
            return OnPass1(group, ctx);
        case group_tag::kStatusPass2:
            return OnPass2(group, ctx);
        case group_tag::kStatusPass3:
            return OnPass3(group, ctx);
        case group_tag::kReceiverMode:
            return OnModeGroup(group, ctx);
        case group_tag::kListenerNotification:
            return OnNotification(group, ctx);
        default:
            return {};
    }
}

StatusOutcome PassStatus::OnIdentification(const CVrnCmdArray& /*group*/, StatusContext& /*ctx*/) {
    return {};
}

StatusOutcome PassStatus::OnModeGroup(const CVrnCmdArray& /*group*/, StatusContext& /*ctx*/) {
    return {};
}

StatusOutcome PassStatus::OnNotification(const CVrnCmdArray& /*group*/, StatusContext& /*ctx*/) {
    return {};
}

FamilyStatusParser::FamilyStatusParser() {
    for (const FamilyRow* row : Families()) {
        // For finds a parser by its maker, so a row whose maker has already run adds nothing: MkV
        // stands after MkIV in the table and uses the parser made there.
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
    // A code without a row ends here; BuildPass then gives a null group and ReadGroup an empty
    // outcome.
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
    // Goes through the parsers of all families, so the result does not depend on the document's
    // current code.
    for (const auto& [maker, parser] : parsers_)
        parser->Reset();
}

}  // namespace vadoreru
