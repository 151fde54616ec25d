/*
 * Fills the diagnostic panel when the document's views are updated. The hint only says that
 * something is new; the report itself is fetched through the source callback, decoded and written
 * to the form's controls.
 */
#include "dialogs/panels/diagnostic_view.h"

#include "dialogs/panels/diagnostic_report.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"

namespace vadoreru {

// The template is dereferenced at once, so the form's id must exist among the dialog templates.
CKvDiagnostic::CKvDiagnostic(EventLoop& loop, Document& document, ReportSource source)
    : View(loop, document),
      form_(*FindDialogTemplate(dlg::kDiagnosticForm)),
      source_(std::move(source)) {}

void CKvDiagnostic::OnUpdate(View* /*sender*/, int hint, const Payload* /*info*/) {
    // The first update (hint 0) shows what the document holds already.
    if (hint != 0 && hint != kDiagnosticReportHint) return;
    const StoredReport stored = source_ ? source_() : StoredReport{};
    // With no source or no report yet, the form keeps what it shows.
    if (stored.text.empty()) return;
    const DiagnosticReport d = DecodeDiagnosticReport(stored.text, stored.utcSeconds);
    // The pointers refer to d, which must outlive the loop below.
    const std::pair<int, const std::string*> shown[] = {
        {ctl::kDiagnosticQualityText, &d.quality},
        {ctl::kDiagnosticSyncErrorsText, &d.syncErrors},
        {ctl::kDiagnosticDecodeErrorsText, &d.decodeErrors},
        {ctl::kDiagnosticRegionText, &d.region},
        {ctl::kDiagnosticBitErrorsMinText, &d.bitErrorRateMin},
        {ctl::kDiagnosticBitErrorsAverageText, &d.bitErrorRateAverage},
        {ctl::kDiagnosticBitErrorsMaxText, &d.bitErrorRateMax},
        {ctl::kDiagnosticSignalMinText, &d.signalMin},
        {ctl::kDiagnosticSignalAverageText, &d.signalAverage},
        {ctl::kDiagnosticSignalMaxText, &d.signalMax},
        {ctl::kDiagnosticTuningOffsetText, &d.tuningOffset},
        {ctl::kDiagnosticStatusText, &d.status},
        {ctl::kDiagnosticServiceText, &d.service},
        {ctl::kDiagnosticLastUpdatedText, &d.lastUpdated},
    };
    // Empty fields are written too, so no value of an earlier report stays beside newer ones.
    for (const auto& [id, text] : shown)
        form_.SetText(id, *text);
}

}  // namespace vadoreru
