#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/vrn_cmd_array.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/window.h"
#include "tools/attribute_log.h"
#include "tools/log_file.h"
#include "tools/log_schedule.h"

namespace vadoreru {

// What a log is asked to do.
struct AttributeLogSettings {
    std::uint32_t mask = 0;
    std::int64_t intervalSeconds = 10;
    std::string path;
    bool append = true;
};

// One finished cycle, as the log window and the command line show it.
struct LogCycle {
    int number = 0;               // 1 for the first line written
    std::int64_t utcSeconds = 0;  // its time stamp
    std::int64_t startedMs = 0;   // when its query went out (monotonic)
    bool answered = false;        // false: the receiver refused it (the line has empty values)
    std::array<std::string, kShownAttributeCount> shown;  // the log window's five values
    std::vector<std::pair<const LogAttribute*, std::string>> values;  // every selected value
};

// A log that runs in a receiver view: it opens the file, writes the header, queries the selected
// attributes on its schedule and writes one line per cycle, until it is stopped or something
// fails. The log window and the command line's `log` verb each drive one and show what it tells.
class AttributeLogRun final : public Window {
  public:
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnCycle(const LogCycle& cycle) = 0;
        // The log has ended: failureString 0 when it was stopped, else the message to show (with
        // its arguments). The file is closed.
        virtual void OnEnded(int failureString, const std::string& arg1,
                             const std::string& arg2) = 0;
    };

    AttributeLogRun(CVrnRecBaseView& view, AttributeLogSettings settings, Listener& listener);
    ~AttributeLogRun() override;

    // Opens the file, writes the header and starts the first cycle; false when the log ended at
    // once (the listener has been told).
    bool Start();
    // Stops after the cycle in flight (its line is still written), or at once when none is.
    void RequestStop();
    bool Ended() const { return ended_; }
    bool CycleInFlight() const { return inFlight_; }
    int LinesWritten() const { return cycles_; }
    // Whether the queries go in maintenance mode (an attribute that needs it, old firmware).
    bool Maintenance() const { return maintenance_; }

    void OnMessage(Message& message) override;
    void OnTimer(int timerId) override;

  private:
    void StartCycle();
    void ArmTimer();
    void OnReply(int result, const CVrnCmdArray& group);
    bool WriteLine(std::int64_t utc, const std::vector<std::optional<std::string>>& values);
    void End(int failureString, const std::string& arg1 = {}, const std::string& arg2 = {});
    std::string LastLineTime() const;

    CVrnRecBaseView& view_;
    AttributeLogSettings settings_;
    Listener& listener_;
    AttributeLogFile file_;
    std::optional<LogSchedule> schedule_;
    bool maintenance_ = false;
    bool inFlight_ = false;
    bool stopRequested_ = false;
    bool ended_ = false;
    int cycles_ = 0;
    std::int64_t cycleStartedMs_ = 0;
    std::optional<std::int64_t> lastLineUtc_;
};

}  // namespace vadoreru
