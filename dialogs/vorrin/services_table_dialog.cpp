// Services Table: the satellite services a Vorrin can be tuned to by name. Each edit goes to the
// receiver at once; its answer, the new table, replaces the list.
#include <array>
#include <numbers>
#include <string>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/channels.h"
#include "dialogs/common/channel_texts.h"
#include "dialogs/common/service_list.h"
#include "dialogs/field_exchange.h"
#include "dialogs/list_columns.h"
#include "dialogs/vrn_receiver.h"
#include "engine/vorrin/maint_group.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The receiver keeps services 1 to 31.
constexpr int kMostServices = 31;
constexpr IntegerField kNumberField{1, kMostServices, INT32_MIN, INT32_MAX};
// The limits of 1000000000 and 2000000000 both fit an unsigned 32-bit number, so the cast in
// ReadRecord loses nothing.
constexpr IntegerField kFrequencyField{1000000000, 2000000000, 0, UINT32_MAX};

constexpr std::array kEditButtons{ctl::kServiceDelete, ctl::kServiceUpdate, ctl::kServiceAddNew};

// Builds the tab-separated row that ShowSelected splits by column and Save compares by its
// beginning, so a change of format must reach both. The number has at least two digits: 5 becomes
// "05". A rate outside the text table is shown with the text at index 2; the test for a negative
// rate comes before the cast to an unsigned index.
std::string ListLine(const SatService& s) {
    const std::string_view rate = s.rate >= 0 && s.rate < static_cast<int>(kSymbolRateTexts.size())
                                      ? kSymbolRateTexts[static_cast<std::size_t>(s.rate)]
                                      : kSymbolRateTexts[2];
    return FormatC("%.2d\t%lu\t%s\t%s\t%s\t%s", s.number, static_cast<unsigned long>(s.frequencyHz),
                   std::string(rate).c_str(), AngleText(s.latitude).c_str(),
                   AngleText(s.longitude).c_str(), s.name.c_str());
}

