// Service Identifier Table: the descrambling parameters a Vorrin knows per satellite service.
// Each edit goes to the receiver at once; its answer is the new table, which replaces the list.
#include <array>
#include <string>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/channels.h"
#include "dialogs/field_exchange.h"
#include "dialogs/list_columns.h"
#include "dialogs/vrn_receiver.h"
#include "engine/vorrin/maint_group.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The comment is a view and does not own its text; the built-in entries point at string literals,
// which live as long as the program.
struct ServiceIdEntry {
    unsigned identifier;
    unsigned initialVector;
    unsigned flushByte;
    std::string_view comment;  // empty: the flush byte is fixed
};

// What a recording starts from: the network's services as they were set up.
constexpr std::array<ServiceIdEntry, 4> kBuiltInServiceIds{{
    {0x0A1B, 0x55AA, 0x3C, ""},
    {0x0A2C, 0x3C3C, 0x00, "Discovered"},
    {0x0B1D, 0x0F0F, 0x5A, ""},
    {0x0C2E, 0x6969, 0x00, "Discovered"},
}};

constexpr std::array kEditButtons{ctl::kServiceIdDelete, ctl::kServiceIdAdd, ctl::kServiceIdUpdate};

// ShowSelected splits this line at the tabs again, so the column order here and the column numbers
// there must change together. The first built-in entry becomes "0x0A1B", "0x55AA", "0x3C" and an
// empty fourth column. The comment is copied into a string because %s needs a terminated text,
// which a view does not promise.
std::string ListLine(unsigned identifier, unsigned vector, unsigned flush,
                     std::string_view comment) {
    return FormatC("0x%04X\t0x%04X\t0x%02X\t%s", identifier, vector, flush,
                   std::string(comment).c_str());
}

