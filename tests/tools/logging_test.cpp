// Attribute logging against the simulated Vorrin on virtual time: the settings dialog's checks
// and settings, the log's schedule and lines, the maintenance wrapping, Stop with a cycle in
// flight, and a receiver that goes away.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/tools/logging_dialogs.h"
#include "platform/core/atomic_file.h"
#include "resources/command_ids.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"
#include "tests/dialogs/dialog_rig.h"

namespace vadoreru {
namespace {

namespace fs = std::filesystem;
using testing::DialogRig;
using Lines = std::vector<std::string>;

// Turns an attribute's bit number into its mask. The bits used below are 0 actual frequency, 1
// antenna voltage, 2 receiver date and time, 3 service identifier, 4 signal quality, 5 signal
// power, 6 temperature and 7 the VBS flags.
constexpr std::uint32_t kBit(int bit) {
    return 1U << bit;
}

// Gives each test a folder and a log path of its own, runs the log window on virtual time and
// collects the cycles it reports, so that a test can compare the file with what the window said it
// did.
class Logging : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vadoreru-logging-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Only the folder is created; the log file itself is left to the window, so a test starts
        // without one unless it writes it first.
        path_ = (dir_ / "log.csv").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The file's lines, without their CR LF.
    Lines FileLines() const {
        std::string text;
        EXPECT_FALSE(ReadWholeFile(path_, text).has_value());
        Lines lines;
        std::size_t start = 0;
        for (std::size_t at = text.find("\r\n"); at != std::string::npos;
             at = text.find("\r\n", start)) {
            lines.push_back(text.substr(start, at - start));
            start = at + 2;
        }
        // After the last CR LF, start is just past it, which is the end of a well-formed file. For
        // "A\r\nB" it would be 3 against a size of 4, and the unfinished line shows up here
        // instead of being dropped silently.
        EXPECT_EQ(start, text.size()) << "a line without its CR LF";
        return lines;
    }

    // Runs the log window with the settings until `cycles` lines were written (then Stop), or
    // until it ends by itself; returns its result. Every cycle is kept.
    int RunLog(DialogRig& rig, AttributeLogSettings settings, int stopAfter) {
        // The path given by the caller is replaced, which is why the tests pass {} for it.
        settings.path = path_;
        std::optional<int> result;
        // RunDialog returns only when the window closes, so it runs as a task on the loop while
        // RunUntil below turns that loop. The dialog lives inside the task, and the cycle callback
        // is set before it runs so that the first cycle is not missed.
        rig.loop.PostIdleTask([&] {
            CVrnLogStopDlg log(*rig.view, settings);
            log.SetOnCycle([&](const LogCycle& c) { cycles.push_back(c); });
            result = rig.view->RunDialog(log);
        });
        // With stopAfter at 0 nothing is scripted here: the caller has queued its own steps or
        // expects the window to end by itself.
        if (stopAfter > 0) {
            rig.user.InDialog(dlg::kLoggingRun)
                .WaitUntil("enough lines",
                           [&, stopAfter](const DialogModel&) {
                               return static_cast<int>(cycles.size()) >= stopAfter;
                           })
                .Press(kIdCancel);
        }
        // The limit is four hours of virtual time, so a window that never ends makes the test fail
        // rather than hang.
        rig.RunUntil([&] { return result.has_value(); }, 4 * 3600 * 1000LL);
        EXPECT_TRUE(result.has_value());
        return result.value_or(-1);
    }

    fs::path dir_;
    // A test may point this elsewhere before its run; RunLog and FileLines both read it when
    // called.
    std::string path_;
    // The cycles in the order they were reported. RunLog does not clear them, so a second run in
    // the same test adds to them, and its stopAfter counts the earlier ones as well.
    std::vector<LogCycle> cycles;
};

TEST_F(Logging, WritesTheHeaderAndOneLinePerCycleOnTheSchedule) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    const std::uint32_t mask = kBit(0) | kBit(3) | kBit(4) | kBit(5) | kBit(6) | kBit(7);
    // The settings are the mask, the interval in seconds, the path that RunLog fills in, and
    // whether to append. Six cycles and the header make the seven lines below.
    EXPECT_EQ(RunLog(rig, {mask, 10, {}, false}, 6), modal_result::kOk);
    const Lines lines = FileLines();
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[0],
              "Date & Time, Actual Frequency, Service Identifier, Signal Quality, Signal Power "
              "(dBm), Temperature (Deg C), GGA, GLL, GSA, VTG, Time, Almanac, Sites");
    // Every line has the header's columns, and the cycles start at start + k x 10 s.
    ASSERT_EQ(cycles.size(), 6U);
    for (std::size_t k = 0; k < cycles.size(); ++k) {
        // Twelve commas for thirteen columns: the time stamp, one for each of the five single
        // attributes, and seven for the VBS flags, which share one bit.
        EXPECT_EQ(std::count(lines[k + 1].begin(), lines[k + 1].end(), ','), 12) << lines[k + 1];
        EXPECT_EQ(cycles[k].startedMs - cycles[0].startedMs, static_cast<std::int64_t>(k) * 10000);
        EXPECT_TRUE(cycles[k].answered);
    }
    // The five values the window shows, read from the replies.
    for (const std::string& shown : cycles.back().shown)
        EXPECT_FALSE(shown.empty());
    // The replies carry the unit, but the column's title already names it, so the file holds the
    // bare number.
    EXPECT_EQ(lines[1].find(" dBm"), std::string::npos) << lines[1];
}

