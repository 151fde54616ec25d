#pragma once

#include <string>

#include "platform/core/window.h"

namespace vadoreru {

class CommandEngine;

// Shows what the command engine asks of the user — a dialect's warning, the Autodownload question
// (string 137), a timer that could not be made (string 18) — from the top of the message loop,
// never inside the engine's handlers. Engine hosts (the status window, the command-line tool)
// forward their Request… calls here.
class EngineQuestions final : public Window {
  public:
    using Window::Window;

    // The engine that gets the Autodownload answer.
    void SetEngine(CommandEngine* engine) { engine_ = engine; }

    void PostNotice(const std::string& text);
    void PostAutodownloadQuestion();
    void PostTimerFailure();

    void OnMessage(Message& message) override;

  private:
    CommandEngine* engine_ = nullptr;
};

}  // namespace vadoreru
