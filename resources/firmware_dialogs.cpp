// Templates of the firmware dialogs: the download's settings, the download in progress and the
// software version switch.
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"
#include "resources/setting_template.h"

namespace vadoreru {

namespace {

// Takes both arguments by value and moves them on, so the temporaries built at each call below are
// handed through. The body's items are stacked in one column, top to bottom in list order.
DialogTemplate Template(int id, std::string title, std::vector<LayoutItem> body) {
    return TitledTemplate(id, std::move(title), Column(std::move(body)));
}

}  // namespace

std::vector<DialogTemplate> FirmwareTemplates() {
    std::vector<DialogTemplate> all;
    // The file box is read-only, so a path can't be typed: it has to be filled in by the program.
    // Download carries the OK id and is the default button.
    all.push_back(Template(
        dlg::kSoftwareDownload, "Software Download",
        {Group("Software File:", {Row({Edit(ctl::kDownloadFileEdit).ReadOnly(),
                                       PushButton(ctl::kDownloadSelectFile, "&Select...")})}),
         CheckBox(ctl::kDownloadAutoSwitch, "&Automatically run new software after download"),
         Buttons({PushButton(kIdOk, "&Download").Default(), CancelButton()})}));
    // Cancel starts disabled and is the only button, so the dialog offers no way out by button
    // until the program enables it. Step text and time left start empty, the rate at "0 b/s".
    all.push_back(
        Template(dlg::kDownloadingSoftware, "Downloading Receiver Software...",
                 {Label(ctl::kDownloadStepText, ""), ProgressBar(ctl::kDownloadProgress),
                  Grid({Row({Label("Data Rate:"), Label(ctl::kDownloadDataRate, "0 b/s")}),
                        Row({Label("Time Left:"), Label(ctl::kDownloadTimeLeft, "")})}),
                  Buttons({CancelButton().Disabled()})}));
    // OK starts disabled while Cancel works from the start. "00" and "Current Version" are just
    // the first texts of two labels that have ids.
    all.push_back(Template(dlg::kSoftwareVersionSwitch, "Software Version Switch",
                           {Group("Currently Active Version:",
                                  {Grid({Row({Label("Area:"), Label(ctl::kSwitchActiveArea, "00")}),
                                         Row({Label("Version:"), Label(ctl::kSwitchActiveVersion,
                                                                       "Current Version")})})}),
                            Group("Switch to Software Version:", {ListBox(ctl::kSwitchAreaList)}),
                            Buttons({OkButton().Disabled(), CancelButton()})}));
    return all;
}

}  // namespace vadoreru