// The window's chart: one series per numeric attribute (not the date or the service), a point
// per cycle at its UTC time, each series scaled to its values; Pause holds the picture while the
// points are still taken, and the span choice narrows the time shown.
TEST_F(Logging, TheWindowChartsTheNumericValuesOverTheRun) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // Four attributes are logged but only bits 4 and 5 are numeric, so the chart has two series.
    const std::uint32_t mask = kBit(2) | kBit(3) | kBit(4) | kBit(5);
    ChartData before;
    // The whole visit is scripted before the run starts, including the final Stop, so RunLog gets
    // 0 further down. The lambdas look at cycles when their step comes up, not when they are
    // queued.
    rig.user.InDialog(dlg::kLoggingRun)
        .WaitUntil("30 lines", [&](const DialogModel&) { return cycles.size() >= 30; })
        .Inspect([&](const DialogModel& d) {
            EXPECT_TRUE(d.IsVisible(ctl::kLogChart));
            EXPECT_EQ(d.GetItemText(ctl::kLogChartSpan, d.GetCurSel(ctl::kLogChartSpan)), "1 hour");
            before = d.GetChart(ctl::kLogChart);
        })
        .Click(ctl::kLogChartPause)
        .WaitUntil("35 lines", [&](const DialogModel&) { return cycles.size() >= 35; })
        .Inspect([&](const DialogModel& d) { EXPECT_EQ(d.GetChart(ctl::kLogChart), before); })
        .Click(ctl::kLogChartPause)
        .Inspect([&](const DialogModel& d) {
            const ChartData& now = d.GetChart(ctl::kLogChart);
            ASSERT_EQ(now.series.size(), 2U);
            EXPECT_EQ(now.series[0].points.size(), cycles.size());
        })
        .Select(ctl::kLogChartSpan, 0)
        .Inspect([&](const DialogModel& d) {
            // Ten minutes of a run of six: all of it still, up to the newest line.
            const ChartData& now = d.GetChart(ctl::kLogChart);
            EXPECT_EQ(now.xHigh, static_cast<double>(cycles.back().utcSeconds));
            // Some 35 cycles at 10 s are shorter than the ten minutes chosen, so the axis starts
            // at the first cycle and not ten minutes before the newest.
            EXPECT_EQ(now.xLow, static_cast<double>(cycles.front().utcSeconds));
        })
        .Press(kIdCancel);
    EXPECT_EQ(RunLog(rig, {mask, 10, {}, false}, 0), modal_result::kOk);

    ASSERT_EQ(before.series.size(), 2U);
    EXPECT_EQ(before.series[0].name, "Signal Quality");
    EXPECT_EQ(before.series[1].name, "Signal Power (dBm)");
    EXPECT_EQ(before.xTitle, "Time (UTC)");
    EXPECT_FALSE(before.xTicks.empty());
    for (const ChartSeries& series : before.series) {
        // The copy was taken at the thirtieth line, while cycles has grown since; only its first
        // thirty entries have a point to compare with.
        ASSERT_EQ(series.points.size(), 30U) << series.name;
        // The places of signal quality and signal power among the values the window shows.
        const int shownAt = series.name == "Signal Quality" ? 2 : 3;
        for (std::size_t k = 0; k < series.points.size(); ++k) {
            EXPECT_EQ(series.points[k].first, static_cast<double>(cycles[k].utcSeconds));
            EXPECT_EQ(series.points[k].second, std::stod(cycles[k].shown[shownAt])) << series.name;
            EXPECT_LE(series.yLow, series.points[k].second);
            EXPECT_GE(series.yHigh, series.points[k].second);
        }
    }
}

