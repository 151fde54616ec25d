#pragma once

namespace vadoreru {

class CVrnRecBaseView;

// The handlers of the VBS/VRC settings, their status monitor and the site output tables. Each
// opens its dialog in the view (live or recording, as the view is) and returns the dialog's
// result.
int RunVbsParameters(CVrnRecBaseView& view, int command);
int RunManualVbsPosition(CVrnRecBaseView& view, int command);
int RunVrcCellSelection(CVrnRecBaseView& view, int command);
int RunVbsStatus(CVrnRecBaseView& view, int command);
int RunVrcCellTable(CVrnRecBaseView& view, int command);

// The site output tables: the remote sites of every family, the Zemba's Glonass sites.
enum class SiteOutputTable { kRemote, kGlonass };
int RunSiteOutputTable(CVrnRecBaseView& view, SiteOutputTable table);
int RunRemoteSitesOutput(CVrnRecBaseView& view, int command);
int RunGlonassSitesManual(CVrnRecBaseView& view, int command);
// The Vorrin's Glonass-site table.
int RunGlonassSitesTable(CVrnRecBaseView& view, int command);
// Automatic site output: no dialog, the view posts its group.
int RunRemoteSitesAuto(CVrnRecBaseView& view, int command);
int RunGlonassSitesAuto(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
