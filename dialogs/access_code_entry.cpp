/*
 * Reads the access-code edit in two steps: blanks are trimmed at both ends, then ParseAccessCode
 * decides whether the rest is a code.
 */
#include "dialogs/access_code_entry.h"

#include <string>

#include "link/maint_access_code.h"
#include "resources/control_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

std::string WithoutBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // An all-blank text has to return here, because substr throws when it starts at npos. Blanks
    // inside the text stay: " 12 3 " gives "12 3".
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::int32_t> ReadAccessCodeEdit(Dialog& dialog) {
    DialogModel& controls = dialog.Controls();
    const std::optional<std::int32_t> code =
        ParseAccessCode(WithoutBlanks(controls.GetText(ctl::kAccessCodeEdit)));
    if (code) return code;
    ShowStringMessage(dialog.Loop(), dialog.Id(), str::kEnterAccessCode,
                      MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk);
    controls.SetText(ctl::kAccessCodeEdit, "");
    controls.SetFocus(ctl::kAccessCodeEdit);
    return std::nullopt;
}

}  // namespace vadoreru