// A log of no number has no chart.
TEST_F(Logging, ALogOfDatesAndNamesShowsNoChart) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    rig.user.InDialog(dlg::kLoggingRun)
        .WaitUntil("a line", [&](const DialogModel&) { return !cycles.empty(); })
        .Inspect([](const DialogModel& d) {
            // Date and service identifier are logged as usual, but neither is a number: the chart
            // and its span choice are hidden rather than left empty.
            EXPECT_FALSE(d.IsVisible(ctl::kLogChart));
            EXPECT_FALSE(d.IsVisible(ctl::kLogChartSpan));
            EXPECT_TRUE(d.GetChart(ctl::kLogChart).series.empty());
        })
        .Press(kIdCancel);
    EXPECT_EQ(RunLog(rig, {kBit(2) | kBit(3), 5, {}, false}, 0), modal_result::kOk);
}

TEST_F(Logging, OnlyTheReceiversTimeGivesTwoTimesALine) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    EXPECT_EQ(RunLog(rig, {kBit(2), 1, {}, false}, 3), modal_result::kOk);
    const Lines lines = FileLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "Date & Time, Receiver Date & Time");
    // "HH:MM:SS DD/MM/YYYY, HH:MM:SS DD/MM/YYYY"
    EXPECT_EQ(lines[1].size(), 40U) << lines[1];
    // One second apart, not two.
    EXPECT_EQ(cycles[2].startedMs - cycles[0].startedMs, 2000);
}

