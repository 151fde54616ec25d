#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "cli/cli_host.h"
#include "cli/cli_modals.h"
#include "cli/link_options.h"
#include "cli/tools_trace.h"
#include "dialogs/session_view.h"
#include "link/maint_access_code.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"
#include "platform/core/settings_store.h"
#include "platform/core/window.h"

namespace vadoreru {

// A timer of its own for a run's deadline, so the engine's timers are never touched.
class Deadline final : public Window {
  public:
    using Window::Window;
    void Start(int ms);
    void Stop();
    void OnTimer(int id) override;
    bool Expired() const { return expired_; }

  private:
    static constexpr int kTimer = 1;
    bool expired_ = false;
};

// One receiver verb's receiver: the document on the port, a window-less receiver view with its
// engine and the status passes of every family, the access codes, and a deadline for a receiver
// that says nothing. The loop runs until the verb has what it needs, the deadline passes, the link
// is lost or a question has no answer (the presenter tells).
class ReceiverRun {
  public:
    // What a verb watches; updated after every status update.
    struct Progress {
        int passesRead = 0;  // status passes 1 to 3 read since the last identification
        bool pass1Read = false;
        bool pass2Read = false;
        bool identified = false;
    };
    using Done = std::function<bool(const Progress&)>;
    // Identified, and what the feature gates look at (firmware, options, mode) read: passes 1
    // and 2.
    static bool GatesKnown(const Progress& p) { return p.identified && p.pass2Read; }

    ReceiverRun(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                CliPresenter& presenter, std::ostream& err, bool follow = false);
    ~ReceiverRun();
    ReceiverRun(const ReceiverRun&) = delete;
    ReceiverRun& operator=(const ReceiverRun&) = delete;

    // Opens the port and starts identification: kExitOk, or the exit status with the reason on
    // stderr.
    int Start();
    // Runs until done holds (kExitOk) or the run must end: the reason goes to stderr and its exit
    // status is returned. When the receiver stops answering after it was identified, onStopped
    // still gets the document.
    int RunUntil(const Done& done,
                 const std::function<void(const CVrnRecDoc&)>& onStopped = nullptr);

    // Told of each update worth showing: a status pass or listener data read, or the identity
    // forgotten.
    void SetOnUpdate(std::function<void(const CVrnRecDoc&)> onUpdate) {
        onUpdate_ = std::move(onUpdate);
    }
    // Told of every status outcome, and when the identity is forgotten (a failed group of the
    // view's own, a lost receiver).
    void SetOnOutcome(std::function<void(const StatusOutcome&)> onOutcome) {
        onOutcome_ = std::move(onOutcome);
    }
    void SetOnForgotten(std::function<void()> onForgotten) {
        onForgotten_ = std::move(onForgotten);
    }

    // The deadline counts from now (the time-out of the options), or not at all.
    void RestartDeadline();
    void StopDeadline() { deadline_.Stop(); }

    // The port cannot be used any more.
    bool LinkLost() const;
    // Says on stderr that the link was lost, with the port's reason.
    void TellLinkLost();

    SessionReceiverView& View() { return *view_; }
    CVrnRecDoc& Doc() { return doc_; }
    const std::string& PortName() const { return portName_; }
    const Progress& CurrentProgress() const { return progress_; }

  private:
    EventLoop& loop_;
    SerialPort& port_;
    const LinkOptions& options_;
    CliPresenter& presenter_;
    std::ostream& err_;
    bool follow_;
    std::string portName_;
    int timeoutMs_;

    CVrnRecDoc doc_;
    CliHost host_;
    CliQuestions questions_;
    std::unique_ptr<IniSettingsStore> settings_;
    MaintAccessCode accessCodes_;
    Deadline deadline_;
    std::unique_ptr<TrafficTrace> trace_;  // outlives the view, whose link it taps
    std::unique_ptr<SessionReceiverView> view_;
    Progress progress_;

    std::function<void(const CVrnRecDoc&)> onUpdate_;
    std::function<void(const StatusOutcome&)> onOutcome_;
    std::function<void()> onForgotten_;
};

// The port as the messages name it.
std::string PortNameOf(const LinkOptions& options);

}  // namespace vadoreru
