#pragma once

#include <string>

#include "engine/engine_questions.h"
#include "platform/core/event_loop.h"

namespace vadoreru {

// Puts the engine's questions to the user as message boxes: the warning as it is, the
// Autodownload question (string 137, Yes/No) and the timer failure (string 18); the maintenance
// access code is asked for in a small dialog of its own.
class MessageBoxQuestions : public EngineQuestions {
  public:
    MessageBoxQuestions(EventLoop& loop, WindowId owner) : loop_(loop), owner_(owner) {}

    void ShowNotice(const std::string& text) override;
    bool AskAutodownload() override;
    void ShowTimerFailure() override;
    std::optional<AccessCodeAnswer> AskAccessCode(std::int32_t serialNumber) override;

  protected:
    EventLoop& Loop() { return loop_; }

  private:
    EventLoop& loop_;
    WindowId owner_;
};

}  // namespace vadoreru
