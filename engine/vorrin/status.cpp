/*
 * Reads a Vorrin receiver's state in three passes and stores it in the document held by
 * StatusContext. Pass 1 gets the serial number, clock and firmware version; pass 2 uses these to
 * choose its queries and the access code; pass 3 reads the changing values and checks that the
 * same receiver still answers. Each pass has a builder for its command group and a reader for the
 * finished one, and the reader first rebuilds the group to confirm that the commands match. A
 * builder and its reader must therefore be changed together.
 */
#include "engine/vorrin/status.h"

#include <string>
#include <vector>

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "engine/status_parser.h"
#include "engine/version_compare.h"
#include "engine/vorrin/maint_group.h"
#include "engine/vorrin/replies.h"

namespace vadoreru::vorrin {

namespace {

std::unique_ptr<CVrnCmd> Query(int code) {
    return std::make_unique<CVrnCmd>(family::kVorrin, code);
}

// Queries are added in the order of the list, which matters for groups that are read by position.
std::unique_ptr<CVrnCmdArray> GroupOf(std::initializer_list<int> codes) {
    auto group = std::make_unique<CVrnCmdArray>();
    for (int code : codes)
        group->Add(Query(code));
    return group;
}

std::unique_ptr<CVrnCmdArray> BuildPass1() {
    auto group = std::make_unique<CVrnCmdArray>();
    group->Add(Query(vorrin::kSerialNumber));
    group->Add(Query(vorrin::kTime));
    group->Add(Query(vorrin::kDetectorMode));
    // Must stay ahead of the software switch query: ReadPass1 walks the group in order, and the
    // later of the two firmware versions wins.
    group->Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kVersion, true, " FULL"));
    group->Add(Query(vorrin::kSoftwareSwitch));
    return group;
}

// The firmware's second series repeats the first from "02.02.29" on; between them it has no GPS
// type query.
bool HasGpsTypeQuery(std::string_view firmware) {
    // So "01.05.00" and "02.03.00" have the query, while "02.01.00" does not.
    return VersionAtLeast(firmware, "01.02.29") &&
           (VersionBelow(firmware, "02.00.00") || VersionAtLeast(firmware, "02.02.29"));
}

// Older firmware answers the model and option queries only in maintenance mode; the other
// queries of the pass follow the maintenance group.
bool NeedsMaintenanceMode(std::string_view firmware) {
    return VersionBelow(firmware, "02.05.04");
}

// The code is looked up by serial number, so pass 1 must have stored that number first. Without an
// access code store, the default code is used.
std::int32_t AccessCodeOf(const StatusContext& ctx) {
    return ctx.accessCodes ? ctx.accessCodes->For(ctx.doc.serialNumber)
                           : MaintAccessCode::kDefaultCode;
}

// The group depends on the firmware version in doc. "02.03.00" gives eight commands: five in the
// maintenance group, then port swap, configuration and GPS type. "02.13.03" gives six, with no
// maintenance group and with the output control query at the end.
std::unique_ptr<CVrnCmdArray> BuildPass2(const CVrnRecDoc& doc, std::int32_t accessCode) {
    const std::string& firmware = doc.firmwareVersion;
    std::unique_ptr<CVrnCmdArray> group;
    if (NeedsMaintenanceMode(firmware)) {
        group = BuildMaintGroup(kNoWindow, accessCode);
        // The group starts as access code, on, off. Inserting at 2 and then at 3 gives access
        // code, on, model, options, off, so both queries run while maintenance mode is on.
        group->InsertAt(vorrin::kMaintInsertAt, Query(vorrin::kModel));
        group->InsertAt(vorrin::kMaintInsertAt + 1, Query(vorrin::kOptions));
    } else {
        group = GroupOf({vorrin::kModel, vorrin::kOptions});
    }
    if (VersionAtLeast(firmware, "01.01.33")) group->Add(Query(vorrin::kPortSwap));
    if (VersionAtLeast(firmware, "01.02.14")) group->Add(Query(vorrin::kConfiguration));
    if (HasGpsTypeQuery(firmware)) group->Add(Query(vorrin::kGpsType));
    if (VersionAtLeast(firmware, "02.13.03")) group->Add(Query(vorrin::kMessageOutputControl));
    return group;
}

// Whether the maintenance group's "MAINT=ON" was answered "ON": a refused access code leaves the
// receiver out of maintenance mode.
bool MaintenanceOn(const CVrnCmdArray& group) {
    // The group holds two commands with this code, so the payload is needed to tell "=ON" from
    // "=OFF". A group without maintenance commands gives false.
    for (int i = 0; i < group.GetCount(); ++i) {
        const CVrnCmd& cmd = group.GetAt(i);
        if (cmd.code == vorrin::kMaintenanceMode && cmd.payload.View() == "=ON") {
            return cmd.reply.View() == "ON";
        }
    }
    return false;
}

