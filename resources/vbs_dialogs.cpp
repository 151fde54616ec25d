// Templates of the VBS/VRC settings, their status monitor and the site output tables. OK starts
// disabled in each setting dialog: it waits for the receiver's answer (or, when recording a
// macro, for the defaults to be shown).
#include <string>

#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_sets.h"

namespace vadoreru {

namespace {

// Puts the items in a column but adds no buttons, so each body passed in must end with its own
// button row or with OkCancel().
DialogTemplate Make(int id, std::string title, std::vector<LayoutItem> body) {
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.body = Column(std::move(body));
    return d;
}

LayoutItem OkCancel() {
    return Buttons({OkButton().Disabled(), CancelButton()});
}

// Degrees, minutes, seconds and the two hemisphere radios of one coordinate.
LayoutItem Coordinate(std::string title, int degrees, int minutes, int seconds, int firstRadio,
                      std::string first, std::string second) {
    // The second radio's id is derived as firstRadio + 1, so in the control ids South must
    // directly follow North and West must directly follow East. GroupStart on the first radio
    // alone makes the pair one group, separate from the other coordinate's pair in the same
    // dialog.
    return Group(std::move(title),
                 {Row({Label("Deg:"), Edit(degrees), Label("Min:"), Edit(minutes), Label("Sec:"),
                       Edit(seconds)}),
                  Row({Label("Dir:"), Radio(firstRadio, std::move(first)).GroupStart(),
                       Radio(firstRadio + 1, std::move(second))})});
}

// The 31 cell radios, eight to a row.
LayoutItem VrcCellRadios() {
    constexpr int kPerRow = 8;
    std::vector<LayoutItem> rows;
    std::vector<LayoutItem> row;
    for (int i = 0; i < ctl::kVrcCellRadioCount; ++i) {
        // Ids count from 0 and labels from 1: i = 4 gives id kFirstVrcCellRadio + 4 and the label
        // "5". The ids must therefore be consecutive.
        ControlTemplate radio = Radio(ctl::kFirstVrcCellRadio + i, std::to_string(i + 1));
        // Only the very first radio starts the group, so all the rows form one exclusive choice.
        // Starting a group in each row would allow one cell per row.
        if (i == 0) radio.GroupStart();
        row.emplace_back(std::move(radio));
        // A row is closed when full or when the radios run out: 31 radios give rows ending at i =
        // 7, 15 and 23, and a last one of seven ending at i = 30. Without the second test those
        // seven would be lost.
        if (row.size() == kPerRow || i + 1 == ctl::kVrcCellRadioCount) {
            rows.push_back(Row(std::move(row)));
            // A moved-from vector has an unspecified content; clearing it makes it a known empty
            // row before it is filled again.
            row.clear();
        }
    }
    // A grid, so that the short last row lines up with the rows above it.
    return Group("Virtual Reference Cell:", {Grid(std::move(rows))});
}

// The 31 site boxes, eight to a row, and the buttons that check or clear them all.
LayoutItem SiteOutputBoxes() {
    constexpr int kPerRow = 8;
    std::vector<LayoutItem> rows;
    std::vector<LayoutItem> row;
    for (int i = 0; i < ctl::kSiteOutputBoxCount; ++i) {
        // Box i stands for site i + 1, so the first id belongs to site 1. Check boxes are
        // independent of each other and need no GroupStart.
        row.emplace_back(CheckBox(ctl::kFirstSiteOutputBox + i, std::to_string(i + 1)));
        // The second test stores the short last row, as for the cell radios: 31 boxes end in a row
        // of seven.
        if (row.size() == kPerRow || i + 1 == ctl::kSiteOutputBoxCount) {
            rows.push_back(Row(std::move(row)));
            row.clear();
        }
    }
    // The group gets an id of its own, unlike the others here, so that code can reach the frame
    // itself and not just the boxes in it.
    return Group("Remote Sites Output Table:",
                 {Grid(std::move(rows)), Buttons({PushButton(ctl::kSiteOutputAllOn, "All &On"),
                                                  PushButton(ctl::kSiteOutputAllOff, "All O&ff")})},
                 ctl::kSiteOutputGroup);
}

// The Vorrin's 32 Glonass-site boxes, disabled until the receiver names their sites.
LayoutItem GlonassSiteBoxes() {
    constexpr int kPerRow = 8;
    std::vector<LayoutItem> rows;
    std::vector<LayoutItem> row;
    for (int i = 0; i < ctl::kGlonassSiteBoxCount; ++i) {
        row.emplace_back(CheckBox(ctl::kFirstGlonassSiteBox + i, std::to_string(i + 1)).Disabled());
        // Only full rows are stored, which is enough for 32 boxes: the fourth and last row closes
        // at i = 31. A count that is no multiple of 8 would also need the end test used in the
        // loops above, or its last boxes would be dropped.
        if (row.size() == kPerRow) {
            rows.push_back(Row(std::move(row)));
            row.clear();
        }
    }
    return Group("Glonass Sites:", {Grid(std::move(rows))});
}

// The value label starts empty and is addressed by id, while the caption has none.
LayoutItem StatusFlag(std::string label, int id) {
    return Row({Label(std::move(label)), Label(id, "")});
}

}  // namespace

std::vector<DialogTemplate> VbsTemplates() {
    std::vector<DialogTemplate> all;
    all.push_back(
        Make(dlg::kVbsParameters, "VBS Parameters",
             {Grid({Row({Label("Weighting Exponent:"), Edit(ctl::kVbsExponentEdit)}),
                    Row({Label("Minimum Distance:"), Edit(ctl::kVbsMinimumDistanceEdit)}),
                    Row({Label("Maximum Number of Sites:"), Edit(ctl::kVbsMaximumSitesEdit)})}),
              OkCancel()}));
    // Each coordinate is entered as whole fields plus a direction, so the sign comes from the
    // radios and not from the degrees. The cell table below does it the other way, with negative
    // values for south and west.
    all.push_back(
        Make(dlg::kManualVbsPosition, "Manual VBS/VRC Position",
             {Coordinate("Latitude:", ctl::kLatitudeDegreesEdit, ctl::kLatitudeMinutesEdit,
                         ctl::kLatitudeSecondsEdit, ctl::kLatitudeNorth, "North", "South"),
              Coordinate("Longitude:", ctl::kLongitudeDegreesEdit, ctl::kLongitudeMinutesEdit,
                         ctl::kLongitudeSecondsEdit, ctl::kLongitudeEast, "East", "West"),
              OkCancel()}));
    all.push_back(Make(dlg::kVrcCellSelection, "Virtual Reference Cell Selection",
                       {VrcCellRadios(), OkCancel()}));
    // A monitor has nothing to confirm, so it has no OK; Done carries kIdCancel and is the
    // default.
    all.push_back(
        Make(dlg::kVbsStatus, "VBS/VRC Status",
             {Row({Group("NMEA Decoded:", {Grid({StatusFlag("GGA:", ctl::kVbsStatusGga),
                                                 StatusFlag("GLL:", ctl::kVbsStatusGll),
                                                 StatusFlag("GSA:", ctl::kVbsStatusGsa),
                                                 StatusFlag("VTG:", ctl::kVbsStatusVtg)})}),
                   Group("Status Flags:", {Grid({StatusFlag("Time:", ctl::kVbsStatusTime),
                                                 StatusFlag("Almanac:", ctl::kVbsStatusAlmanac),
                                                 StatusFlag("Sites:", ctl::kVbsStatusSites)})})}),
              Buttons({PushButton(kIdCancel, "Done").Default()})}));
    all.push_back(Make(dlg::kRemoteSitesOutput, "Remote Sites Output Table",
                       {SiteOutputBoxes(), OkCancel()}));
    // The three selection buttons start disabled together with the boxes they act on, so code that
    // enables the boxes has to enable these as well.
    all.push_back(Make(dlg::kGlonassSites, "Glonass Sites",
                       {GlonassSiteBoxes(),
                        Buttons({PushButton(ctl::kGlonassSitesAllOn, "All &On").Disabled(),
                                 PushButton(ctl::kGlonassSitesAllOff, "All O&ff").Disabled(),
                                 PushButton(ctl::kGlonassSitesClosest, "&Closest").Disabled()}),
                        OkCancel()}));
    // The cell id is read-only, so a cell is picked from the list and not by typing its number.
    // Hemispheres are given by sign: 33 degrees south is entered as -33. Delete and Modify are
    // buttons of their own, so Done only closes and carries kIdCancel.
    all.push_back(
        Make(dlg::kVrcCellTable, "VRC Cell Table",
             {Label("Cell ID:\tSite ID:\tLatitude:\tLongitude:"), ListBox(ctl::kVrcCellList),
              Grid({Row({Label("Cell ID:"), Edit(ctl::kVrcCellIdEdit).ReadOnly()}),
                    Row({Label("Site ID:"), Edit(ctl::kVrcSiteIdEdit)}),
                    Row({Label("Latitude:"), Edit(ctl::kVrcLatitudeEdit)}),
                    Row({Label("Longitude:"), Edit(ctl::kVrcLongitudeEdit)})}),
              Label("All position values are in Deg* Mins' Secs\" - with Southern and Western "
                    "Hemispheres negative."),
              Buttons({PushButton(ctl::kVrcDeleteCell, "Delete Cell"),
                       PushButton(ctl::kVrcModifyCell, "Modify Cell"),
                       PushButton(kIdCancel, "Done").Default()})}));
    return all;
}

}  // namespace vadoreru
