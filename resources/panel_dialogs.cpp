// The forms of the panels a receiver document shows beside its status window: the scrolling
// list of "GPS Data" and "Debug Messages", and the "Diagnostic Data" report.
#include <string>

#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"

namespace vadoreru {

namespace {

DialogTemplate Form(int id, LayoutItem body) {
    // Sets no title, unlike the templates made with TitledTemplate; the remaining fields keep
    // their defaults.
    DialogTemplate d;
    d.id = id;
    d.formView = true;
    d.body = std::move(body);
    return d;
}

// A row of the diagnostic form: its label and its value.
LayoutItem Value(std::string label, int id) {
    // Two cells, of which only the second has an id, so the program can replace the value but not
    // the caption.
    return Row({Label(std::move(label)), Label(id, "")});
}

LayoutItem MinAverageMax(std::string label, int first) {
    // Only the first id is passed; the other two are derived as first + 1 for the average and
    // first + 2 for the maximum. The three ids must therefore stay consecutive and in that order
    // in control_ids.h, or values land in the wrong column.
    return Row(
        {Label(std::move(label)), Label(first, ""), Label(first + 1, ""), Label(first + 2, "")});
}

}  // namespace

std::vector<DialogTemplate> PanelTemplates() {
    std::vector<DialogTemplate> all;
    // The fix text starts hidden and takes effect only once the program shows it. The list uses a
    // fixed-pitch font, so text padded with blanks lines up.
    all.push_back(Form(
        dlg::kGpsDataForm,
        Column(
            {Label(ctl::kGpsFixText, "").Hidden(), ListBox(ctl::kGpsDataList).FixedPitch(),
             Row({CheckBox(ctl::kPanelShowTime, "&UTC time"), CheckBox(ctl::kPanelPause, "&Pause"),
                  PushButton(ctl::kPanelClear, "&Clear"), PushButton(ctl::kPanelCopy, "C&opy"),
                  PushButton(ctl::kPanelSave, "&Save...")})})));
    // In the Measurements grid the heading row starts with an empty cell, which puts the three
    // headings over the three values. Tuning Offset has a single value, so its row fills two of
    // the four cells.
    all.push_back(Form(
        dlg::kDiagnosticForm,
        Column(
            {Group("Service Information", {Grid({Value("Service ID:", ctl::kDiagnosticServiceText),
                                                 Value("Region ID:", ctl::kDiagnosticRegionText),
                                                 Value("Status:", ctl::kDiagnosticStatusText)})}),
             Group("Quality Information",
                   {Grid({Value("Quality:", ctl::kDiagnosticQualityText),
                          Value("Sync Errors:", ctl::kDiagnosticSyncErrorsText),
                          Value("Decode Errors:", ctl::kDiagnosticDecodeErrorsText)})}),
             Group("Measurements",
                   {Grid({Row({Label(""), Label("Minimum"), Label("Average"), Label("Maximum")}),
                          MinAverageMax("Bit Error Rate:", ctl::kDiagnosticBitErrorsMinText),
                          MinAverageMax("Signal Strength:", ctl::kDiagnosticSignalMinText),
                          Value("Tuning Offset:", ctl::kDiagnosticTuningOffsetText)})}),
             Value("Last Updated:", ctl::kDiagnosticLastUpdatedText)})));
    return all;
}

}  // namespace vadoreru
