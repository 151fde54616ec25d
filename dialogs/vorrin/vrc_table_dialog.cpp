// VRC Cell Table: the receiver's table of virtual reference cells, one row per cell (its site and
// position), edited a cell at a time. Every change answers the whole table, which is shown again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/vbs_sites.h"
#include "dialogs/vrn_receiver.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr int kCells = 31;
constexpr double kPi = 3.14159265358979323846;
// The position of a cell in the list: cell n is row n - 1.
constexpr IntegerField kCellField{1, kCells, {}, {}};
constexpr IntegerField kSiteField{1, 32767, {}, {}};

// The row of a cell the receiver has not reported: its number and three empty columns.
std::string EmptyRow(int cell) {
    return FormatC("%d\t\t\t", cell);
}

// The columns of a row, split at its tabs.
std::vector<std::string_view> Columns(std::string_view row) {
    // The pieces are views into the caller's string, which must outlive them. The empty row of
    // cell 7, "7" and three tabs, gives four columns: "7" and three empty ones.
    std::vector<std::string_view> columns;
    for (std::size_t tab; (tab = row.find('\t')) != std::string_view::npos;) {
        columns.push_back(row.substr(0, tab));
        row.remove_prefix(tab + 1);
    }
    // Whatever follows the last tab is a column too, so a row without tabs gives one column and
    // the result is never empty.
    columns.push_back(row);
    return columns;
}

