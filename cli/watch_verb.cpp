// `watch gps|debug|diagnostic`: what the panels show, as it arrives — one line (or one JSON
// object) per position sentence, debug message or diagnostic report — until the program is
// stopped or the link is lost.
#include <nlohmann/json.hpp>

#include <ostream>

#include "app/family_views.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "cli/panel_verbs.h"
#include "cli/receiver_run.h"
#include "commands/wire_text.h"
#include "dialogs/panels/diagnostic_report.h"
#include "dialogs/panels/gga_fix.h"
#include "platform/headless/scripted_user.h"

namespace vadoreru {

namespace {

// Turns UTC seconds into text such as 1970-01-01T00:00:00Z by splitting them into whole days and
// seconds of the day, then working out the civil date with integers alone.
std::string IsoTime(std::int64_t utcSeconds) {
    const std::int64_t day = 86400;
    // Rounds down for times before 1970, where plain division would round towards zero. For -1
    // this gives day -1 and second 86399, that is 1969-12-31T23:59:59Z.
    std::int64_t days = utcSeconds >= 0 ? utcSeconds / day : (utcSeconds - day + 1) / day;
    const std::int64_t s = utcSeconds - days * day;
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    days += 719468;
    // Day 0 is now 1 March of year 0, and an era is 400 years of 146097 days. Day 719468
    // (1970-01-01) falls in era 4 with doe 135080.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // The divisions take out leap days before dividing by 365: (135080 - 92 + 3 - 0) / 365 gives
    // year 369 of the era.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, which puts the leap day at the end of the year. Day 306 gives
    // mp 10, then d 1 and m 1, so 1 January.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year that began before them, hence the extra
    // one: 369 + 1600 + 1 is 1970.
    const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return FormatC("%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(y),
                   static_cast<long long>(m), static_cast<long long>(d),
                   static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                   static_cast<long long>(s % 60));
}

// Indexed by the WatchedPanel value in WatchVerb, so the order must follow that enum.
constexpr const char* kPanelWhat[] = {"GPS data", "debug messages", "diagnostic reports"};

// Cuts the eight characters after the "T", which sits at position 10 while the year takes four
// characters.
std::string TimeOfDay(std::int64_t utcSeconds) {
    return IsoTime(utcSeconds).substr(11, 8);
}

// A receiver's text may hold any bytes: what is no UTF-8 is replaced rather than thrown over.
std::string Dump(const nlohmann::ordered_json& json) {
    // An indent of -1 keeps each object on one line, so a reader can take the output line by line.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Keeps the key in the object with a JSON null when the value is absent, so each fix has the same
// set of keys.
template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// A sentence that yields no fix gives JSON null; WatchVerb still prints the sentence itself beside
// it.
nlohmann::ordered_json FixJson(const std::string& sentence) {
    const std::optional<GgaFix> fix = ReadGgaFix(sentence);
    if (!fix) return nullptr;
    return {{"utcTime", fix->utcTime},
            {"latitude", OrNull(fix->latitude)},
            {"longitude", OrNull(fix->longitude)},
            {"quality", fix->quality},
            {"qualityName", FixQualityName(fix->quality)},
            {"satellites", OrNull(fix->satellites)},
            {"hdop", OrNull(fix->hdop)},
            {"altitude", OrNull(fix->altitude)}};
}

// The outer list of key and value pairs becomes an object in the order written, while the inner
// lists of three strings become arrays: minimum, average, maximum.
nlohmann::ordered_json ReportJson(const DiagnosticReport& d) {
    return {{"service", d.service},
            {"region", d.region},
            {"status", d.status},
            {"quality", d.quality},
            {"syncErrors", d.syncErrors},
            {"decodeErrors", d.decodeErrors},
            {"bitErrorRate", {d.bitErrorRateMin, d.bitErrorRateAverage, d.bitErrorRateMax}},
            {"signalStrength", {d.signalMin, d.signalAverage, d.signalMax}},
            {"tuningOffset", d.tuningOffset},
            {"lastUpdated", d.lastUpdated}};
}

std::string ReportLine(const DiagnosticReport& d) {
    return d.lastUpdated + "  Service " + d.service + "  Region " + d.region + "  Status " +
           d.status + "  Quality " + d.quality + "  Sync errors " + d.syncErrors +
           "  Decode errors " + d.decodeErrors + "  BER " + d.bitErrorRateMin + "/" +
           d.bitErrorRateAverage + "/" + d.bitErrorRateMax + "  Signal " + d.signalMin + "/" +
           d.signalAverage + "/" + d.signalMax + "  Offset " + d.tuningOffset;
}

}  // namespace

// Names match exactly, case included; any other name gives nullopt for the caller to handle.
std::optional<WatchedPanel> WatchedPanelOf(std::string_view name) {
    if (name == "gps") return WatchedPanel::kGpsData;
    if (name == "debug") return WatchedPanel::kDebugMessages;
    if (name == "diagnostic") return WatchedPanel::kDiagnostic;
    return std::nullopt;
}

// Once the run has started, two callbacks do the work: the update callback checks that the
// receiver's family has the wanted panel, and the outcome callback prints what arrived. Both
// capture locals by reference, `refused` among them, which is how a callback ends the final
// RunUntil.
int WatchVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options, WatchedPanel panel,
              std::ostream& out, std::ostream& err) {
    ScriptedUser user;
    CliModals modals(loop, user);
    ReceiverRun run(loop, port, options, modals, err, /*follow=*/true);
    if (const int started = run.Start(); started != kExitOk) return started;
    // A receiver whose family has no such panel would be followed for ever in silence.
    bool refused = false;
    run.SetOnUpdate([&](const CVrnRecDoc& doc) {
        const FamilyView* view = FindFamilyView(doc.familyCode);
        // Without a known family there is nothing to judge yet, so a later update decides. After a
        // refusal this also keeps the message from being printed twice.
        if (view == nullptr || refused) return;
        const bool kept = panel == WatchedPanel::kGpsData         ? view->keepsGpsDataPanel
                          : panel == WatchedPanel::kDebugMessages ? view->keepsDebugMessagesPanel
                                                                  : view->keepsDiagnosticPanel;
        if (kept) return;
        refused = true;
        err << "vadoreru-cli: watch: a " << view->family.displayName << " receiver sends no "
            << kPanelWhat[static_cast<int>(panel)] << "\n";
    });
    run.SetOnOutcome([&](const StatusOutcome& outcome) {
        // Read once per outcome, so sentences or messages that arrive together carry the same
        // time.
        const std::int64_t now = loop.GetClock().UtcSeconds();
        switch (panel) {
            case WatchedPanel::kGpsData:
                for (const std::string& sentence : outcome.gpsSentences) {
                    if (options.json) {
                        out << Dump({{"time", IsoTime(now)},
                                     {"sentence", sentence},
                                     {"fix", FixJson(sentence)}})
                            << "\n";
                    } else {
                        out << TimeOfDay(now) << "  " << EscapeForTerminal(sentence) << "\n";
                    }
                }
                break;
            case WatchedPanel::kDebugMessages:
                for (const std::string& message : outcome.debugMessages) {
                    if (options.json) {
                        out << Dump({{"time", IsoTime(now)}, {"message", message}}) << "\n";
                    } else {
                        out << TimeOfDay(now) << "  " << EscapeForTerminal(message) << "\n";
                    }
                }
                break;
            case WatchedPanel::kDiagnostic:
                // The outcome says only that the report changed; its text and time come from the
                // document's status. An unchanged report prints nothing.
                if (outcome.diagnosticsChanged) {
                    const ReceiverStatus& status = run.Doc().status;
                    const DiagnosticReport d = DecodeDiagnosticReport(status.diagnosticReport,
                                                                      status.diagnosticUtcSeconds);
                    if (options.json) {
                        nlohmann::ordered_json report = ReportJson(d);
                        // Uses the report's own time rather than `now`. This and the raw report
                        // text follow the decoded fields in the output.
                        report["time"] = IsoTime(status.diagnosticUtcSeconds);
                        report["report"] = status.diagnosticReport;
                        out << Dump(report) << "\n";
                    } else {
                        out << EscapeForTerminal(ReportLine(d)) << "\n";
                    }
                }
                break;
        }
        // Pushes each batch out at once, so a pipe or file reader need not wait for a full buffer.
        out.flush();
    });
    const int status = run.RunUntil([&](const ReceiverRun::Progress&) { return refused; });
    // A refusal satisfies the condition above and so can come back as kExitOk; it is turned into
    // kExitCancelled here. Any other status passes through unchanged.
    return refused && status == kExitOk ? kExitCancelled : status;
}

}  // namespace vadoreru
