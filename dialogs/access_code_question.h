#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine_questions.h"
#include "platform/core/dialog.h"

namespace vadoreru {

// Asks for the maintenance access code of the receiver with this serial number, saying why it is
// needed: a masked edit and "Remember this code for this receiver", checked at first. OK takes
// only a 32-bit decimal code; Cancel gives none.
class AccessCodeQuestionDialog final : public Dialog {
  public:
    AccessCodeQuestionDialog(EventLoop& loop, WindowId owner, std::int32_t serialNumber);

    // The code and whether to keep it, once the dialog ended with OK.
    const EngineQuestions::AccessCodeAnswer& Answer() const { return answer_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::int32_t serialNumber_;
    EngineQuestions::AccessCodeAnswer answer_;
};

// Runs the question: the answer after OK, nothing after Cancel.
std::optional<EngineQuestions::AccessCodeAnswer> AskForAccessCode(EventLoop& loop, WindowId owner,
                                                                  std::int32_t serialNumber);

}  // namespace vadoreru
