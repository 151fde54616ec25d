#include "commands/vrn_cmd.h"
#include "engine/status_parser.h"

namespace vadoreru {

FamilyStatusParser::FamilyStatusParser()
    : vorrin_(MakeVorrinStatus()), ostrel_(MakeOstrelStatus()), zemba_(MakeZembaStatus()) {}

FamilyStatusParser::~FamilyStatusParser() = default;

FamilyStatus* FamilyStatusParser::For(int familyCode) {
    switch (familyCode) {
        case family::kVorrin:
            return vorrin_.get();
        case family::kOstrelMkIV:
        case family::kOstrelMkV:
            return ostrel_.get();
        case family::kZemba:
            return zemba_.get();
        default:
            return nullptr;
    }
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
    vorrin_->Reset();
    ostrel_->Reset();
    zemba_->Reset();
}

}  // namespace vadoreru