// The dialog has two states. Normally Delete, Update and Add New are enabled and Save is not;
// AddNew reverses this and clears the fields for a new record. Every edit passes through Send,
// which disables all four buttons, and OnReply returns to the normal state once the new table is
// in the list.
class CVrnMTServiceDlg final : public CVrnReceiver {
  public:
    explicit CVrnMTServiceDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kServicesTable) {}

  protected:
    bool OnInitDialog() override {
        if (Recording()) {
            for (const SatService& s : BuiltInServices()) {
                // Built-in entries numbered -1 are left out of the list.
                if (s.number != -1) Controls().AddString(ctl::kServicesList, ListLine(s));
            }
            EnableEditing(true);
            return true;
        }
        // OnReply uses this position for query replies; edits have a fixed position of their own.
        queryAt_ = QueriedIndex();
        SendMaintCommand(vorrin::kUplinkServiceTable, kQuery, group_tag::kDialogQuery, true);
        return true;
    }

    void OnControl(int id, ControlEvent event) override {
        // A selection change must be handled before the next test, which drops every event but a
        // click.
        if (id == ctl::kServicesList && event == ControlEvent::kSelectionChanged) {
            ShowSelected();
            return;
        }
        if (event != ControlEvent::kClicked) return;
        switch (id) {
            case ctl::kServiceAddNew:
                return AddNew();
            case ctl::kServiceSave:
                return Save();
            case ctl::kServiceUpdate:
                return Update();
            case ctl::kServiceDelete:
                return Delete();
            default:
                return;
        }
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        if (IsFailure(result)) return FailWith(str::kCouldNotGetEditServiceTable);
        // While recording, the reply to an edit closes the dialog without being parsed, so the
        // built-in list is never replaced.
        if (Recording() && group.tag == group_tag::kDialogSet) return EndDialog(modal_result::kOk);
        // A query may be plain; an edit always goes in maintenance mode.
        const int at = group.tag == group_tag::kDialogQuery ? queryAt_ : vorrin::kMaintInsertAt;
        if (at >= group.GetCount() || !ShowTable(group.GetAt(at).reply.View())) {
            return FailWith(str::kCouldNotGetEditServiceTable);
        }
        LockButtons(false);
        EnableEditing(true);
        // Save belongs to a record begun with AddNew, so a freshly shown table leaves it disabled.
        Controls().Enable(ctl::kServiceSave, false);
    }

  private:
    void EnableEditing(bool enable) {
        for (int id : kEditButtons)
            Controls().Enable(id, enable);
    }

    // Lines ended by carriage returns; lines that are no service (a heading) are passed over.
    bool ShowTable(std::string_view table) {
        // A non-empty table must end with a carriage return. This guarantees that each find in the
        // loop succeeds and that remove_prefix never goes past the end; an empty table simply
        // empties the list.
        if (!table.empty() && table.back() != '\r') return false;
        Controls().ResetContent(ctl::kServicesList);
        while (!table.empty()) {
            const std::size_t end = table.find('\r');
            const std::optional<SatService> service = ReadServiceLine(table.substr(0, end));
            table.remove_prefix(end + 1);
            if (service) Controls().AddString(ctl::kServicesList, ListLine(*service));
        }
        return true;
    }

    void ShowSelected() {
        const int selected = Controls().GetCurSel(ctl::kServicesList);
        if (selected < 0) return;
        const std::string line = Controls().GetItemText(ctl::kServicesList, selected);
        Controls().SetText(ctl::kServiceNumberEdit, TabColumn(line, 0));
        Controls().SetText(ctl::kServiceFrequencyEdit, TabColumn(line, 1));
        // A rate text that is not recognised selects the first button.
        Controls().SetRadioIndex(ctl::kServiceRate609,
                                 SymbolRateIndex(TabColumn(line, 2)).value_or(0));
        Controls().SetText(ctl::kServiceLatitudeEdit, TabColumn(line, 3));
        Controls().SetText(ctl::kServiceLongitudeEdit, TabColumn(line, 4));
        Controls().SetText(ctl::kServiceDescriptionEdit, TabColumn(line, 5));
    }

    void AddNew() {
        // Refuses at 31 rows; with 30 there is still room for one more.
        if (Controls().GetCount(ctl::kServicesList) > kMostServices - 1) {
            ShowMessage(str::kTableFull);
            return;
        }
        // A default record supplies the starting angles; the number, frequency and description
        // start empty and no rate is chosen.
        const SatService empty;
        Controls().SetCurSel(ctl::kServicesList, -1);
        Controls().SetText(ctl::kServiceNumberEdit, "");
        Controls().SetText(ctl::kServiceFrequencyEdit, "");
        Controls().SetRadioIndex(ctl::kServiceRate609, -1);
        Controls().SetText(ctl::kServiceLatitudeEdit, AngleText(empty.latitude));
        Controls().SetText(ctl::kServiceLongitudeEdit, AngleText(empty.longitude));
        Controls().SetText(ctl::kServiceDescriptionEdit, "");
        Controls().Enable(ctl::kServiceNumberEdit, true);
        Controls().Enable(ctl::kServiceFrequencyEdit, true);
        // Locks the other edits while a new record is being entered. Number and frequency stay
        // open until Save closes them again.
        EnableEditing(false);
        Controls().Enable(ctl::kServiceSave, true);
    }

    // The edit record from the controls; nothing when a field is refused (told, focused).
    std::optional<SatService> ReadRecord() {
        // The fields are checked one after the other and the first refusal returns at once, so the
        // user sees one message at a time. The record is filled only after all of them have
        // passed.
        SatService s;
        const auto number = ReadInteger(*this, ctl::kServiceNumberEdit, kNumberField);
        if (!number) return std::nullopt;
        const auto frequency = ReadInteger(*this, ctl::kServiceFrequencyEdit, kFrequencyField);
        if (!frequency) return std::nullopt;
        const auto rate = ReadRadio(*this, ctl::kServiceRate609);
        if (!rate) return std::nullopt;
        // Angles are in radians: pi / 2 allows 90 degrees either side of the equator, and pi
        // allows 180 degrees east or west.
        const auto latitude = ReadPosition(ctl::kServiceLatitudeEdit, std::numbers::pi / 2);
        if (!latitude) return std::nullopt;
        const auto longitude = ReadPosition(ctl::kServiceLongitudeEdit, std::numbers::pi);
        if (!longitude) return std::nullopt;
        // The description goes out in double quotes, so it cannot hold one, nor end the line.
        const std::string name = Controls().GetText(ctl::kServiceDescriptionEdit);
        if (name.empty() || name.size() > kServiceNameLength ||
            name.find_first_of("\"\r\n") != std::string::npos) {
            ShowMessage(str::kServiceDescriptionInvalid, MessageBoxRequest::Icon::kWarning);
            Controls().SetFocus(ctl::kServiceDescriptionEdit);
            return std::nullopt;
        }
        s.number = static_cast<int>(*number);
        s.frequencyHz = static_cast<std::uint32_t>(*frequency);
        s.rate = *rate;
        s.latitude = *latitude;
        s.longitude = *longitude;
        s.name = name;
        return s;
    }

    std::optional<double> ReadPosition(int id, double limit) {
        const std::optional<double> radians = ReadAngle(*this, id);
        if (!radians) return std::nullopt;
        // The limits themselves are accepted, so a pole or the 180 degree meridian is a valid
        // position.
        if (*radians < -limit || *radians > limit) {
            ShowMessage(str::kGeographicPositionRequired, MessageBoxRequest::Icon::kWarning);
            Controls().SetFocus(id);
            return std::nullopt;
        }
        return radians;
    }

    static std::string EntryPayload(std::string_view verb, const SatService& s) {
        // The rate is used directly as an index, so it must be one that the rate table holds; here
        // it comes from the radio buttons by way of ReadRecord. The angles go out in radians with
        // 14 decimals, and the name stands in the quotes that ReadRecord keeps out of it.
        return FormatC(" %s %d %lu %s %17.14lf %17.14f \"%s\"", std::string(verb).c_str(), s.number,
                       static_cast<unsigned long>(s.frequencyHz),
                       std::string(kSymbolRateTexts[static_cast<std::size_t>(s.rate)]).c_str(),
                       s.latitude, s.longitude, s.name.c_str());
    }

    void Save() {
        const std::optional<SatService> s = ReadRecord();
        if (!s) return;
        // The key repeats the first two columns of ListLine, for example "05", a tab, "1500000000"
        // and a tab. The last tab makes the whole frequency match and not just its beginning. The
        // same number with another frequency is therefore no duplicate.
        const std::string key =
            FormatC("%.2d\t%lu\t", s->number, static_cast<unsigned long>(s->frequencyHz));
        for (int i = 0; i < Controls().GetCount(ctl::kServicesList); ++i) {
            if (Controls().GetItemText(ctl::kServicesList, i).starts_with(key)) {
                ShowMessage(str::kTableEntryExists);
                return;
            }
        }
        Controls().Enable(ctl::kServiceNumberEdit, false);
        Controls().Enable(ctl::kServiceFrequencyEdit, false);
        Send(EntryPayload("ADD", *s));
    }

    void Update() {
        // The fields are checked before the selection, so a refused field is reported first even
        // when no row is selected.
        const std::optional<SatService> s = ReadRecord();
        if (!s) return;
        if (!Selected()) return;
        Send(EntryPayload("UPD", *s));
    }

    void Delete() {
        if (!Selected()) return;
        const auto number = ReadInteger(*this, ctl::kServiceNumberEdit, kNumberField);
        if (!number) return;
        const auto frequency = ReadInteger(*this, ctl::kServiceFrequencyEdit, kFrequencyField);
        if (!frequency) return;
        // Number and frequency name the entry to delete, the same pair that Save tests for
        // duplicates. Both come from the edit fields, and the other fields are not checked.
        Send(FormatC(" DEL %lld %lld", *number, *frequency));
    }

    bool Selected() {
        if (Controls().GetCurSel(ctl::kServicesList) >= 0) return true;
        ShowMessage(str::kNoItemSelected);
        return false;
    }

    void Send(const std::string& payload) {
        // If sending is refused, the buttons keep their state and the user can repeat the edit;
        // otherwise they stay locked until OnReply.
        if (SendMaintCommand(vorrin::kUplinkServiceTable, payload, group_tag::kDialogSet, true)) {
            EnableEditing(false);
            Controls().Enable(ctl::kServiceSave, false);
        }
    }

    int queryAt_ = 0;
};

}  // namespace

int RunServicesTable(CVrnRecBaseView& view, int /*command*/) {
    // The dialog is a local object and its table goes with it, so each opening starts again from a
    // query or the built-in entries.
    CVrnMTServiceDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