// Opening the dialog live queries the table; Delete and Modify each send a change for one cell,
// and the answer to either goes through the same path in OnReply, which rebuilds the list. The
// edit buttons are off while a group is on its way, so a second change cannot be sent before the
// first is answered.
class CVrnVRCTableDlg final : public CVrnReceiver {
  public:
    explicit CVrnVRCTableDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kVrcCellTable) {}

  protected:
    bool OnInitDialog() override {
        ShowInitialRows();
        ShowZeroFields();
        // A recording has no table to wait for: the rows stay empty and the buttons work at once,
        // so only the edit itself goes into the macro.
        if (Recording()) {
            EnableEditing(true);
            return true;
        }
        EnableEditing(false);
        SendPasswordCommand(vorrin::kVrcTable, kQuery, group_tag::kVrcTableRead, true);
        return true;
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        // Failure is tested before the tag and the recording branch, so a failed group ends the
        // dialog with Cancel in either mode.
        if (IsFailure(result)) return FailWith(str::kCouldNotGetEditVrcTable);
        if (group.tag != group_tag::kVrcTableRead && group.tag != group_tag::kVrcTableEdit) return;
        // The first recorded edit ends the dialog with OK, so one visit records one change.
        if (Recording()) return EndDialog(modal_result::kOk);
        // The group is the access code, then the table command.
        if (group.GetCount() < 2 || !ShowTable(group.GetAt(1).reply.View())) {
            return FailWith(str::kCouldNotGetEditVrcTable);
        }
        ShowZeroFields();
        // Undoes the lock both sends ask for. It is reached only once the table has been shown;
        // the failing paths above end the dialog instead.
        LockButtons(false);
        EnableEditing(true);
    }

    void OnControl(int id, ControlEvent event) override {
        if (id == ctl::kVrcCellList && event == ControlEvent::kSelectionChanged) return ShowRow();
        if (event != ControlEvent::kClicked) return;
        if (id == ctl::kVrcDeleteCell) {
            // Deleting runs the same checks as modifying, although only the cell number is used:
            // cell 5 goes out as "=5,0,0,0".
            const std::optional<Cell> cell = ReadFields();
            if (!cell) return;
            Send(FormatC("=%d,0,0,0", cell->cell));
        } else if (id == ctl::kVrcModifyCell) {
            const std::optional<Cell> cell = ReadFields();
            if (!cell) return;
            // Angles go out in radians with six decimals, a step of about 6 m on the ground in
            // latitude. Cell 3, site 12, latitude 0.5 and longitude -1.25 give
            // "=3,12,0.500000,-1.250000,", closing comma included.
            Send(FormatC("=%d,%d,%8.6lf,%8.6lf,", cell->cell, cell->site, cell->latitude,
                         cell->longitude));
        }
    }

  private:
    // One table entry as it travels to and from the receiver; both angles are in radians and
    // become degree text only for display.
    struct Cell {
        int cell = 0;
        int site = 0;
        double latitude = 0;
        double longitude = 0;
    };

    void Send(const std::string& payload) {
        // Turned off before posting; OnReply turns the buttons on again when the new table has
        // been shown.
        EnableEditing(false);
        SendPasswordCommand(vorrin::kVrcTable, payload, group_tag::kVrcTableEdit, true);
    }

    void EnableEditing(bool enabled) {
        Controls().Enable(ctl::kVrcDeleteCell, enabled);
        Controls().Enable(ctl::kVrcModifyCell, enabled);
    }

    void ShowInitialRows() {
        // Clearing first lets ShowTable call this again for each answer. All kCells rows must
        // exist before any is replaced, since the list position stands for the cell number.
        Controls().ResetContent(ctl::kVrcCellList);
        for (int cell = 1; cell <= kCells; ++cell)
            Controls().AddString(ctl::kVrcCellList, EmptyRow(cell));
    }

    void ShowZeroFields() {
        Controls().SetText(ctl::kVrcCellIdEdit, "0");
        Controls().SetText(ctl::kVrcSiteIdEdit, "0");
        Controls().SetText(ctl::kVrcLatitudeEdit, AngleText(0));
        Controls().SetText(ctl::kVrcLongitudeEdit, AngleText(0));
    }

    // One line per cell, each ended by a carriage return: "cell site latitude longitude", the
    // angles in radians. A line for a cell outside the table replaces no row.
    bool ShowTable(std::string_view reply) {
        // Starting from empty rows makes a cell that the reply leaves out appear empty rather than
        // with its former values. An empty reply is accepted and leaves the whole list that way.
        ShowInitialRows();
        while (!reply.empty()) {
            const std::size_t end = reply.find('\r');
            // A last line without its carriage return counts as a damaged reply and fails the
            // whole table, even if the lines before it were already shown.
            if (end == std::string_view::npos) return false;
            Cell c;
            if (ScanC(reply.substr(0, end), "%d %d %lf %lf", &c.cell, &c.site, &c.latitude,
                      &c.longitude) < 4) {
                return false;
            }
            // The line is consumed before the range check, so the continue below moves on to the
            // next line instead of reading the same one forever.
            reply.remove_prefix(end + 1);
            if (c.cell < 1 || c.cell > kCells) continue;
            // Removing and inserting at the same index keeps the other rows in place: cell 5
            // replaces row 4. If a cell occurs twice, its later line wins.
            Controls().DeleteString(ctl::kVrcCellList, c.cell - 1);
            Controls().InsertString(
                ctl::kVrcCellList, c.cell - 1,
                FormatC("%d\t%d\t%s\t%s", c.cell, c.site, AngleText(c.latitude).c_str(),
                        AngleText(c.longitude).c_str()));
        }
        return true;
    }

    // The selected row's columns in the edits; an empty position shows as 0.
    void ShowRow() {
        const int row = Controls().GetCurSel(ctl::kVrcCellList);
        if (row < 0) return;
        // Kept in a local because the columns are views into it.
        const std::string text = Controls().GetItemText(ctl::kVrcCellList, row);
        const std::vector<std::string_view> columns = Columns(text);
        const auto column = [&](std::size_t i) {
            return i < columns.size() ? std::string(columns[i]) : std::string();
        };
        const auto angle = [&](std::size_t i) {
            const std::string text = column(i);
            return text.empty() ? std::string("0* 0' 0.00\"") : text;
        };
        Controls().SetText(ctl::kVrcCellIdEdit, column(0));
        Controls().SetText(ctl::kVrcSiteIdEdit, column(1));
        Controls().SetText(ctl::kVrcLatitudeEdit, angle(2));
        Controls().SetText(ctl::kVrcLongitudeEdit, angle(3));
    }

    // An angle within ±limit radians: message 72 for no angle, the range message outside.
    std::optional<double> ReadBoundedAngle(int id, double limit) {
        const std::optional<double> value = ReadAngle(*this, id);
        if (!value) return std::nullopt;
        // Both limits are themselves allowed. The message shows them in radians: -1.5708 and
        // 1.5708 for latitude, -3.14159 and 3.14159 for longitude.
        if (*value < -limit || *value > limit) {
            ShowMessage(str::kEnterNumberInRange, MessageBoxRequest::Icon::kWarning,
                        FormatC("%g", -limit), FormatC("%g", limit));
            Controls().SetFocus(id);
            return std::nullopt;
        }
        return value;
    }

    bool Required(int id) {
        if (!Controls().GetText(id).empty()) return true;
        ShowMessage(str::kValueMustBeSelected, MessageBoxRequest::Icon::kWarning);
        Controls().SetFocus(id);
        return false;
    }

    std::optional<Cell> ReadFields() {
        // The checks stop at the first one that fails, and an empty result tells OnControl to send
        // nothing.
        const std::optional<long long> cell = ReadInteger(*this, ctl::kVrcCellIdEdit, kCellField);
        if (!cell) return std::nullopt;
        const std::optional<long long> site = ReadInteger(*this, ctl::kVrcSiteIdEdit, kSiteField);
        if (!site) return std::nullopt;
        const std::optional<double> latitude = ReadBoundedAngle(ctl::kVrcLatitudeEdit, kPi / 2);
        if (!latitude) return std::nullopt;
        const std::optional<double> longitude = ReadBoundedAngle(ctl::kVrcLongitudeEdit, kPi);
        if (!longitude) return std::nullopt;
        // A row must be selected, but the cell number returned is the one in the edit, not the one
        // of that row.
        if (Controls().GetCurSel(ctl::kVrcCellList) < 0) {
            ShowMessage(str::kValueMustBeSelected, MessageBoxRequest::Icon::kWarning);
            Controls().SetFocus(ctl::kVrcCellList);
            return std::nullopt;
        }
        if (!Required(ctl::kVrcSiteIdEdit) || !Required(ctl::kVrcLatitudeEdit) ||
            !Required(ctl::kVrcLongitudeEdit)) {
            return std::nullopt;
        }
        return Cell{static_cast<int>(*cell), static_cast<int>(*site), *latitude, *longitude};
    }
};

}  // namespace

int RunVrcCellTable(CVrnRecBaseView& view, int /*command*/) {
    CVrnVRCTableDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