// ReadPass3 picks replies by index 0 to 6 in this order, so a query that is added or moved here
// needs the same change there.
std::unique_ptr<CVrnCmdArray> BuildPass3() {
    return GroupOf({vorrin::kSerialNumber, vorrin::kTime, vorrin::kDetectorMode,
                    vorrin::kSignalPower, vorrin::kActualFrequency, vorrin::kServiceId,
                    vorrin::kSignalQuality});
}

// A finished group is read by the positions of its commands, so it must hold exactly the commands
// the pass would send now.
bool SameCommands(const CVrnCmdArray& group, const CVrnCmdArray& expected) {
    // Only the codes are compared, not the payloads, so a different access code in the password
    // command does not make a group differ.
    if (group.GetCount() != expected.GetCount()) return false;
    for (int i = 0; i < group.GetCount(); ++i) {
        if (group.GetAt(i).code != expected.GetAt(i).code) return false;
    }
    return true;
}

std::string ReplyText(const CVrnCmd& cmd) {
    return cmd.reply.Text();
}

// Sets nothing but the flag. ReadPass3 adds a hint or a request to identify again on top of it.
StatusOutcome Abandoned() {
    StatusOutcome outcome;
    outcome.abandoned = true;
    return outcome;
}

// Holds no data of its own: the readers are static and whatever lasts between passes lives in ctx,
// mainly in ctx.doc.
class VorrinStatus final : public PassStatus {
  protected:
    std::unique_ptr<CVrnCmdArray> Pass1Group(StatusContext&) override { return BuildPass1(); }
    std::unique_ptr<CVrnCmdArray> Pass2Group(StatusContext& ctx) override {
        return BuildPass2(ctx.doc, AccessCodeOf(ctx));
    }
    std::unique_ptr<CVrnCmdArray> Pass3Group(StatusContext&) override { return BuildPass3(); }
    StatusOutcome OnPass1(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadPass1(group, ctx);
    }
    StatusOutcome OnPass2(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadPass2(group, ctx);
    }
    StatusOutcome OnPass3(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadPass3(group, ctx);
    }
    StatusOutcome OnModeGroup(const CVrnCmdArray& group, StatusContext& ctx) override {
        return ReadModeGroup(group, ctx);
    }
    // The identification reply carries nothing beyond the family.

  private:
    static StatusOutcome ReadPass1(const CVrnCmdArray& group, StatusContext& ctx) {
        if (!SameCommands(group, *BuildPass1())) return Abandoned();
        CVrnRecDoc& doc = ctx.doc;
        for (int i = 0; i < group.GetCount(); ++i) {
            const CVrnCmd& cmd = group.GetAt(i);
            const std::string reply = ReplyText(cmd);
            switch (cmd.code) {
                case vorrin::kSerialNumber: {
                    const auto serial = ReadDecimal(reply);
                    // The serial number is the key for the access code and for the receiver check
                    // in pass 3, so the pass cannot go on without it.
                    if (!serial) return Abandoned();
                    doc.serialNumber = *serial;
                    break;
                }
                case vorrin::kTime: {
                    const auto clock = ReceiverTimeToUtc(reply);
                    // Leaving here skips the commands that follow, so the detector mode and
                    // versions in doc keep their earlier values.
                    if (!clock) return Abandoned();
                    doc.receiverClock = *clock;
                    // Stored together with the receiver's clock, so that the reading can be
                    // related to the moment it was taken.
                    doc.clockReadAt = ctx.utcSeconds;
                    break;
                }
                case vorrin::kDetectorMode:
                    doc.detectorMode = reply;
                    break;
                case vorrin::kVersion: {
                    VersionReport report = ReadVersionReport(reply);
                    // The switch report below refines this; it stays when that report is
                    // missing.
                    doc.firmwareVersion = std::move(report.version);
                    doc.status.secondVersion = std::move(report.second);
                    doc.status.thirdVersion = std::move(report.third);
                    doc.hardwareNumber = report.hardwareNumber;
                    break;
                }
                case vorrin::kSoftwareSwitch:
                    // A reply without the bracket or the point gives nothing, and the version from
                    // the full report stays in place.
                    if (auto firmware = FirmwareFromSwitchReply(reply)) {
                        doc.firmwareVersion = std::move(*firmware);
                    }
                    break;
                default:
                    break;
            }
        }
        StatusOutcome outcome;
        outcome.pollPhase = 2;
        outcome.postPass = 2;
        // Pass 2 needs the receiver's access code: a receiver whose code nobody has named yet is
        // asked for once (the desktop program asks the user).
        outcome.askAccessCode = NeedsMaintenanceMode(doc.firmwareVersion) && ctx.accessCodes &&
                                !ctx.accessCodes->IsKnown(doc.serialNumber) &&
                                !ctx.accessCodes->Asked(doc.serialNumber);
        return outcome;
    }

