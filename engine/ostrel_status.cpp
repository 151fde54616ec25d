#include "engine/status_parser.h"

namespace vadoreru {

namespace {

// Placeholder until the family's passes exist: no queries, nothing read.
class OstrelStatus final : public FamilyStatus {
  public:
    std::unique_ptr<CVrnCmdArray> BuildPass(int, StatusContext&) override { return nullptr; }
    StatusOutcome Read(const CVrnCmdArray&, StatusContext&) override { return {}; }
};

}  // namespace

std::unique_ptr<FamilyStatus> MakeOstrelStatus() {
    return std::make_unique<OstrelStatus>();
}

}  // namespace vadoreru
