#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/message_box_questions.h"
#include "engine/engine_host.h"
#include "link/port_settings.h"
#include "platform/core/settings_store.h"

namespace vadoreru {

// The engine's questions as the command-line tool answers them: the Autodownload question is
// answered No (the tool only reads), the access code is never asked for (it comes with
// --access-code or the environment), warnings and failures come up as message boxes, where the
// tool's standing answers meet them (or the run ends as unanswered).
class CliQuestions final : public MessageBoxQuestions {
  public:
    explicit CliQuestions(EventLoop& loop) : MessageBoxQuestions(loop, kNoWindow) {}
    bool AskAutodownload() override { return false; }
    std::optional<AccessCodeAnswer> AskAccessCode(std::int32_t /*serialNumber*/) override {
        return std::nullopt;
    }
};

// The receiver view's part for the command-line tool: remembers what the engine reports.
class CliHost final : public EngineHost {
  public:
    explicit CliHost(int chosenFamily) : chosenFamily_(chosenFamily) {}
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
    int LastIdentifiedFamily() const override {
        return settings_ ? LoadLastFamily(*settings_, portName_) : 0;
    }
    // Where the family last found on the port is kept (nullptr: nowhere).
    void SetLastFamilyStore(SettingsStore* settings, std::string portName) {
        settings_ = settings;
        portName_ = std::move(portName);
    }
    void OnNoReceiver() override { ++noReceiverPasses_; }
    void OnReceiverIdentified(int family) override {
        identified_ = family;
        if (settings_) StoreLastFamily(*settings_, portName_, family);
        if (onIdentified_) onIdentified_(family);
    }
    void RequestPortFailure() override { portFailed_ = true; }
    void RequestPortConfiguration() override { portFailed_ = true; }
    void OnLinkLost() override { portFailed_ = true; }
    void OnAccessCodeRefused() override {
        if (onAccessCodeRefused_) onAccessCodeRefused_();
    }
    void SetOnAccessCodeRefused(std::function<void()> told) {
        onAccessCodeRefused_ = std::move(told);
    }

    // The family of the last identification, if any.
    std::optional<int> Identified() const { return identified_; }
    // The port could not be opened again (or was closed): the run cannot go on.
    bool PortFailed() const { return portFailed_; }
    const std::string& StatusText() const { return statusText_; }
    int NoReceiverPasses() const { return noReceiverPasses_; }

  private:
    std::function<void(int)> onIdentified_;
    std::function<void(const StatusOutcome&)> onStatus_;
    std::function<void()> onForgotten_;
    std::function<void()> onAccessCodeRefused_;
    int chosenFamily_;
    std::optional<int> identified_;
    SettingsStore* settings_ = nullptr;
    std::string portName_;
    bool portFailed_ = false;
    int noReceiverPasses_ = 0;
    std::string statusText_;
};

}  // namespace vadoreru
