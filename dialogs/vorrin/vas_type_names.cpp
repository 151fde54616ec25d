// VAS Data Types: the toolkit's own names for the value-added services' data types, kept in the
// settings store (section "VasDataTypes", one entry "001" … "255" per named type). The list is
// edited here and written to the store only by Save.
#include <array>

#include "dialogs/vorrin/vas.h"

#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/rec_base_view.h"
#include "dialogs/vorrin/vas_mask.h"
#include "dialogs/vorrin/vas_type_rows.h"
#include "platform/core/dialog.h"
#include "platform/core/settings_store.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr IntegerField kTypeNumber{kVasFirstType, kVasLastType, INT32_MIN, INT32_MAX};
constexpr std::size_t kDescriptionLimit = 40;

// The list box is the working copy of the name table. OnInitDialog fills it from the store, Add,
// Modify and Delete change it and set modified_, and Save writes it back whole. The number edit
// and the list selection follow each other: ShowSelectedRow copies a row into the edits,
// FollowTypeNumber looks up the typed number, and following_ keeps the first from setting off the
// second.
class CVrnVasServicesDlg final : public Dialog {
  public:
    CVrnVasServicesDlg(CVrnRecBaseView& owner, SettingsStore& store)
        : Dialog(owner.ViewLoop(), *FindDialogTemplate(dlg::kVasDataTypeNames), owner.ViewWindow()),
          store_(store) {}

  protected:
    bool OnInitDialog() override {
        DialogModel& c = Controls();
        c.SetLimit(ctl::kVasDescriptionEdit, static_cast<int>(kDescriptionLimit));
        c.SetText(ctl::kVasTypeNumberEdit, "1");
        for (int type = kVasFirstType; type <= kVasLastType; ++type) {
            // An empty entry means the type has no name, so it gets no row. Save relies on this
            // when it empties the entry of a deleted type.
            const std::string name = store_.GetText(kVasTypeSection, VasTypeEntryName(type));
            if (!name.empty()) c.AddString(ctl::kVasTypeNameList, VasTypeRow(type, name));
        }
        UpdateButtons();
        return true;
    }

    void OnControl(int id, ControlEvent event) override {
        if (id == ctl::kVasTypeNameList && event == ControlEvent::kSelectionChanged) {
            ShowSelectedRow();
        } else if (id == ctl::kVasTypeNumberEdit && event == ControlEvent::kChanged) {
            FollowTypeNumber();
        } else if (event == ControlEvent::kClicked) {
            if (id == ctl::kVasAddTypeName) Add();
            if (id == ctl::kVasModifyTypeName) Modify();
            if (id == ctl::kVasDeleteTypeName) Delete();
            if (id == ctl::kVasSaveTypeNames) Save();
        }
        // Runs after the handlers, because they change the selection and modified_, from which the
        // buttons are set.
        UpdateButtons();
    }

    // Done, Escape and the close box: a modified table is offered for saving first.
    void OnCancel() override {
        // Any answer but Yes closes without writing, so the store keeps its old names.
        if (modified_ &&
            ShowStringMessage(Loop(), Id(), str::kSaveModifiedVasTable,
                              MessageBoxRequest::Icon::kQuestion,
                              MessageBoxRequest::Buttons::kYesNo) == modal_result::kYes) {
            Save();
        }
        EndDialog(modal_result::kCancel);
    }

    void OnOK() override { OnCancel(); }

  private:
    void UpdateButtons() {
        DialogModel& c = Controls();
        const bool selected = c.GetCurSel(ctl::kVasTypeNameList) >= 0;
        // Add is for a type without a row, Modify and Delete for one that has a row.
        // FollowTypeNumber moves the selection with the typed number, so entering an unlisted type
        // switches to Add.
        c.Enable(ctl::kVasAddTypeName, !selected);
        c.Enable(ctl::kVasModifyTypeName, selected);
        c.Enable(ctl::kVasDeleteTypeName, selected);
        c.Enable(ctl::kVasSaveTypeNames, modified_);
    }

    // Gives -1 when no row has the type; FollowTypeNumber passes that on to SetCurSel to clear the
    // selection.
    int RowOf(int type) const {
        const DialogModel& c = Controls();
        for (int i = 0; i < c.GetCount(ctl::kVasTypeNameList); ++i) {
            if (VasTypeOfRow(c.GetItemText(ctl::kVasTypeNameList, i)) == type) return i;
        }
        return -1;
    }

    void ShowSelectedRow() {
        DialogModel& c = Controls();
        const int at = c.GetCurSel(ctl::kVasTypeNameList);
        if (at < 0) return;
        const std::string row = c.GetItemText(ctl::kVasTypeNameList, at);
        const std::size_t tab = row.find('\t');
        if (tab == std::string::npos) {
            ShowStringMessage(Loop(), Id(), str::kCouldNotSelectTableEntry,
                              MessageBoxRequest::Icon::kError, MessageBoxRequest::Buttons::kOk);
            return;
        }
        // While the flag is set, a change event from the number edit is ignored; otherwise
        // FollowTypeNumber could run between the two SetText calls.
        following_ = true;
        c.SetText(ctl::kVasTypeNumberEdit, row.substr(0, tab));
        c.SetText(ctl::kVasDescriptionEdit, row.substr(tab + 1));
        following_ = false;
    }

