#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_host.h"
#include "engine/engine_questions.h"

namespace vadoreru {

class CommandEngine;

// The receiver view's part for the command-line tool: remembers what the engine reports, and
// shows the engine's questions as message boxes at the top level, where the tool's standing
// answers meet them.
class CliHost final : public EngineHost {
  public:
    CliHost(EventLoop& loop, int chosenFamily) : questions_(loop), chosenFamily_(chosenFamily) {}

    void SetEngine(CommandEngine* engine) { questions_.SetEngine(engine); }
    // Told each time identification finds a receiver; must not open a modal.
    void SetOnIdentified(std::function<void(int)> onIdentified) {
        onIdentified_ = std::move(onIdentified);
    }

    // Told after each group the status parsers read, and after the identity was forgotten.
    void SetOnStatus(std::function<void(const StatusOutcome&)> onStatus) {
        onStatus_ = std::move(onStatus);
    }
    void SetOnForgotten(std::function<void()> onForgotten) {
        onForgotten_ = std::move(onForgotten);
    }

    void SetStatusText(std::string_view text) override { statusText_ = std::string(text); }
    void OnStatusOutcome(const StatusOutcome& outcome) override {
        if (onStatus_) onStatus_(outcome);
    }
    void RefreshStatusDisplay() override {
        if (onForgotten_) onForgotten_();
    }
    int ChosenFamily() const override { return chosenFamily_; }
    void OnNoReceiver() override { ++noReceiverPasses_; }
    void OnReceiverIdentified(int family) override {
        identified_ = family;
        if (onIdentified_) onIdentified_(family);
    }
    void RequestNotice(const std::string& text) override { questions_.PostNotice(text); }
    void RequestPortFailure() override { portFailed_ = true; }
    void RequestPortConfiguration() override { portFailed_ = true; }
    void OnLinkLost() override { portFailed_ = true; }
    void RequestAutodownloadQuestion() override { questions_.PostAutodownloadQuestion(); }
    void RequestTimerFailure() override { questions_.PostTimerFailure(); }

    // The family of the last identification, if any.
    std::optional<int> Identified() const { return identified_; }
    // The port could not be opened again (or was closed): the run cannot go on.
    bool PortFailed() const { return portFailed_; }
    const std::string& StatusText() const { return statusText_; }
    int NoReceiverPasses() const { return noReceiverPasses_; }

  private:
    EngineQuestions questions_;
    std::function<void(int)> onIdentified_;
    std::function<void(const StatusOutcome&)> onStatus_;
    std::function<void()> onForgotten_;
    int chosenFamily_;
    std::optional<int> identified_;
    bool portFailed_ = false;
    int noReceiverPasses_ = 0;
    std::string statusText_;
};

}  // namespace vadoreru
