#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/status_parser.h"
#include "platform/core/dialog_model.h"
#include "platform/core/document.h"

namespace vadoreru {

// Hint to the receiver document's views: a new diagnostic report is in the document.
inline constexpr int kDiagnosticReportHint = status_hint::kDiagnosticData;

// The "Diagnostic Data" panel: the last diagnostic report of an Ostrel receiver, decoded, with the
// UTC time it arrived. It shows the report on its first update and on every kDiagnosticReportHint.
class CKvDiagnostic final : public View {
  public:
    struct StoredReport {
        std::string text;
        std::int64_t utcSeconds = 0;
    };
    // Where the document keeps the last report.
    using ReportSource = std::function<StoredReport()>;

    CKvDiagnostic(EventLoop& loop, Document& document, ReportSource source);

    DialogModel* Form() override { return &form_; }
    void OnUpdate(View* sender, int hint, const Payload* info) override;

  private:
    DialogModel form_;
    ReportSource source_;
};

}  // namespace vadoreru