// The list control itself holds the table; no separate copy is kept. ShowTable fills it from a
// reply, ShowSelected copies a row into the edit fields, and SendEntry builds an edit from those
// fields. Send locks the edit buttons, and OnReply unlocks them when the new table has been shown.
class CVrnMTSrvIdDlg final : public CVrnReceiver {
  public:
    explicit CVrnMTSrvIdDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kServiceIdTable) {}

  protected:
    bool OnInitDialog() override {
        // A recording shows the built-in entries and sends no query, so the buttons are enabled
        // here and not in OnReply.
        if (Recording()) {
            for (const ServiceIdEntry& e : kBuiltInServiceIds) {
                Controls().AddString(ctl::kServiceIdList, ListLine(e.identifier, e.initialVector,
                                                                   e.flushByte, e.comment));
            }
            EnableEditing(true);
            return true;
        }
        // The position is noted before sending because OnReply needs it to find the query's reply
        // in the group.
        queryAt_ = QueriedIndex();
        SendMaintCommand(vorrin::kServiceTable, kQuery, group_tag::kDialogQuery, true);
        return true;
    }

    void OnControl(int id, ControlEvent event) override {
        if (id == ctl::kServiceIdList && event == ControlEvent::kSelectionChanged) {
            ShowSelected();
        } else if (event != ControlEvent::kClicked) {
            return;
        } else if (id == ctl::kFlushByteUnknown || id == ctl::kFlushByteFixed) {
            // The flush byte can be typed only while the fixed option is chosen.
            Controls().Enable(ctl::kFlushByteEdit, id == ctl::kFlushByteFixed);
        } else if (id == ctl::kServiceIdAdd) {
            SendEntry("ADD");
        } else if (id == ctl::kServiceIdUpdate) {
            if (SelectionOrMessage()) SendEntry("UPD");
        } else if (id == ctl::kServiceIdDelete) {
            if (!SelectionOrMessage()) return;
            // The selection is just the condition for deleting; the identifier sent is the one in
            // the edit field. For 0x0A1B the payload is " DEL 0x0A1B".
            const std::optional<unsigned> identifier = ReadHexWord(*this, ctl::kServiceIdEdit);
            if (identifier) Send(FormatC(" DEL 0x%04X", *identifier));
        }
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        if (IsFailure(result)) return FailWith(str::kCouldNotGetEditServiceIdTable);
        // While recording, an edit ends the dialog before its reply is read as a table.
        if (Recording() && group.tag == group_tag::kDialogSet) return EndDialog(modal_result::kOk);
        // A query may be plain; an edit always goes in maintenance mode.
        const int at = group.tag == group_tag::kDialogQuery ? queryAt_ : vorrin::kMaintInsertAt;
        if (at >= group.GetCount() || !ShowTable(group.GetAt(at).reply.View())) {
            return FailWith(str::kCouldNotGetEditServiceIdTable);
        }
        LockButtons(false);
        EnableEditing(true);
    }

  private:
    void EnableEditing(bool enable) {
        for (int id : kEditButtons)
            Controls().Enable(id, enable);
    }

    bool SelectionOrMessage() {
        if (Controls().GetCurSel(ctl::kServiceIdList) >= 0) return true;
        ShowMessage(str::kNoItemSelected);
        return false;
    }

    // One line per entry, each ended by a carriage return: identifier, initial vector, flush
    // byte and a one-word comment ("Discovered" where the flush byte is not fixed).
    bool ShowTable(std::string_view table) {
        // The loop below relies on this check: with a final carriage return, find cannot fail, so
        // end + 1 stays within the table. An empty table passes and leaves an empty list.
        if (!table.empty() && table.back() != '\r') return false;
        Controls().ResetContent(ctl::kServiceIdList);
        while (!table.empty()) {
            const std::size_t end = table.find('\r');
            const std::string_view line = table.substr(0, end);
            table.remove_prefix(end + 1);
            unsigned identifier = 0;
            unsigned vector = 0;
            unsigned flush = 0;
            // Room for the 19 characters the scan accepts plus the terminating zero.
            char comment[20] = {};
            const int items =
                ScanC(line, "%4X %4X %2X %19s", &identifier, &vector, &flush, comment);
            // Three items mean a line without a comment, as in "0A1B 55AA 3C"; four include the
            // comment. Any other count refuses the reply.
            if (items != 3 && items != 4) return false;
            Controls().AddString(ctl::kServiceIdList,
                                 ListLine(identifier, vector, flush, items == 4 ? comment : ""));
        }
        return true;
    }

    void ShowSelected() {
        const int selected = Controls().GetCurSel(ctl::kServiceIdList);
        if (selected < 0) return;
        const std::string line = Controls().GetItemText(ctl::kServiceIdList, selected);
        Controls().SetText(ctl::kServiceIdEdit, TabColumn(line, 0));
        Controls().SetText(ctl::kInitialVectorEdit, TabColumn(line, 1));
        Controls().SetText(ctl::kFlushByteEdit, TabColumn(line, 2));
        // An empty comment column marks a fixed flush byte, which selects radio index 1 and opens
        // the edit field; any comment selects index 0 and closes it.
        const bool fixed = TabColumn(line, 3).empty();
        Controls().SetRadioIndex(ctl::kFlushByteUnknown, fixed ? 1 : 0);
        Controls().Enable(ctl::kFlushByteEdit, fixed);
    }

    // Each field is read in turn, and the first one refused stops the edit before anything is
    // sent. Radio index 0 leaves the flush byte out of the payload; otherwise it comes last, as in
    // " ADD 0x0A1B 0x55AA 0x3C".
    void SendEntry(std::string_view verb) {
        const std::optional<unsigned> identifier = ReadHexWord(*this, ctl::kServiceIdEdit);
        if (!identifier) return;
        const std::optional<unsigned> vector = ReadHexWord(*this, ctl::kInitialVectorEdit);
        if (!vector) return;
        const std::optional<int> kind = ReadRadio(*this, ctl::kFlushByteUnknown);
        if (!kind) return;
        const std::string head = " " + std::string(verb);
        if (*kind == 0)
            return Send(FormatC("%s 0x%04X 0x%04X", head.c_str(), *identifier, *vector));
        const std::optional<unsigned> flush = ReadHexByte(*this, ctl::kFlushByteEdit);
        if (!flush) return;
        Send(FormatC("%s 0x%04X 0x%04X 0x%02X", head.c_str(), *identifier, *vector, *flush));
    }

    void Send(const std::string& payload) {
        // The buttons are locked only if the command was accepted for sending; otherwise the user
        // can try again at once.
        if (SendMaintCommand(vorrin::kServiceTable, payload, group_tag::kDialogSet, true)) {
            EnableEditing(false);
        }
    }

    int queryAt_ = 0;
};

}  // namespace

int RunServiceIdTable(CVrnRecBaseView& view, int /*command*/) {
    CVrnMTSrvIdDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