    static StatusOutcome ReadPass2(const CVrnCmdArray& group, StatusContext& ctx) {
        CVrnRecDoc& doc = ctx.doc;
        // The expected group is rebuilt from the firmware version now in doc. If that has changed
        // so that other queries apply, the finished group no longer fits and is dropped before doc
        // is touched.
        if (!SameCommands(group, *BuildPass2(doc, AccessCodeOf(ctx)))) return Abandoned();
        // Firmware without the query has no GPS type to tell, and no port swap or output control.
        doc.gpsType = std::string(kUnknownGpsType);
        // Set before the loop, since the queries for these values may not be in the group;
        // otherwise values from an earlier reading would remain.
        doc.status.portSwapOn = false;
        doc.status.messageOutputControl = 0;
        for (int i = 0; i < group.GetCount(); ++i) {
            const CVrnCmd& cmd = group.GetAt(i);
            const std::string reply = ReplyText(cmd);
            switch (cmd.code) {
                case vorrin::kModel:
                    // Must come before the next line, which tests the shortened model text
                    // together with the firmware version from pass 1.
                    doc.modelText = ModelFromReport(reply);
                    doc.vasModel = IsVasModel(doc.modelText, doc.firmwareVersion);
                    break;
                case vorrin::kOptions:
                    doc.optionsText = reply;
                    break;
                case vorrin::kPortSwap:
                    doc.status.portSwapOn = reply == "ON";
                    break;
                case vorrin::kConfiguration:
                    doc.status.memoryText = MemoryFromConfig(reply);
                    break;
                case vorrin::kGpsType:
                    doc.gpsType = GpsTypeFromReply(reply);
                    break;
                case vorrin::kMessageOutputControl:
                    // A reply that is not a hexadecimal number of at most 32 bits counts as 0, the
                    // same as firmware without the query.
                    doc.status.messageOutputControl = ReadHex(reply).value_or(0);
                    break;
                default:
                    break;  // the maintenance commands
            }
        }
        StatusOutcome outcome;
        outcome.pollPhase = 3;
        outcome.hint = status_hint::kVersions | status_hint::kClock | status_hint::kStatic;
        // The firmware test comes first because newer firmware gets no maintenance commands.
        // MaintenanceOn is false for such a group, which would otherwise look like a refusal.
        outcome.accessCodeRefused =
            NeedsMaintenanceMode(doc.firmwareVersion) && !MaintenanceOn(group);
        return outcome;
    }

    static StatusOutcome ReadPass3(const CVrnCmdArray& group, StatusContext& ctx) {
        // This check also guarantees that the fixed indexes 0 to 6 used below exist and hold the
        // expected queries.
        if (!SameCommands(group, *BuildPass3())) return Abandoned();
        CVrnRecDoc& doc = ctx.doc;
        // A receiver that cannot tell its number: nothing it says now is read. Another receiver on
        // the line (a new number): it is identified again, so the window and the gates follow it.
        const auto serial = ReadDecimal(ReplyText(group.GetAt(0)));
        if (!serial) return Abandoned();
        if (*serial != doc.serialNumber) {
            StatusOutcome outcome = Abandoned();
            outcome.reidentify = true;
            return outcome;
        }

        const auto clock = ReceiverTimeToUtc(ReplyText(group.GetAt(1)));
        if (!clock) {
            // Both clock fields are cleared together, so no old time is left beside a failed
            // reading. The detector mode and signal values are not updated in this case.
            doc.receiverClock = -1;
            doc.clockReadAt = -1;
            StatusOutcome outcome = Abandoned();
            outcome.hint = status_hint::kClock;  // the date line empties
            return outcome;
        }
        doc.receiverClock = *clock;
        doc.clockReadAt = ctx.utcSeconds;
        // The mode may have been changed outside the toolkit: its line follows.
        const std::string mode = ReplyText(group.GetAt(2));
        // Compared before doc is overwritten, as the result decides whether the hint below
        // includes kVersions.
        const bool modeChanged = mode != doc.detectorMode;
        doc.detectorMode = mode;
        doc.status.signalPowerText = ReplyText(group.GetAt(3));
        doc.status.actualFrequencyText = ReplyText(group.GetAt(4));
        doc.status.serviceIdText = ReplyText(group.GetAt(5));
        doc.status.signalQuality = SignalQualityFromReply(ReplyText(group.GetAt(6)));

        StatusOutcome outcome;
        outcome.hint = status_hint::kDynamic | status_hint::kClock |
                       (modeChanged ? status_hint::kVersions : 0);
        return outcome;
    }

    // Takes any group without comparing its commands. Codes other than kDetectorMode are passed
    // over, and if there are several detector mode commands the last reply stays.
    static StatusOutcome ReadModeGroup(const CVrnCmdArray& group, StatusContext& ctx) {
        for (int i = 0; i < group.GetCount(); ++i) {
            const CVrnCmd& cmd = group.GetAt(i);
            if (cmd.code == vorrin::kDetectorMode) ctx.doc.detectorMode = ReplyText(cmd);
        }
        StatusOutcome outcome;
        outcome.hint = status_hint::kVersions;
        return outcome;
    }
};

}  // namespace

// Each call makes a new reader that the caller owns; kFamily hands this function out as
// makeStatus.
std::unique_ptr<FamilyStatus> MakeStatus() {
    return std::make_unique<VorrinStatus>();
}

}  // namespace vadoreru::vorrin
