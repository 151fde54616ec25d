// Select Data Types: which value-added data types the receiver logs. The types not logged stand
// on the left, the logged ones on the right, each list sorted by type and named from the
// toolkit's own name table; the buttons (or a double-click) move the selected rows across.
#include <algorithm>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/vas.h"
#include "dialogs/vorrin/vas_mask.h"
#include "dialogs/vorrin/vas_type_rows.h"
#include "platform/core/settings_store.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The two lists are the dialog's only record of the choice. ShowDefaults fills the left one with
// the named types, ShowQueried carries over the types the receiver reports, Move takes rows either
// way for the user, and SendSet reads the right list back into a mask. The three digits that begin
// a row identify its type throughout; the description plays no part.
class CVrnVasDataDlg final : public QuerySetDialog {
  public:
    CVrnVasDataDlg(CVrnRecBaseView& owner, SettingsStore* names)
        : QuerySetDialog(owner, dlg::kVasDataMask, str::kCouldNotGetSetVasDataMask),
          names_(names) {}

  protected:
    // Every named type is available; a macro starts from a mask with no type in use.
    void ShowDefaults() override {
        DialogModel& c = Controls();
        // Without a settings store the loop ends at once and the list stays empty; ShowQueried
        // then adds each reported type as "Unknown".
        for (int type = kVasFirstType; names_ != nullptr && type <= kVasLastType; ++type) {
            const std::string name = names_->GetText(kVasTypeSection, VasTypeEntryName(type));
            if (!name.empty()) c.AddString(ctl::kVasTypesAvailable, VasTypeRow(type, name));
        }
        if (IsRecording()) c.Enable(ctl::kVasAddTypes, true);
    }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kVasMask, kQuery, group_tag::kDialogQuery, true);
    }

    // An empty group reads like empty text, that is, as no type in use. Text that does not parse
    // returns false before a list or button is touched.
    bool ShowQueried(const CVrnCmdArray& group) override {
        const std::string text = group.GetCount() > 0 ? group.GetAt(0).reply.Text() : "";
        const std::optional<VasTypeMask> mask = ParseVasMask(text);
        if (!mask) return false;
        DialogModel& c = Controls();
        for (int type = kVasLastType; type >= kVasFirstType; --type) {
            if (!mask->test(static_cast<std::size_t>(type))) continue;
            const int row = RowOfType(ctl::kVasTypesAvailable, type);
            if (row >= 0) {
                // Copied before it is deleted, since the position no longer names this row
                // afterwards.
                c.AddString(ctl::kVasTypesInUse, c.GetItemText(ctl::kVasTypesAvailable, row));
                c.DeleteString(ctl::kVasTypesAvailable, row);
            } else {
                // A logged type without a name must still stand on the right, or the next SendSet
                // would drop it from the mask. Type 17 becomes "017", a tab and "Unknown".
                c.AddString(ctl::kVasTypesInUse, VasTypeRow(type, "Unknown"));
            }
        }
        c.Enable(ctl::kVasAddTypes, true);
        c.Enable(ctl::kVasRemoveTypes, true);
        return true;
    }

    void OnControl(int id, ControlEvent event) override {
        const bool clicked = event == ControlEvent::kClicked;
        const bool doubleClicked = event == ControlEvent::kDoubleClicked;
        if ((id == ctl::kVasAddTypes && clicked) ||
            (id == ctl::kVasTypesAvailable && doubleClicked)) {
            Move(ctl::kVasTypesAvailable, ctl::kVasTypesInUse);
        } else if ((id == ctl::kVasRemoveTypes && clicked) ||
                   (id == ctl::kVasTypesInUse && doubleClicked)) {
            Move(ctl::kVasTypesInUse, ctl::kVasTypesAvailable);
        } else {
            QuerySetDialog::OnControl(id, event);  // nothing else to handle
        }
    }

    void SendSet() override {
        DialogModel& c = Controls();
        VasTypeMask mask;
        // Rows for types 2, 3, 4 and 9 end up as "=2-4,9"; an empty list leaves every bit clear
        // and gives "=0".
        for (int i = 0; i < c.GetCount(ctl::kVasTypesInUse); ++i) {
            const std::optional<int> type = VasTypeOfRow(c.GetItemText(ctl::kVasTypesInUse, i));
            // VasTypeOfRow accepts any three digits. "000" would set the unused bit 0, and "999"
            // would make set throw.
            if (type && *type >= kVasFirstType && *type <= kVasLastType) {
                mask.set(static_cast<std::size_t>(*type));
            }
        }
        c.Enable(ctl::kVasAddTypes, false);
        c.Enable(ctl::kVasRemoveTypes, false);
        SendCommand(family::kVorrin, vorrin::kVasMask, "=" + FormatVasMask(mask),
                    group_tag::kDialogSet, true);
    }

  private:
    bool IsRecording() { return OwnerView().IsMacroView(); }

    int RowOfType(int list, int type) const {
        const DialogModel& c = Controls();
        for (int i = 0; i < c.GetCount(list); ++i) {
            // A row without three leading digits gives an empty optional, which equals no number.
            if (VasTypeOfRow(c.GetItemText(list, i)) == type) return i;
        }
        return -1;
    }

    // The selected rows, taken from the last so that the positions still to take stay valid.
    void Move(int from, int to) {
        DialogModel& c = Controls();
        std::vector<int> selected = c.GetSelItems(from);
        if (selected.empty()) {
            ShowStringMessage(Loop(), Id(), str::kNoItemSelected, MessageBoxRequest::Icon::kWarning,
                              MessageBoxRequest::Buttons::kOk);
            c.SetFocus(from);
            return;
        }
        if (selected.size() > static_cast<std::size_t>(kVasLastType)) selected.resize(kVasLastType);
        // Sorting through reverse iterators puts the highest position first. With rows 2 and 5
        // selected, 5 goes first and row 2 keeps its place; the other way round, row 5 would have
        // become row 4.
        std::sort(selected.rbegin(), selected.rend());
        for (int position : selected) {
            c.AddString(to, c.GetItemText(from, position));
            c.DeleteString(from, position);
        }
    }

    // May be null; used only to read names in ShowDefaults.
    SettingsStore* names_;
};

}  // namespace

int RunVasDataMask(CVrnRecBaseView& view, int /*command*/) {
    CVrnVasDataDlg dialog(view, view.GetSettingsStore());
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