    // A whole type number selects its row, or clears the selection when it has none.
    void FollowTypeNumber() {
        if (following_) return;
        const std::optional<long long> type =
            ParseWholeNumber(Controls().GetText(ctl::kVasTypeNumberEdit));
        // Unfinished or out-of-range input leaves the selection and the description alone. On the
        // way to 12 the 1 is already a whole number, so a row 001 is selected first and a row 012
        // after it.
        if (!type || *type < kVasFirstType || *type > kVasLastType) return;
        DialogModel& c = Controls();
        const int at = RowOf(static_cast<int>(*type));
        c.SetCurSel(ctl::kVasTypeNameList, at);
        if (at < 0) {
            c.SetText(ctl::kVasDescriptionEdit, "");
            return;
        }
        const std::string row = c.GetItemText(ctl::kVasTypeNameList, at);
        c.SetText(ctl::kVasDescriptionEdit, row.substr(row.find('\t') + 1));
    }

    struct Fields {
        int type = 0;
        std::string description;
    };
    // The type comes from the number edit, not from the selected row, so Modify and Delete act on
    // the number shown. Nothing is returned when ReadInteger gives no number, and the callers then
    // stop without a change.
    std::optional<Fields> ReadFields() {
        const std::optional<long long> type =
            ReadInteger(*this, ctl::kVasTypeNumberEdit, kTypeNumber);
        if (!type) return std::nullopt;
        return Fields{static_cast<int>(*type), Controls().GetText(ctl::kVasDescriptionEdit)};
    }

    void Add() {
        const std::optional<Fields> f = ReadFields();
        if (!f) return;
        DialogModel& c = Controls();
        // An empty description cannot be kept, since an empty entry in the store stands for an
        // unnamed type.
        if (f->description.empty()) {
            ShowStringMessage(Loop(), Id(), str::kValueMustBeSelected,
                              MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk);
            c.SetFocus(ctl::kVasDescriptionEdit);
            return;
        }
        // One row per type: Save holds a single name for each number, so a later row would
        // overwrite an earlier one.
        if (RowOf(f->type) >= 0) {
            ShowStringMessage(Loop(), Id(), str::kDataTypeExists, MessageBoxRequest::Icon::kWarning,
                              MessageBoxRequest::Buttons::kOk);
            c.SetFocus(ctl::kVasDescriptionEdit);
            return;
        }
        c.AddString(ctl::kVasTypeNameList, VasTypeRow(f->type, f->description));
        modified_ = true;
        following_ = true;
        c.SetText(ctl::kVasTypeNumberEdit, "");
        c.SetText(ctl::kVasDescriptionEdit, "");
        following_ = false;
        // With no row selected, UpdateButtons leaves Add enabled for the next entry.
        c.SetCurSel(ctl::kVasTypeNameList, -1);
        c.SetFocus(ctl::kVasTypeNumberEdit);
    }

    void Modify() {
        const std::optional<Fields> f = ReadFields();
        if (!f) return;
        DialogModel& c = Controls();
        const int at = RowOf(f->type);
        if (at < 0) {
            ShowStringMessage(Loop(), Id(), str::kCouldNotFindTableEntry,
                              MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk);
            c.SetFocus(ctl::kVasTypeNumberEdit);
            return;
        }
        c.DeleteString(ctl::kVasTypeNameList, at);
        // The type is unchanged, so putting the new row back at the old position keeps the list in
        // order.
        c.InsertString(ctl::kVasTypeNameList, at, VasTypeRow(f->type, f->description));
        c.SetCurSel(ctl::kVasTypeNameList, at);
        modified_ = true;
    }

    void Delete() {
        const std::optional<Fields> f = ReadFields();
        if (!f) return;
        DialogModel& c = Controls();
        const int at = RowOf(f->type);
        if (at < 0) {
            ShowStringMessage(Loop(), Id(), str::kDataTypeNotFound,
                              MessageBoxRequest::Icon::kWarning, MessageBoxRequest::Buttons::kOk);
            return;
        }
        c.DeleteString(ctl::kVasTypeNameList, at);
        following_ = true;
        c.SetText(ctl::kVasTypeNumberEdit, "");
        c.SetText(ctl::kVasDescriptionEdit, "");
        following_ = false;
        c.SetFocus(ctl::kVasTypeNumberEdit);
        modified_ = true;
    }

    // Every type gets its entry: the row's description, or empty (no name) without a row.
    void Save() {
        if (!modified_) return;
        // Indexed by type, so index 0 stays unused. A type without a row keeps its empty string.
        std::array<std::string, kVasLastType + 1> names;
        const DialogModel& c = Controls();
        for (int i = 0; i < c.GetCount(ctl::kVasTypeNameList); ++i) {
            const std::string row = c.GetItemText(ctl::kVasTypeNameList, i);
            const std::optional<int> type = VasTypeOfRow(row);
            if (!type || *type < kVasFirstType || *type > kVasLastType) continue;
            // Skips the three digits and the tab: "007", a tab and "Traffic" give "Traffic". A row
            // of four characters or fewer has no description.
            names[static_cast<std::size_t>(*type)] = row.size() > 4 ? row.substr(4) : "";
        }
        // All 255 entries are written, not only those with rows; otherwise a deleted type would
        // come back with its old name the next time the dialog opens.
        for (int type = kVasFirstType; type <= kVasLastType; ++type)
            store_.SetText(kVasTypeSection, VasTypeEntryName(type),
                           names[static_cast<std::size_t>(type)]);
        modified_ = false;
    }

    SettingsStore& store_;
    bool modified_ = false;
    bool following_ = false;
};

}  // namespace

int RunVasTypeNames(CVrnRecBaseView& view, int /*command*/) {
    SettingsStore* store = view.GetSettingsStore();
    // Without a store there is nothing to read or save, so the dialog does not open.
    if (store == nullptr) return modal_result::kCancel;
    CVrnVasServicesDlg dialog(view, *store);
    return dialog.DoModal();
}

}  // namespace vadoreru
