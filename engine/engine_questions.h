#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/window.h"

namespace vadoreru {

class CommandEngine;

// What the command engine asks of the user. A front end answers: the desktop program with message
// boxes, the command-line tool from its options. The calls come from the top of the message loop
// (through a QuestionRelay), never from inside the engine, so an answer may open a modal.
class EngineQuestions {
  public:
    virtual ~EngineQuestions() = default;
    // A dialect's warning ("Command failed - …"), shown as it is.
    virtual void ShowNotice(const std::string& text) = 0;
    // String 137: the Vorrin receiver is in Autodownload mode. True: download new software now.
    virtual bool AskAutodownload() = 0;
    // String 18: a timer could not be made.
    virtual void ShowTimerFailure() = 0;

    // The receiver's maintenance access code is known nowhere: the code the user gives, and
    // whether to keep it in the settings; nothing when the user gives none (the default code is
    // sent, and refused if it is not the receiver's).
    struct AccessCodeAnswer {
        std::int32_t code = 0;
        bool keep = false;
    };
    virtual std::optional<AccessCodeAnswer> AskAccessCode(std::int32_t serialNumber) {
        (void)serialNumber;
        return std::nullopt;
    }
};

// Carries the engine's questions to the top of the loop: the engine posts them here, and each is
// put to the front end's EngineQuestions when its message comes round. It opens nothing itself.
class QuestionRelay final : public Window {
  public:
    QuestionRelay(EventLoop& loop, EngineQuestions& questions)
        : Window(loop), questions_(questions) {}

    // The engine that gets the Autodownload answer; nullptr once it has gone.
    void SetEngine(CommandEngine* engine) { engine_ = engine; }

    void PostNotice(const std::string& text);
    void PostAutodownloadQuestion();
    void PostTimerFailure();
    void PostAccessCodeQuestion(std::int32_t serialNumber);

    void OnMessage(Message& message) override;

  private:
    EngineQuestions& questions_;
    CommandEngine* engine_ = nullptr;
};

}  // namespace vadoreru
