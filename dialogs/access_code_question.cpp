/*
 * Runs a modal question and hands back its result by value. OnInitDialog puts the serial number
 * into the text, OnOK fills answer_ from the controls, and AskForAccessCode reads it through
 * Answer only when the dialog ended with OK.
 */
#include "dialogs/access_code_question.h"

#include <string>

#include "dialogs/access_code_entry.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

AccessCodeQuestionDialog::AccessCodeQuestionDialog(EventLoop& loop, WindowId owner,
                                                   std::int32_t serialNumber)
    : Dialog(loop, *FindDialogTemplate(dlg::kAccessCodeQuestion), owner),
      serialNumber_(serialNumber) {}

bool AccessCodeQuestionDialog::OnInitDialog() {
    Controls().SetText(
        ctl::kAccessCodeQuestionText,
        InsertArguments(LoadString(str::kAccessCodeNeeded), std::to_string(serialNumber_)));
    // Most technicians look after the same receivers again: keeping the code is the usual case.
    Controls().SetCheck(ctl::kRememberAccessCode, true);
    Controls().SetFocus(ctl::kAccessCodeEdit);
    return true;
}

void AccessCodeQuestionDialog::OnOK() {
    const std::optional<std::int32_t> code = ReadAccessCodeEdit(*this);
    // A refused text leaves the dialog open and answer_ unchanged, so the user can type again.
    if (!code) return;
    answer_.code = *code;
    answer_.keep = Controls().GetCheck(ctl::kRememberAccessCode);
    EndDialog(modal_result::kOk);
}

std::optional<EngineQuestions::AccessCodeAnswer> AskForAccessCode(EventLoop& loop, WindowId owner,
                                                                  std::int32_t serialNumber) {
    AccessCodeQuestionDialog dialog(loop, owner, serialNumber);
    if (dialog.DoModal() != modal_result::kOk) return std::nullopt;
    // Answer gives a reference into the local dialog; the returned optional holds a copy, which
    // outlives it.
    return dialog.Answer();
}

}  // namespace vadoreru