TEST_F(Logging, MaintenanceWrappingFollowsTheAttributesAndTheFirmware) {
    struct Case {
        const char* firmware;
        std::uint32_t mask;
        bool wrapped;
    };
    // Temperature and antenna voltage need maintenance mode up to firmware 02.05.04, and actual
    // frequency does not. In the second case one attribute that needs it is enough to wrap the
    // cycle for both.
    const Case cases[] = {
        {"02.05.04", kBit(6), true},
        {"02.05.04", kBit(1) | kBit(0), true},
        {"02.05.05", kBit(6), false},
        {"02.05.04", kBit(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " mask " + std::to_string(c.mask));
        // RunLog's stopAfter counts everything in cycles, so lines left from the case before would
        // stop this one too early.
        cycles.clear();
        DialogRig rig({"vorrin", "", {std::string("firmware=") + c.firmware}, {}});
        rig.Identify();
        // Marks the end of what identifying the receiver wrote, so that only the log's own traffic
        // is searched.
        const std::size_t mark = rig.tap->transcript.size();
        EXPECT_EQ(RunLog(rig, {c.mask, 5, {}, false}, 2), modal_result::kOk);
        std::size_t maintOn = 0;
        std::istringstream in(rig.tap->transcript.substr(mark));
        for (std::string line; std::getline(in, line);)
            if (line.find(" > MAINT=ON") != std::string::npos) ++maintOn;
        // WireTap marks a write with ">", and each wrapped cycle enters maintenance mode once, so
        // two cycles give two.
        EXPECT_EQ(maintOn, c.wrapped ? 2U : 0U);
        // Values come from the right replies, maintenance prefix or not.
        ASSERT_EQ(cycles.size(), 2U);
        EXPECT_TRUE(cycles[1].answered);
        for (const auto& [attribute, value] : cycles[1].values)
            EXPECT_FALSE(value.empty()) << attribute->name;
    }
}

TEST_F(Logging, StopWhileACycleIsInFlightStillWritesItsLine) {
    // Each answer takes 3 s: Stop is pressed while the third cycle is out.
    DialogRig rig({"vorrin", "", {}, {"slow:3000:PR"}});
    rig.Identify();
    std::optional<int> result;
    AttributeLogSettings settings{kBit(5), 10, path_, false};
    rig.loop.PostIdleTask([&] {
        CVrnLogStopDlg log(*rig.view, settings);
        log.SetOnCycle([&](const LogCycle& c) { cycles.push_back(c); });
        result = rig.view->RunDialog(log);
    });
    // Cycles start at 0, 10 and 20 s and are answered 3 s later. The second is reported at 13 s,
    // and 8.5 s more gives 21.5 s: the third was sent at 20 s and its answer is not due until 23
    // s. A changed interval or delay needs a new wait here.
    rig.user.InDialog(dlg::kLoggingRun)
        .WaitUntil("the third cycle out", [&](const DialogModel&) { return cycles.size() == 2; })
        .WaitUntil("a little later",
                   [&, at = std::optional<std::int64_t>()](const DialogModel&) mutable {
                       // Keeps the time of the first check, so that the wait counts from the
                       // moment this step began; the lambda is mutable for that reason.
                       if (!at) at = rig.clock.NowMs();
                       return rig.clock.NowMs() >= *at + 8500;
                   })
        .Press(kIdCancel);
    rig.RunUntil([&] { return result.has_value(); }, 120000);
    EXPECT_EQ(result, modal_result::kOk);
    // The third cycle was still unanswered when Stop was pressed, so it is here only if the window
    // waits for it before closing.
    EXPECT_EQ(cycles.size(), 3U);
    EXPECT_EQ(FileLines().size(), 4U);
}

TEST_F(Logging, ARefusedCycleLeavesItsTimeStampAndLoggingGoesOn) {
    // Refuses the second signal quality request only, so the cycles around it show that logging
    // recovers.
    DialogRig rig({"vorrin", "", {}, {"refuse:SQ#2"}});
    rig.Identify();
    EXPECT_EQ(RunLog(rig, {kBit(4) | kBit(5), 2, {}, false}, 4), modal_result::kOk);
    const Lines lines = FileLines();
    ASSERT_EQ(lines.size(), 5U);
    ASSERT_EQ(cycles.size(), 4U);
    EXPECT_TRUE(cycles[0].answered);
    EXPECT_FALSE(cycles[1].answered);
    EXPECT_TRUE(lines[2].ends_with(", , ")) << lines[2];
    EXPECT_TRUE(cycles[2].answered);
}

TEST_F(Logging, APulledCableEndsTheLogNamingTheFileAndItsLastLine) {
    DialogRig rig({"vorrin", "", {}, {"pull-cable:60000"}});
    rig.Identify();
    // The technician waits; the message comes on its own.
    rig.user.SetStandingAnswer(str::kLoggingStopped, modal_result::kOk);
    // The condition never holds, so the user never presses anything and the window has to end by
    // itself.
    rig.user.InDialog(dlg::kLoggingRun).WaitUntil("the log to end", [](const DialogModel&) {
        return false;
    });
    // Ending through the lost cable gives kCancel, where Stop gives kOk, so a caller can tell the
    // two apart.
    EXPECT_EQ(RunLog(rig, {kBit(0), 10, {}, false}, 0), modal_result::kCancel);
    const Lines lines = FileLines();
    ASSERT_GE(lines.size(), 3U);
    // One line for each reported cycle and one for the header: the lost connection leaves neither
    // a partial line nor a cycle without its line.
    EXPECT_EQ(lines.size(), cycles.size() + 1);
    const MessageBoxRequest& box = rig.user.MessageBoxesSeen().back();
    EXPECT_NE(box.text.find(path_), std::string::npos) << box.text;
    // The first 19 characters of a line are its time stamp, "HH:MM:SS DD/MM/YYYY", which tells the
    // user how far the log reaches.
    EXPECT_NE(box.text.find(lines.back().substr(0, 19) + " UTC"), std::string::npos) << box.text;
}

TEST_F(Logging, AFileThatCannotBeOpenedEndsAtOnce) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    // The parent folder is missing, so the file cannot be opened even for appending. No step in
    // the window is queued: after the message it has to close unaided.
    path_ = (dir_ / "no-such-folder" / "log.csv").string();
    rig.user.AnswerMessageBox(str::kCouldNotOpenLogfile, modal_result::kOk);
    std::optional<int> result;
    rig.loop.PostIdleTask([&] {
        CVrnLogStopDlg log(*rig.view, {kBit(0), 10, path_, true});
        result = rig.view->RunDialog(log);
    });
    rig.RunUntil([&] { return result.has_value(); }, 10000);
    EXPECT_EQ(result, modal_result::kCancel);
    EXPECT_NE(rig.user.MessageBoxesSeen().back().text.find(path_), std::string::npos);
}

TEST_F(Logging, AppendingAddsASecondHeader) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    EXPECT_EQ(RunLog(rig, {kBit(0), 10, {}, true}, 1), modal_result::kOk);
    // One cycle is already counted from the first run, so the wait before Stop is met from the
    // start. The four lines expected below mean that this run still writes its first cycle under
    // its own header.
    EXPECT_EQ(RunLog(rig, {kBit(0), 10, {}, true}, 1), modal_result::kOk);
    const Lines lines = FileLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[2], "Date & Time, Actual Frequency");
}

