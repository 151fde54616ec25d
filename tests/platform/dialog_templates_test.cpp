/*
 * Checks the dialog templates at three levels: the helpers that build and search a layout tree,
 * the templates as data, and the starting state of a few models made from them. A hand-written
 * table of control names by template drives three tests, which compare it with the templates, with
 * the text of the header that declares the constants, and with the order of controls inside layout
 * rows. Two recursive walkers serve the rest: one collects the rows, the other prints a tree as
 * indented text for the golden file. A new control constant therefore needs an entry in the table,
 * and a changed layout needs a new golden file.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/dialog_model.h"
#include "platform/core/dialog_template.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "tests/support/golden.h"

namespace vadoreru {
namespace {

// The tree is small but mixes the cases that matter for the walk: a label with and one without a
// number, a group nested in a grid row, a stretch, and a button row. Group() takes its number
// last, after the children, although the box itself is listed before them.
TEST(DialogTemplateFormat, ControlsAreListedDepthFirstWithTheirGroupBoxes) {
    DialogTemplate t;
    t.body = Column({
        Label("a"),
        Group("outer",
              {Edit(10), Grid({Row({Label(11, "x"), Group("inner", {CheckBox(13, "y")}, 12)})}),
               Stretch()},
              20),
        Buttons({OkButton(), CancelButton()}),
    });
    // Traced through the tree: the first label has no number of its own and reports kIdStatic, the
    // outer box gives 20, then its contents give 10, 11, 12 and 13, and the buttons come last. The
    // stretch is no control and adds nothing.
    std::vector<int> ids;
    for (const ControlTemplate* c : t.Controls())
        ids.push_back(c->id);
    EXPECT_EQ(ids, (std::vector<int>{kIdStatic, 20, 10, 11, 12, 13, kIdOk, kIdCancel}));

    // An ASSERT, because the next lines dereference the result. Number 12 belongs to the inner
    // group box, so this also shows that a box is found by its number like an ordinary control.
    ASSERT_NE(t.FindControl(12), nullptr);
    EXPECT_EQ(t.FindControl(12)->kind, ControlKind::kGroupBox);
    EXPECT_EQ(t.FindControl(12)->text, "inner");
    EXPECT_EQ(t.FindControl(13)->text, "y");
    // OkButton() marks itself as the default button and CancelButton() brings its own text;
    // neither was passed in above.
    EXPECT_TRUE(t.FindControl(kIdOk)->defaultButton);
    EXPECT_EQ(t.FindControl(kIdCancel)->text, "Cancel");
    EXPECT_EQ(t.FindControl(99), nullptr);
    EXPECT_EQ(t.FindControl(kIdStatic), nullptr);  // labels are not addressable
}

TEST(DialogTemplates, EveryTemplateIsFoundByItsNumberAndUsesEachNumberOnce) {
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(AllDialogTemplates().empty());
    for (const DialogTemplate& t : AllDialogTemplates()) {
        // Compares addresses, not contents: the lookup has to return the very element of the list.
        // If two templates shared a number, the lookup could return just one of them and the
        // comparison would fail for the other.
        EXPECT_EQ(FindDialogTemplate(t.id), &t);
        // Made anew for each template, because a number has to be unique within one dialog but may
        // come back in another, as kAccessCodeEdit does in the two access code dialogs.
        std::set<int> seen;
        for (const ControlTemplate* c : t.Controls()) {
            // Labels without a number all share kIdStatic, so they would count as duplicates.
            if (c->id == kIdStatic) continue;
            // insert().second is false when the number was already in the set, so the message
            // names the second control that uses it.
            EXPECT_TRUE(seen.insert(c->id).second) << "dialog " << t.id << ", control " << c->id;
        }
        // Building the model is the whole check here; the temporary is dropped at once.
        EXPECT_NO_THROW(DialogModel{t}) << "dialog " << t.id;
    }
    // Zero, a negative number, numbers that no template uses and one far above the rest all have
    // to give null rather than a neighbouring template.
    for (int unknown : {0, -1, 5, 199, 100000})
        EXPECT_EQ(FindDialogTemplate(unknown), nullptr);
}

// Every named control of control_ids.h, by the template that holds it.
struct NamedControl {
    const char* name;  // as in control_ids.h
    // The value of the constant, which is what FindControl() looks for; the name serves the
    // messages, the comparison with the header and the pairing of labels with values.
    int id;
};
// Takes the name and the number from one token, so the two cannot drift apart, and a misspelt
// constant does not compile. The text is made without "ctl::", which is the form the header test
// reads out of control_ids.h.
#define NAMED(constant)          \
    NamedControl {               \
#constant, ctl::constant \
    }

// One entry of the table: a template and the named controls it has to contain. The same control
// may stand in several entries.
struct TemplateControls {
    int dialog;
    std::vector<NamedControl> controls;
};

// Three tests read this table. An entry has to name an existing template, and its order of
// controls does not matter, but a name ending in "Label" needs its partner ending in "Text" in the
// same entry. Of a numbered series just the first constant is listed, such as
// kFirstSignalQualityBox, since the others have no constant of their own.
const TemplateControls kNamedControls[] = {
    {dlg::kReceiverStatusForm,
     {NAMED(kSerialNumberText),
      NAMED(kGpsTypeLabel),
      NAMED(kGpsTypeText),
      NAMED(kModelLabel),
      NAMED(kModelText),
      NAMED(kModelOptionsLabel),
      NAMED(kModelOptionsText),
      NAMED(kDataMemoryLabel),
      NAMED(kDataMemoryText),
      NAMED(kSoftwareVersionLabel),
      NAMED(kSoftwareVersionText),
      NAMED(kFirmwareVersionLabel),
      NAMED(kFirmwareVersionText),
      NAMED(kSecondVersionLabel),
      NAMED(kSecondVersionText),
      NAMED(kDetectorModeLabel),
      NAMED(kDetectorModeText),
      NAMED(kReceiverClockText),
      NAMED(kDataStatusLabel),
      NAMED(kDataStatusText),
      NAMED(kActualFrequencyText),
      NAMED(kSignalPowerLabel),
      NAMED(kSignalPowerText),
      NAMED(kServiceIdText),
      NAMED(kFirstSignalQualityBox),
      NAMED(kReceiverConfigurationGroup),
      NAMED(kRefreshButton),
      NAMED(kSetPortButton)}},
    {dlg::kReceiverTypeBar, {NAMED(kFamilyBox)}},
    {dlg::kMinimumMaskAngle, {NAMED(kMaskAngleEdit)}},
    {dlg::kAutoscan, {NAMED(kAutoscanEnabled), NAMED(kAutoscanWaitLock), NAMED(kAutoscanWaitScan)}},
    {dlg::kAuxiliaryOutput, {NAMED(kAuxOutputNone)}},
    {dlg::kDataOutput, {NAMED(kDataOutputNmea)}},
    {dlg::kDisplayPositionFormat, {NAMED(kPositionFormatDms), NAMED(kPositionFormatDm)}},
    {dlg::kExternalRtcmMode, {NAMED(kExternalModeOff)}},
    {dlg::kExternalRtcmTimeout, {NAMED(kExternalTimeoutEdit)}},
    {dlg::kReacquisitionDelay, {NAMED(kReacquisitionNone)}},
    {dlg::kRtcmTermination, {NAMED(kTerminatorCr), NAMED(kTerminatorLf)}},
    {dlg::kFixRate,
     {NAMED(kFixRate1Hz), NAMED(kFixRate2Hz), NAMED(kFixRate5Hz), NAMED(kFixRate10Hz),
      NAMED(kFixRate20Hz)}},
    {dlg::kFanControl, {NAMED(kFanEnabled)}},
    {dlg::kFanSetPoints, {NAMED(kFanStartEdit), NAMED(kFanStopEdit)}},
    {dlg::kHeightDisplay, {NAMED(kHeightDisplayEnabled)}},
    {dlg::kGpsType, {NAMED(kGpsTypeEdit)}},
    {dlg::kGpsInterfaceLines,
     {NAMED(kGpsDeviceFirst), NAMED(kGpsLine1), NAMED(kGpsLine2), NAMED(kGpsLine3),
      NAMED(kGpsLine4)}},
    {dlg::kCanbusMode, {NAMED(kCanbusOff)}},
    {dlg::kRtcmType3, {NAMED(kRtcm3Enabled), NAMED(kRtcm3IntervalEdit)}},
    {dlg::kAntennaTrackingVoltage, {NAMED(kAntennaVoltageText)}},
    {dlg::kTemperature,
     {NAMED(kTemperatureMinimum), NAMED(kTemperatureMaximum), NAMED(kTemperatureCurrent)}},
    {dlg::kConfigurationReport, {NAMED(kConfigurationEdit)}},
    {dlg::kSelfTestResults, {NAMED(kSelfTestList)}},
    {dlg::kProgramMode,
     {NAMED(kProgramModeGps), NAMED(kProgramModeFm), NAMED(kProgramModeIgnoreBreak)}},
    {dlg::kPortConfiguration,
     {NAMED(kPortBaudBox), NAMED(kPortDataBitsSeven), NAMED(kPortDataBitsEight),
      NAMED(kPortParityBox), NAMED(kPortStopBitsOne), NAMED(kPortStopBitsTwo),
      NAMED(kPortNameGroup), NAMED(kPortEnabled), NAMED(kPortOutputGroup),
      NAMED(kPortOutputBroadcast), NAMED(kPortOutputDiagnostic)}},
    {dlg::kPortSwap, {NAMED(kPortSwapOff), NAMED(kPortSwapOn)}},
    {dlg::kVasBuffering, {NAMED(kVasBufferingOff), NAMED(kVasBufferingOn)}},
    {dlg::kVasDataRate,
     {NAMED(kVasRate300), NAMED(kVasRate600), NAMED(kVasRate1200), NAMED(kVasRate2400)}},
    {dlg::kVasTimeout, {NAMED(kVasTimeoutEdit)}},
    {dlg::kVasStatus, {NAMED(kVasStatusText)}},
    {dlg::kVasDataMask,
     {NAMED(kVasTypesAvailable), NAMED(kVasTypesInUse), NAMED(kVasAddTypes),
      NAMED(kVasRemoveTypes)}},
    {dlg::kMacroForm,
     {NAMED(kMacroCommandList), NAMED(kMacroAddButton), NAMED(kMacroRemoveButton),
      NAMED(kMacroEditButton), NAMED(kMacroMoveFirstButton), NAMED(kMacroMoveUpButton),
      NAMED(kMacroMoveDownButton), NAMED(kMacroMoveLastButton), NAMED(kMacroTitleEdit)}},
    {dlg::kMacroCommand, {NAMED(kMacroCommandName), NAMED(kMacroCommandParameters)}},
    {dlg::kSelectMacroFile, {NAMED(kMacroFileName), NAMED(kSelectMacroFileButton)}},
    {dlg::kPlayMacro,
     {NAMED(kMacroOutputList), NAMED(kPlayMacroButton), NAMED(kMacroPlayerCancel),
      NAMED(kMacroProgress), NAMED(kMacroTitleText)}},
    {dlg::kVasDataTypeNames,
     {NAMED(kVasTypeNameList), NAMED(kVasTypeNumberEdit), NAMED(kVasDescriptionEdit),
      NAMED(kVasModifyTypeName), NAMED(kVasAddTypeName), NAMED(kVasDeleteTypeName),
      NAMED(kVasSaveTypeNames)}},
    {dlg::kAbout,
     {NAMED(kAboutProductVersion), NAMED(kAboutLegalNotice), NAMED(kAboutName),
      NAMED(kAboutAuthor)}},
    {dlg::kUpdateRate, {NAMED(kUpdateRateEdit)}},
    {dlg::kPreferences,
     {NAMED(kConfirmSoftwareSwitch), NAMED(kConfirmSoftwareDownload), NAMED(kConfirmPortSwap)}},
    {dlg::kCommConfig,
     {NAMED(kPortNameBox), NAMED(kBaudBox), NAMED(kParityBox), NAMED(kFlowNone),
      NAMED(kFlowSoftware), NAMED(kFlowHardware), NAMED(kFlowBoth), NAMED(kStopBitsOne),
      NAMED(kStopBitsTwo), NAMED(kDataBitsSeven), NAMED(kDataBitsEight)}},
    {dlg::kAccessCodeQuestion,
     {NAMED(kAccessCodeQuestionText), NAMED(kAccessCodeEdit), NAMED(kRememberAccessCode)}},
    {dlg::kAccessCodeOptions,
     {NAMED(kAccessCodeForReceiver), NAMED(kAccessCodeForDefault), NAMED(kAccessCodeReceiverState),
      NAMED(kAccessCodeDefaultState), NAMED(kAccessCodeEdit), NAMED(kForgetReceiverAccessCode)}},
    // Channel selection.
    {dlg::kServiceSelection, {NAMED(kServiceList)}},
    {dlg::kFrequencyAndSymbolRate,
     {NAMED(kFrequencyEdit), NAMED(kSymbolRate609), NAMED(kSymbolRate1219), NAMED(kSymbolRate2438),
      NAMED(kSymbolRate4876)}},
    {dlg::kServicesTable,
     {NAMED(kServicesList), NAMED(kServiceNumberEdit), NAMED(kServiceFrequencyEdit),
      NAMED(kServiceRate609), NAMED(kServiceRate1219), NAMED(kServiceRate2438),
      NAMED(kServiceRate4876), NAMED(kServiceLatitudeEdit), NAMED(kServiceLongitudeEdit),
      NAMED(kServiceDescriptionEdit), NAMED(kServiceDelete), NAMED(kServiceUpdate),
      NAMED(kServiceAddNew), NAMED(kServiceSave)}},
    {dlg::kServiceIdTable,
     {NAMED(kServiceIdList), NAMED(kServiceIdEdit), NAMED(kInitialVectorEdit),
      NAMED(kFlushByteEdit), NAMED(kServiceIdDelete), NAMED(kServiceIdAdd), NAMED(kServiceIdUpdate),
      NAMED(kFlushByteUnknown), NAMED(kFlushByteFixed)}},
    // VBS/VRC settings, monitor and site tables.
    {dlg::kVbsParameters,
     {NAMED(kVbsExponentEdit), NAMED(kVbsMinimumDistanceEdit), NAMED(kVbsMaximumSitesEdit)}},
    {dlg::kManualVbsPosition,
     {NAMED(kLatitudeDegreesEdit), NAMED(kLatitudeMinutesEdit), NAMED(kLatitudeSecondsEdit),
      NAMED(kLatitudeNorth), NAMED(kLatitudeSouth), NAMED(kLongitudeDegreesEdit),
      NAMED(kLongitudeMinutesEdit), NAMED(kLongitudeSecondsEdit), NAMED(kLongitudeEast),
      NAMED(kLongitudeWest)}},
    {dlg::kVrcCellSelection, {NAMED(kFirstVrcCellRadio)}},
    {dlg::kVbsStatus,
     {NAMED(kVbsStatusGga), NAMED(kVbsStatusGll), NAMED(kVbsStatusGsa), NAMED(kVbsStatusVtg),
      NAMED(kVbsStatusTime), NAMED(kVbsStatusAlmanac), NAMED(kVbsStatusSites)}},
    {dlg::kRemoteSitesOutput,
     {NAMED(kFirstSiteOutputBox), NAMED(kSiteOutputAllOn), NAMED(kSiteOutputAllOff),
      NAMED(kSiteOutputGroup)}},
    {dlg::kGlonassSites,
     {NAMED(kFirstGlonassSiteBox), NAMED(kGlonassSitesAllOn), NAMED(kGlonassSitesAllOff),
      NAMED(kGlonassSitesClosest)}},
    {dlg::kVrcCellTable,
     {NAMED(kVrcCellList), NAMED(kVrcCellIdEdit), NAMED(kVrcSiteIdEdit), NAMED(kVrcLatitudeEdit),
      NAMED(kVrcLongitudeEdit), NAMED(kVrcDeleteCell), NAMED(kVrcModifyCell)}},
    // VBS table transfer.
    {dlg::kSendReceiveVbsTables,
     {NAMED(kVbsTablesSend), NAMED(kVbsTablesReceive), NAMED(kVbsTablesSiteRef),
      NAMED(kVbsTablesAlmanac), NAMED(kVbsTablesFileEdit), NAMED(kVbsTablesSelectFile)}},
    {dlg::kVbsTablesTransfer, {NAMED(kVbsTablesProgress)}},
    // Firmware.
    {dlg::kSoftwareDownload,
     {NAMED(kDownloadFileEdit), NAMED(kDownloadSelectFile), NAMED(kDownloadAutoSwitch)}},
    {dlg::kDownloadingSoftware,
     {NAMED(kDownloadProgress), NAMED(kDownloadDataRate), NAMED(kDownloadTimeLeft),
      NAMED(kDownloadStepText)}},
    {dlg::kSoftwareVersionSwitch,
     {NAMED(kSwitchActiveArea), NAMED(kSwitchActiveVersion), NAMED(kSwitchAreaList)}},
    // HP GPS controls and the Zemba output configuration.
    {dlg::kHpReceiver, {NAMED(kHpReceiverT4k), NAMED(kHpReceiverOther), NAMED(kHpOtherNameEdit)}},
    {dlg::kHpBitRate, {NAMED(kHpBitRateList)}},
    {dlg::kHpFixRate, {NAMED(kHpFixRateList)}},
    {dlg::kHpOutputFormats,
     {NAMED(kHpOutputGga), NAMED(kHpOutputQuelmDp), NAMED(kHpOutputMonitor), NAMED(kHpForceQ5AsQ2),
      NAMED(kHpNmeaFormats), NAMED(kHpBinaryFormats)}},
    {dlg::kHpVersion, {NAMED(kHpVersionEdit)}},
    {dlg::kZembaOutputConfiguration,
     {NAMED(kZembaHpCaption), NAMED(kZembaVbsCaption), NAMED(kZembaRtcmCaption),
      NAMED(kZembaGlonassCaption), NAMED(kZembaRawCaption), NAMED(kZembaCommandHp),
      NAMED(kZembaCommandVbs), NAMED(kZembaCommandRtcm), NAMED(kZembaCommandGlonass),
      NAMED(kZembaCommandRaw), NAMED(kZembaDataHp), NAMED(kZembaDataVbs), NAMED(kZembaDataRtcm),
      NAMED(kZembaDataGlonass), NAMED(kZembaDataRaw)}},
    {dlg::kGpsDataForm,
     {NAMED(kGpsDataList), NAMED(kGpsFixText), NAMED(kPanelPause), NAMED(kPanelClear),
      NAMED(kPanelSave), NAMED(kPanelShowTime), NAMED(kPanelCopy)}},
    {dlg::kDiagnosticForm,
     {NAMED(kDiagnosticServiceText), NAMED(kDiagnosticRegionText), NAMED(kDiagnosticStatusText),
      NAMED(kDiagnosticQualityText), NAMED(kDiagnosticSyncErrorsText),
      NAMED(kDiagnosticDecodeErrorsText), NAMED(kDiagnosticSignalMinText),
      NAMED(kDiagnosticSignalAverageText), NAMED(kDiagnosticSignalMaxText),
      NAMED(kDiagnosticBitErrorsMinText), NAMED(kDiagnosticBitErrorsAverageText),
      NAMED(kDiagnosticBitErrorsMaxText), NAMED(kDiagnosticTuningOffsetText),
      NAMED(kDiagnosticLastUpdatedText)}},
    // The technician's tools.
    {dlg::kCommandTerminal,
     {NAMED(kTerminalList), NAMED(kTerminalCommand), NAMED(kTerminalSend), NAMED(kTerminalSave),
      NAMED(kTerminalCopy)}},
    {dlg::kInternalLog, {NAMED(kInternalLogEdit), NAMED(kInternalLogSaveAs)}},
    {dlg::kAttributeLogging,
     {NAMED(kLogActualFrequency), NAMED(kLogSignalPower), NAMED(kLogServiceId),
      NAMED(kLogSignalQuality), NAMED(kLogDateTime), NAMED(kLogTemperature),
      NAMED(kLogAntennaVoltage), NAMED(kLogVbsFlags), NAMED(kLogChannelFrequencyError),
      NAMED(kLogTestFrequencyError), NAMED(kLogMinutes), NAMED(kLogSeconds), NAMED(kLogFile),
      NAMED(kLogOpenFile), NAMED(kLogAppend)}},
    {dlg::kLoggingRun,
     {NAMED(kLogBusyIndicator), NAMED(kLogShownFrequency), NAMED(kLogShownServiceId),
      NAMED(kLogShownQuality), NAMED(kLogShownPower), NAMED(kLogShownTemperature), NAMED(kLogChart),
      NAMED(kLogChartSpan), NAMED(kLogChartPause)}},
    // The traffic console window.
    {dlg::kTrafficConsoleForm,
     {NAMED(kTrafficList), NAMED(kTrafficFilter), NAMED(kTrafficHex), NAMED(kTrafficPause),
      NAMED(kTrafficClear), NAMED(kTrafficCopy), NAMED(kTrafficSave), NAMED(kTrafficStateText)}},
};

// Constants of control_ids.h that are no control numbers.
const std::set<std::string> kNotControls = {"kSignalQualityBoxCount", "kVrcCellRadioCount",
                                            "kSiteOutputBoxCount", "kGlonassSiteBoxCount"};

// Goes from the table to the templates. The table may hold fewer controls than a template has;
// controls that are not listed go unnoticed here.
TEST(DialogTemplates, EveryNamedControlIsInItsTemplate) {
    for (const TemplateControls& t : kNamedControls) {
        const DialogTemplate* dialog = FindDialogTemplate(t.dialog);
        // Ends the test at a missing template, because the inner loop dereferences the pointer.
        ASSERT_NE(dialog, nullptr) << t.dialog;
        for (const NamedControl& n : t.controls) {
            // An EXPECT, so one run reports all the missing controls, not just the first.
            EXPECT_NE(dialog->FindControl(n.id), nullptr) << n.name << " in template " << t.dialog;
        }
    }
    // The signal boxes are numbered on from the first.
    const DialogTemplate& form = *FindDialogTemplate(dlg::kReceiverStatusForm);
    // The table can name just the first box, so the numbers that follow it are checked here by
    // adding i to the first.
    for (int i = 0; i < ctl::kSignalQualityBoxCount; ++i)
        EXPECT_NE(form.FindControl(ctl::kFirstSignalQualityBox + i), nullptr) << i;
}

// Constants cannot be listed from within C++, so the test reads the header as text and looks for
// their declarations. The other direction needs no check, since NAMED does not compile with a
// constant that is gone.
TEST(DialogTemplates, TheTableAboveNamesEveryConstantOfTheHeader) {
    // VADORERU_SOURCE_DIR has to be a string literal from the build, because it is joined to the
    // path by literal concatenation. The test therefore needs the source tree at run time.
    std::ifstream header(VADORERU_SOURCE_DIR "/resources/control_ids.h");
    ASSERT_TRUE(header.good());
    std::stringstream text;
    text << header.rdbuf();
    // Kept in a named variable, because the regex iterators below point into this string for as
    // long as the loop runs.
    const std::string source = text.str();
    // Group 1 catches the name. The pattern wants exactly this spelling with single spaces; a
    // constant declared in another way, say without "inline" or with another type, is not seen by
    // this test.
    const std::regex constant(R"(inline constexpr int (k\w+) =)");
    // A set, because a control that stands in two templates is named twice in the table.
    std::set<std::string> inTable;
    for (const TemplateControls& t : kNamedControls) {
        for (const NamedControl& n : t.controls)
            inTable.insert(n.name);
    }
    int found = 0;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), constant);
         it != std::sregex_iterator(); ++it) {
        // Index 0 would be the whole match, "inline constexpr int kName =", which is never in the
        // table.
        const std::string name = (*it)[1];
        ++found;
        // The remedy for a failure is an entry in kNamedControls, or one in kNotControls if the
        // constant is a count and not a control number.
        EXPECT_TRUE(inTable.contains(name) || kNotControls.contains(name))
            << name << " is in control_ids.h but no test says which template holds it";
    }
    // If the header changed its style and the pattern matched nothing, the loop would pass without
    // a check; this makes that case fail.
    EXPECT_GT(found, 0);
}

// The controls that stand in one row of a layout, in order.
void CollectRows(const LayoutItem& item, std::vector<std::vector<const ControlTemplate*>>& rows) {
    // A row is recorded before its children are searched, so an outer row comes before the rows
    // inside it. The pointers lead into the layout tree and are valid as long as that tree is.
    if (item.kind == LayoutItem::Kind::kRow) {
        std::vector<const ControlTemplate*> row;
        // A std::function and not a plain auto lambda, because it calls itself and so needs a
        // declared type. It captures itself and the row by reference, which is enough since it is
        // used only within this block.
        std::function<void(const LayoutItem&)> add = [&](const LayoutItem& i) {
            // Group boxes and containers are not put in the row themselves, but their children
            // are. A row of A and an inner row of B and C becomes A, B, C, so A and B count as
            // neighbours.
            if (i.kind == LayoutItem::Kind::kControl) row.push_back(&i.control);
            for (const LayoutItem& child : i.children)
                add(child);
        };
        add(item);
        rows.push_back(row);
    }
    // Searches below rows too, so the inner row of that example is also recorded on its own, as B,
    // C.
    for (const LayoutItem& child : item.children)
        CollectRows(child, rows);
}

// A named label ("kModelLabel") stands right before the value of the same name ("kModelText").
TEST(DialogTemplates, EachNamedLabelStandsBesideItsValue) {
    // Counts the labels that had a partner, so that the test cannot pass by finding no label at
    // all.
    int pairs = 0;
    for (const TemplateControls& t : kNamedControls) {
        std::vector<std::vector<const ControlTemplate*>> rows;
        CollectRows(FindDialogTemplate(t.dialog)->body, rows);
        for (const NamedControl& label : t.controls) {
            const std::string name = label.name;
            // The ending decides, so a plain control whose constant happens to end in "Label"
            // would be held to the same rule.
            if (!name.ends_with("Label")) continue;
            // Drops the five letters of "Label": "kModelLabel" has 11 characters, the first 6 are
            // "kModel", and the result is "kModelText".
            const std::string valueName = name.substr(0, name.size() - 5) + "Text";
            const auto value =
                std::find_if(t.controls.begin(), t.controls.end(),
                             [&](const NamedControl& n) { return n.name == valueName; });
            // Stops before value is dereferenced below. The partner is looked for in the same
            // table entry, so a value that is listed under another template does not count.
            ASSERT_NE(value, t.controls.end()) << name << " labels nothing";
            ++pairs;
            // One row in which the two are neighbours is enough. Since nested rows are recorded
            // more than once, the pair may well match several times.
            bool beside = false;
            for (const auto& row : rows) {
                // Written as i + 1 < size and not i < size - 1, because size() is unsigned: for an
                // empty row the subtraction would wrap to a huge number.
                for (std::size_t i = 0; i + 1 < row.size(); ++i)
                    beside |= row[i]->id == label.id && row[i + 1]->id == value->id;
            }
            EXPECT_TRUE(beside) << name;
        }
    }
    EXPECT_GT(pairs, 0);
}

// "edit 1369 "" limit=3 read-only": kind, number ("-" for none), text and the flags that are set.
std::string ControlLine(const ControlTemplate& c) {
    std::string line = ControlKindName(c.kind);
    // Numberless labels print a dash in place of the shared kIdStatic, so the dump does not depend
    // on the value of that constant.
    line += c.id == kIdStatic ? " -" : " " + std::to_string(c.id);
    line += " \"" + c.text + "\"";
    // The order of this list is the order of the words in the line. Moving an entry or changing a
    // word alters the dump for every control that has two such flags, or that flag, without any
    // template having changed.
    const std::pair<bool, const char*> flags[] = {
        {c.startsHidden, "hidden"},
        {c.startsDisabled, "disabled"},
        {c.readOnly, "read-only"},
        {c.multiLine, "multi-line"},
        {c.defaultButton, "default"},
        {c.groupStart, "group-start"},
        {c.notifyDoubleClick, "double-clicks"},
        {c.fixedPitch, "fixed-pitch"},
        {c.horizontalScroll, "horizontal-scroll"},
        {c.sorted, "sorted"},
    };
    for (const auto& [set, name] : flags) {
        if (set) line += std::string(" ") + name;
    }
    // Zero leaves the part out, so a line without "limit=" stands for a limit of 0.
    if (c.limit != 0) line += " limit=" + std::to_string(c.limit);
    // Items come in template order, one pair of brackets each, so a changed order shows in the
    // dump as well.
    for (const std::string& item : c.items)
        line += " [" + item + "]";
    return line;
}

// Writes the item at its depth, then its children one level deeper, so the indentation alone shows
// the nesting: two spaces for each level.
void DumpLayout(const LayoutItem& item, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // There is no default branch: a kind that is not listed would print no line of its own, while
    // its children would still be printed one level deeper.
    switch (item.kind) {
        // A control is a leaf, so this branch returns and does not go on to the children.
        case LayoutItem::Kind::kControl:
            out += indent + ControlLine(item.control) + "\n";
            return;
        // A group is both a control and a container: it prints its box like a control and then
        // goes on to its contents.
        case LayoutItem::Kind::kGroup:
            out += indent + ControlLine(item.control) + "\n";
            break;
        case LayoutItem::Kind::kRow:
            out += indent + "row\n";
            break;
        case LayoutItem::Kind::kColumn:
            out += indent + "column\n";
            break;
        case LayoutItem::Kind::kButtonRow:
            out += indent + "buttons\n";
            break;
        case LayoutItem::Kind::kStretch:
            out += indent + "stretch\n";
            break;
        case LayoutItem::Kind::kGrid:
            out += indent + "grid\n";
            break;
    }
    for (const LayoutItem& child : item.children)
        DumpLayout(child, depth + 1, out);
}

// Every template as its layout tree, each control with its number, text and starting flags.
std::string TemplatesDump() {
    std::string out;
    // The order of AllDialogTemplates() is the order of the dump, so moving a template there
    // changes the golden file too.
    for (const DialogTemplate& t : AllDialogTemplates()) {
        // A form with number 7 and title X gives: template 7 "X" form. For a dialog the last word
        // is left out.
        out += "template " + std::to_string(t.id) + " \"" + t.title + "\"" +
               (t.formView ? " form" : "") + "\n";
        // Depth 1 sets the body two spaces in, so that the template lines alone start at the
        // margin.
        DumpLayout(t.body, 1, out);
    }
    return out;
}

// What the user sees of every dialog, form and bar, one golden file; VADORERU_UPDATE_GOLDEN=1
// writes it anew.
TEST(DialogTemplates, TemplatesAreAsDumped) {
    // The dump also depends on the wording in ControlLine() and DumpLayout(), so a change there
    // needs the golden file written anew just as a changed template does.
    testing::ExpectGolden("tests/platform/golden/dialog_templates.txt", TemplatesDump());
}

TEST(DialogTemplates, ReceiverStatusFormStartsWithEmptyFramedSignalBoxes) {
    const DialogTemplate* t = FindDialogTemplate(dlg::kReceiverStatusForm);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->formView);
    const DialogModel form(*t);
    // The boxes have no constants beyond the first, so their numbers are counted up from it, as in
    // the test of the named controls.
    for (int i = 0; i < ctl::kSignalQualityBoxCount; ++i) {
        const ControlState& box = form.State(ctl::kFirstSignalQualityBox + i);
        EXPECT_EQ(box.kind, ControlKind::kSignalBox);
        // An unfilled box is the starting state, before anything has reported a signal.
        EXPECT_FALSE(box.filled);
    }
    // The family title is built from the group box's own text.
    EXPECT_EQ(form.GetText(ctl::kReceiverConfigurationGroup), "Receiver Configuration:");
}

TEST(DialogTemplates, ReceiverTypeBarHoldsAutomaticInAnUnsortedEditableBox) {
    const DialogTemplate* t = FindDialogTemplate(dlg::kReceiverTypeBar);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->formView);
    DialogModel bar(*t);
    // The one item comes from the template itself, before any code has added a family.
    EXPECT_EQ(bar.GetCount(ctl::kFamilyBox), 1);
    EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, 0), "Automatic");
    // -1 means that nothing is selected: "Automatic" is in the list but is not chosen until some
    // code does so.
    EXPECT_EQ(bar.GetCurSel(ctl::kFamilyBox), -1);
    EXPECT_FALSE(bar.State(ctl::kFamilyBox).sorted);
    // Unsorted: the families keep the order they are appended in.
    for (const char* family : {"Vorrin Family", "Zemba Family", "Ostrel MkIII"}) {
        bar.AddString(ctl::kFamilyBox, family);
    }
    // "Automatic" keeps index 0, so the first family added stands at 1. In a sorted box "Ostrel
    // MkIII" would be at 1 and "Zemba Family" at 3, so both lines would fail.
    EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, 1), "Vorrin Family");
    EXPECT_EQ(bar.GetItemText(ctl::kFamilyBox, 3), "Ostrel MkIII");
}

TEST(DialogTemplates, MinimumMaskAngleStartsWithOkDisabled) {
    const DialogTemplate* t = FindDialogTemplate(dlg::kMinimumMaskAngle);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->title, "Minimum Mask Angle");
    EXPECT_FALSE(t->formView);
    const DialogModel dialog(*t);
    // Disabled and default are separate flags: the button is still the default one while it cannot
    // be pressed.
    EXPECT_FALSE(dialog.IsEnabled(kIdOk));
    EXPECT_TRUE(dialog.State(kIdOk).defaultButton);
    EXPECT_TRUE(dialog.IsEnabled(kIdCancel));
    EXPECT_EQ(dialog.GetText(kIdCancel), "Cancel");
    EXPECT_EQ(dialog.State(ctl::kMaskAngleEdit).kind, ControlKind::kEdit);
    // The hint is a label without a number, which FindControl() does not return, so the test has
    // to go through all the controls and compare their texts.
    bool defaultShown = false;
    for (const ControlTemplate* c : t->Controls())
        defaultShown |= c->text == "Default is 5 degrees";
    EXPECT_TRUE(defaultShown);
}

}  // namespace
}  // namespace vadoreru
