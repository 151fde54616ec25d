#pragma once

#include <memory>
#include <string>

#include "commands/vrn_cmd_array.h"
#include "dialogs/macros/cmd_list_box.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/dialog_model.h"
#include "platform/core/document.h"
#include "platform/core/text_print.h"

namespace vadoreru {

class MacroDocument;
class SettingsStore;

// The macro window: the macro's commands one per line, edited by hand (Add, Edit, Remove and the
// four moves) or recorded from the configuration dialogs, which run in recording mode when opened
// from this window's menu and post their finished groups here instead of to a receiver. The
// window edits its own copy of the commands; Save takes it over (SaveToDocument).
class CVrnMacView final : public View, public CVrnRecBaseView, private DialogModel::Sink {
  public:
    // settings: where the toolkit's own tables (the VAS type names) are read from; may be none.
    CVrnMacView(EventLoop& loop, MacroDocument& document, SettingsStore* settings = nullptr);
    ~CVrnMacView() override;

    DialogModel* Form() override { return &form_; }
    CVrnCmdListBox& CommandBox() { return commandBox_; }
    // The selected line, -1 for none.
    int Selection() const;

    void OnInitialUpdate() override;
    void OnUpdate(View* sender, int hint, const Payload* info) override;
    void OnMessage(Message& message) override;
    bool UpdateCommand(int command, CommandState& state) override;
    bool OnCommand(int command) override;

    // Hands the edited title and commands to the document (the family number stays); false when
    // the title does not pass its check (the user has been told).
    bool SaveToDocument();

    // What Print and Print Preview put on paper: the title, the family and the lines as listed.
    TextPrintJob PrintJob();

    // ---- CVrnRecBaseView: the dialogs record into this window ----
    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return nullptr; }
    bool IsMacroView() const override { return true; }
    SettingsStore* GetSettingsStore() override { return settings_; }

  private:
    void OnControlEvent(int id, ControlEvent event) override;
    void OnCloseRequested() override {}

    MacroDocument* Macro() const;
    void Record(std::unique_ptr<CVrnCmdArray> group);
    void Add();
    void Edit();
    void Delete();
    void MoveUp();
    void MoveDown();
    void MoveFirst();
    void MoveLast();
    // Takes the selected command out and puts it back at position (the end for -1).
    void MoveSelectedTo(int position);
    void Select(int line);
    void MarkModified();
    void Print(bool preview);

    DialogModel form_;
    CVrnCmdListBox commandBox_;
    SettingsStore* settings_;
};

}  // namespace vadoreru