// ---- The settings dialog ----

TEST_F(Logging, SettingsDialogChecksItsValuesAndKeepsTheSettings) {
    DialogRig rig({"vorrin", "", {}, {}});
    // The store is attached before the dialog opens, so the values read at the end are the ones it
    // saved.
    rig.view->SetSettingsStore(&rig.settings);
    rig.Identify();
    // Each refused Start Logging returns to the same dialog with its entries kept, so every step
    // corrects just one thing. That fixes the order of the checks: the file, the range of the
    // numbers, an interval above zero, and at least one attribute.
    rig.user.InDialog(dlg::kAttributeLogging)
        .Inspect([](const DialogModel& d) {
            // The defaults: the antenna voltage (mask 2), 0 minutes 10 seconds, Append.
            EXPECT_TRUE(d.GetCheck(ctl::kLogAntennaVoltage));
            EXPECT_FALSE(d.GetCheck(ctl::kLogActualFrequency));
            EXPECT_EQ(d.GetText(ctl::kLogMinutes), "0");
            EXPECT_EQ(d.GetText(ctl::kLogSeconds), "10");
            EXPECT_TRUE(d.GetCheck(ctl::kLogAppend));
            EXPECT_FALSE(d.IsEnabled(ctl::kLogTestFrequencyError));
            EXPECT_EQ(d.GetText(ctl::kLogFile), "");
        })
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kValueMustBeSelected, modal_result::kOk);
    rig.user.InDialog(dlg::kAttributeLogging)
        .Type(ctl::kLogFile, path_)
        .Type(ctl::kLogSeconds, "60")
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kEnterIntegerInRange, modal_result::kOk);
    rig.user.InDialog(dlg::kAttributeLogging).Type(ctl::kLogSeconds, "0").Press(kIdOk);
    rig.user.AnswerMessageBox(str::kLoggingRateTooLow, modal_result::kOk);
    // After each refusal the focus is on the field to correct: the seconds for the rate, the first
    // attribute when none is ticked.
    rig.user.InDialog(dlg::kAttributeLogging)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kLogSeconds); })
        .Type(ctl::kLogSeconds, "1")
        .Click(ctl::kLogAntennaVoltage)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kSelectAttributeToLog, modal_result::kOk);
    rig.user.InDialog(dlg::kAttributeLogging)
        .Inspect([](const DialogModel& d) { EXPECT_EQ(d.Focus(), ctl::kLogActualFrequency); })
        .Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kToolkitLogging), modal_result::kCancel);
    // Kept on each Start Logging that got past the number checks: the last one's values.
    EXPECT_EQ(rig.settings.GetSplit32("Logging", "LogMaskLow", "LogMaskHigh", 99), 0U);
    EXPECT_EQ(rig.settings.GetSplit32("Logging", "SecLow", "SecHigh", 99), 1U);
    EXPECT_EQ(rig.settings.GetInt("Logging", "Append", 99), 1);
}

TEST_F(Logging, StartingWithoutAppendAsksBeforeEmptyingAnExistingFile) {
    DialogRig rig({"vorrin", "", {}, {}});
    rig.Identify();
    const std::string old = "Date & Time, Actual Frequency\r\n01:02:03 01/01/2026, 1\r\n";
    ASSERT_FALSE(
        WriteFileAtomically(
            path_, std::span(reinterpret_cast<const std::uint8_t*>(old.data()), old.size()))
            .has_value());
    // Append is ticked by default, so this one click turns it off, and only then is there
    // something to ask about emptying the file.
    rig.user.InDialog(dlg::kAttributeLogging)
        .Type(ctl::kLogFile, path_)
        .Click(ctl::kLogAppend)
        .Press(kIdOk);
    rig.user.AnswerMessageBox(str::kConfirmEmptyLogfile, modal_result::kNo);
    // After No the settings dialog is open again with no log started, so it still has to be
    // cancelled.
    rig.user.InDialog(dlg::kAttributeLogging).Press(kIdCancel);
    EXPECT_EQ(rig.Run(cmd::kToolkitLogging), modal_result::kCancel);
    std::string text;
    EXPECT_FALSE(ReadWholeFile(path_, text).has_value());
    // The file is compared byte for byte: it must not be emptied or given a new header before the
    // user has agreed.
    EXPECT_EQ(text, old);
}

}  // namespace
}  // namespace vadoreru
