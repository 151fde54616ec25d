/*
 * Feeds a list box from lines that arrive one at a time, and decodes position sentences into a
 * text above it. A line comes in two steps: SetPendingLine stores it with its arrival time, then
 * OnUpdate moves it into the list box and into lines_. Both hold the same lines in the same order,
 * so a change to one needs the same change to the other. Redrawing and saving build their text
 * from lines_, with the time column as it is set at that moment.
 */
#include "dialogs/panels/gps_data_view.h"

#include <cstdint>
#include <span>

#include "commands/wire_text.h"
#include "dialogs/panels/gga_fix.h"
#include "dialogs/panels/panel_list.h"
#include "platform/core/atomic_file.h"
#include "platform/core/event_loop.h"
#include "platform/core/file_chooser.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The remainder is taken twice because C++ keeps the sign of a negative dividend: -1 gives -1,
// then 86399, shown as 23:59:59. For 3725 the result is 01:02:05.
std::string TimeOfDay(std::int64_t utcSeconds) {
    const std::int64_t day = 86400;
    const std::int64_t s = ((utcSeconds % day) + day) % day;
    return FormatC("%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                   static_cast<int>(s % 60));
}

}  // namespace

CKvGpsData::CKvGpsData(EventLoop& loop, Document& document)
    : View(loop, document), form_(*FindDialogTemplate(dlg::kGpsDataForm)) {
    form_.SetSink(this);
    form_.SetCheck(ctl::kPanelShowTime, true);
    SetKind(Kind::kGpsData);
}

void CKvGpsData::SetKind(Kind kind) {
    kind_ = kind;
    form_.Show(ctl::kGpsFixText, kind_ == Kind::kGpsData);
    // The placeholder goes in only while the text is empty, so switching the kind away and back
    // keeps the last fix.
    if (kind_ == Kind::kGpsData && form_.GetText(ctl::kGpsFixText).empty())
        form_.SetText(ctl::kGpsFixText, "No fix yet");
}

// There is room for one line: a second call before the hint replaces the first. The time is taken
// here, so a late hint does not shift it.
void CKvGpsData::SetPendingLine(std::string line) {
    pending_ = std::move(line);
    pendingUtc_ = Loop().GetClock().UtcSeconds();
}

void CKvGpsData::OnUpdate(View* /*sender*/, int hint, const Payload* /*info*/) {
    if (hint != kPendingLineHint || pending_.empty()) return;
    Line line{pendingUtc_, std::move(pending_)};
    // A moved-from string has no guaranteed content; clearing it makes the next hint find nothing
    // to show twice.
    pending_.clear();
    // Comes before the pause check, so the fix goes on updating while the list is paused.
    if (kind_ == Kind::kGpsData) ShowFix(line.text);
    // A paused list keeps what it shows; the line is not kept for later either, so that
    // resuming shows the stream as it is now.
    if (form_.GetCheck(ctl::kPanelPause)) return;
    // The list box gets its text before the line is moved into lines_, because the move would
    // leave nothing to show.
    AppendStreamLine(form_, ctl::kGpsDataList, Shown(line));
    lines_.push_back(std::move(line));
    // This is the default cap of AppendStreamLine, so the 361st line pushes the oldest out of both
    // and their indexes stay equal.
    while (static_cast<int>(lines_.size()) > kPanelListCap)
        lines_.pop_front();
}

std::string CKvGpsData::Shown(const Line& line) const {
    if (!form_.GetCheck(ctl::kPanelShowTime)) return line.text;
    return TimeOfDay(line.utcSeconds) + "  " + line.text;
}

void CKvGpsData::ShowAllLines() {
    // Read before the reset empties the list. The same lines return in the same order, so the
    // index finds the same line again.
    const int top = form_.GetTopIndex(ctl::kGpsDataList);
    form_.ResetContent(ctl::kGpsDataList);
    for (const Line& line : lines_)
        form_.AddString(ctl::kGpsDataList, Shown(line));
    form_.SetTopIndex(ctl::kGpsDataList, top);
}

void CKvGpsData::ShowFix(const std::string& sentence) {
    // A line that is no GGA sentence leaves the previous fix standing.
    if (const std::optional<GgaFix> fix = ReadGgaFix(sentence)) {
        std::string text = GgaFixText(*fix);
        if (!fix->utcTime.empty()) text += "  (" + fix->utcTime + " UTC)";
        form_.SetText(ctl::kGpsFixText, text);
    }
}

void CKvGpsData::OnControlEvent(int id, ControlEvent event) {
    if (event != ControlEvent::kClicked) return;
    if (id == ctl::kPanelShowTime) {
        // The time is part of each list string, so switching the column means building them all
        // again.
        ShowAllLines();
    } else if (id == ctl::kPanelClear) {
        lines_.clear();
        form_.ResetContent(ctl::kGpsDataList);
    } else if (id == ctl::kPanelSave) {
        Save();
    } else if (id == ctl::kPanelCopy) {
        Copy();
    }
}

// The selected line, or every line when none is selected, as shown.
void CKvGpsData::Copy() {
    const int selected = form_.GetCurSel(ctl::kGpsDataList);
    std::string text;
    if (selected >= 0) {
        text = form_.GetItemText(ctl::kGpsDataList, selected) + "\n";
    } else {
        for (const Line& line : lines_)
            text += Shown(line) + "\n";
    }
    Loop().SetClipboardText(std::move(text));
}

// The lines as shown, one a line, written atomically.
void CKvGpsData::Save() {
    FileChooserRequest request;
    request.save = true;
    request.title = kind_ == Kind::kGpsData ? "Save GPS Data" : "Save Debug Messages";
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*|";
    request.defaultExtension = "txt";
    request.promptOverwrite = true;
    request.overwriteQuestion =
        MessageTemplateFromString(str::kFileExistsReplace, MessageBoxRequest::Icon::kWarning,
                                  MessageBoxRequest::Buttons::kYesNo);
    // Cancelling ends here with nothing written. The text is built after the chooser closes, from
    // the lines held then.
    if (ShowFileChooser(Loop(), Id(), request) != modal_result::kOk || !request.chosen) return;
    std::string text;
    for (const Line& line : lines_)
        text += Shown(line) + "\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // A returned string is the reason for a failure and goes into the message; no value means the
    // file was written.
    if (const std::optional<std::string> failure =
            WriteFileAtomically(*request.chosen, std::span(bytes, text.size()))) {
        ShowStringMessage(Loop(), Id(), str::kCouldNotSavePanel, MessageBoxRequest::Icon::kError,
                          MessageBoxRequest::Buttons::kOk, *failure);
    }
}

}  // namespace vadoreru
