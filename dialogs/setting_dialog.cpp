/*
 * Runs many one-value dialogs from a table: a SettingRow names the control, the command code, the
 * wording and the way to send. The base class decides when to query, show and set; the methods
 * here translate between the control and the command text by the row's field type. Reading a reply
 * and writing a payload must therefore agree for each field type.
 */
#include "dialogs/setting_dialog.h"

#include <stdexcept>

#include "commands/group_messages.h"
#include "commands/wire_text.h"

namespace vadoreru {

// The first row with the command wins; nullptr means the table has none.
const SettingRow* FindSettingRow(int command) {
    for (const SettingRow& row : SettingRows()) {
        if (row.command == command) return &row;
    }
    return nullptr;
}

SettingDialog::SettingDialog(CVrnRecBaseView& owner, const SettingRow& row)
    : QuerySetDialog(owner, row.dialog, row.errorString), row_(row) {}

void SettingDialog::SendQuery() {
    if (row_.query == SettingRow::Query::kMaintenance) {
        SendMaintCommand(row_.code, kQuery, group_tag::kDialogQuery, true);
    } else {
        SendCommand(family::kVorrin, row_.code, kQuery, group_tag::kDialogQuery, true);
    }
}

bool SettingDialog::ShowQueried(const CVrnCmdArray& group) {
    // In a maintenance group the query is surrounded by other commands, so its reply is not at
    // index 0. The index is checked against the count first; a group that is too short counts as
    // unreadable.
    const int at = row_.query == SettingRow::Query::kMaintenance ? QueriedIndex() : 0;
    return at < group.GetCount() && ShowReply(group.GetAt(at));
}

void SettingDialog::ShowDefaults() {
    DialogModel& c = Controls();
    switch (row_.field) {
        case SettingRow::Field::kInteger:
            c.SetText(row_.control, FormatC("%lld", row_.defaultValue));
            break;
        case SettingRow::Field::kRadio:
            c.SetRadioIndex(row_.control, row_.defaultButton);
            break;
        case SettingRow::Field::kCheck:
            c.SetCheck(row_.control, row_.defaultChecked);
            break;
    }
}

bool SettingDialog::ShowReply(const CVrnCmd& queried) {
    DialogModel& c = Controls();
    const CBinaryData& reply = queried.reply;
    switch (row_.field) {
        case SettingRow::Field::kInteger: {
            unsigned long long value = 0;
            // A reply that does not start with a number returns false, on which the base class
            // shows the error and ends the dialog. Writing the parsed number back normalizes it:
            // "0050" is shown as "50".
            if (ScanC(reply.Text(), "%llu", &value) != 1) return false;
            c.SetText(row_.control, FormatC("%llu", value));
            return true;
        }
        case SettingRow::Field::kRadio: {
            // A reply that matches no keyword selects the fallback button and still counts as
            // read.
            int chosen = row_.fallback;
            for (std::size_t i = 0; i < row_.keywords.size(); ++i) {
                const int differs = row_.ignoreCase ? reply.CompareTextNoCase(row_.keywords[i])
                                                    : reply.CompareText(row_.keywords[i]);
                if (differs == 0) {
                    chosen = static_cast<int>(i);
                    break;
                }
            }
            c.SetRadioIndex(row_.control, chosen);
            return true;
        }
        case SettingRow::Field::kCheck:
            // Only the exact on word checks the box; any other reply clears it.
            c.SetCheck(row_.control, reply.CompareText(row_.onWord) == 0);
            return true;
    }
    return false;
}

std::optional<std::string> SettingDialog::ReadPayload() {
    switch (row_.field) {
        case SettingRow::Field::kInteger: {
            const std::optional<long long> value = ReadInteger(*this, row_.control, row_.limits);
            // No payload means the control's value was not accepted, and SendSet then posts
            // nothing and leaves the dialog open.
            if (!value) return std::nullopt;
            return FormatC(row_.payloadFormat, *value);
        }
        case SettingRow::Field::kRadio: {
            const std::optional<int> index = ReadRadio(*this, row_.control);
            if (!index) return std::nullopt;
            // A row whose sent words differ from the words in replies lists them separately, in
            // button order. With keywords "OFF" and "ON" and no separate words, button 1 gives
            // "=ON".
            const auto& words = row_.words.empty() ? row_.keywords : row_.words;
            return "=" + std::string(words[static_cast<std::size_t>(*index)]);
        }
        case SettingRow::Field::kCheck:
            return "=" +
                   std::string(Controls().GetCheck(row_.control) ? row_.onWord : row_.offWord);
    }
    return std::nullopt;
}

void SettingDialog::SendSet() {
    const std::optional<std::string> payload = ReadPayload();
    if (!payload) return;
    const int tag = group_tag::kDialogSet;
    switch (row_.set) {
        case SettingRow::Set::kPlain:
            SendCommand(family::kVorrin, row_.code, *payload, tag, true);
            return;
        case SettingRow::Set::kMaintenance:
            SendMaintCommand(row_.code, *payload, tag, true);
            return;
        case SettingRow::Set::kPlainFromQueryFirmware:
            // Firmware from kPlainQueriesFrom on takes the command by itself; older firmware gets
            // it inside a maintenance group.
            if (FirmwareAtLeast(kPlainQueriesFrom)) {
                SendCommand(family::kVorrin, row_.code, *payload, tag, true);
            } else {
                SendMaintCommand(row_.code, *payload, tag, true);
            }
            return;
    }
}

void SettingDialog::AfterLiveSet() {
    // Phase 0 makes the next poll start from the beginning, so the view picks up what the set
    // changed.
    if (row_.readsStatusAgain) OwnerView().SetPollPhase(0);
}

int RunSettingDialog(CVrnRecBaseView& view, int command) {
    const SettingRow* row = FindSettingRow(command);
    // A missing row is a mistake in the program, not in the user's input, hence an exception
    // rather than a dialog result.
    if (row == nullptr) throw std::logic_error("no setting row for a routed command");
    SettingDialog dialog(view, *row);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
