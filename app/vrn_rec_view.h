#pragma once

#include <memory>
#include <string>

#include "app/receiver_document.h"
#include "dialogs/message_box_questions.h"
#include "dialogs/rec_base_view.h"
#include "engine/command_engine.h"
#include "engine/receiver_session.h"
#include "link/maint_access_code.h"
#include "platform/core/dialog_model.h"
#include "platform/core/document.h"
#include "platform/core/settings_store.h"

namespace vadoreru {

class CVrnTKApp;

// The receiver status window: the form that shows what is known about the connected receiver,
// the command engine that talks to it, and the receiver commands that act on the engine and the
// link (Set Port, Refresh, Change Update Rate, automatic channel selection, the maintenance access
// codes). The form follows the identified family; the menu bar and the panels follow it too.
class CVrnRecView final : public View,
                          public EngineHost,
                          public CVrnRecBaseView,
                          private DialogModel::Sink {
  public:
    CVrnRecView(EventLoop& loop, CReceiverDocument& document, CVrnTKApp& app,
                SettingsStore& settings, GroupLedger* ledger = nullptr);
    ~CVrnRecView() override;

    DialogModel* Form() override { return &form_; }
    CommandEngine* Engine() { return session_.Engine(); }
    // The menu resource the window shows for the identified family.
    int MenuId() const;

    void OnInitialUpdate() override;
    void OnUpdate(View* sender, int hint, const Payload* info) override;
    void OnMessage(Message& message) override;
    bool UpdateCommand(int command, CommandState& state) override;
    bool OnCommand(int command) override;

    // ---- CVrnRecBaseView: the owner of the receiver dialogs ----
    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return &document_.Receiver(); }
    CommandEngine* GetEngine() override { return Engine(); }
    ReceiverLink* GetLink() override { return &session_.Link(); }
    MaintAccessCode* GetAccessCodes() override { return &accessCodes_; }
    void InstallMenu(int menuId) override;
    SettingsStore* GetSettingsStore() override { return &settings_; }
    bool ConfirmPortSwap() const override;
    bool ConfirmSoftwareDownload() const override;
    bool ConfirmSoftwareSwitch() const override;
    void ConfigurePcPort() override;

    // ---- EngineHost ----
    void SetStatusText(std::string_view text) override;
    int ChosenFamily() const override;
    int LastIdentifiedFamily() const override;
    void OnNoReceiver() override;
    void OnReceiverIdentified(int family) override;
    void RefreshStatusDisplay() override;
    void RequestPortFailure() override;
    void RequestPortConfiguration() override;
    void OnLinkLost() override;
    void PostMainCommand(int commandId) override;
    void OnStatusOutcome(const StatusOutcome& outcome) override;
    void OnProgramModeDone() override;
    void OnAccessCodeRefused() override;

  protected:
    void OnDetached() override;

  private:
    void OnControlEvent(int id, ControlEvent event) override;
    void OnCloseRequested() override {}

    void ChangeUpdateRate();
    void ShowTrafficConsole();
    // The traffic console lets go of the link before the session that owns it goes.
    void DetachTrafficConsole();
    void EditAccessCodes();
    // Applies the family's layout to the form and installs its menu.
    void ShowFamily(int familyCode);
    // Shown, restored and active: when a receiver is identified (never on every event, so a
    // window the user chose keeps the focus otherwise).
    void BringToFront();
    void InstallMenu();
    void RefreshControls(int hint);
    void RefreshSignalQuality();
    CVrnRecDoc& Receiver() { return document_.Receiver(); }

    CReceiverDocument& document_;
    CVrnTKApp& app_;
    SettingsStore& settings_;
    DialogModel form_;
    std::string baseTitle_;
    MessageBoxQuestions questions_;
    // Kept in the program's settings; the engine reads it, so it outlives the session.
    MaintAccessCode accessCodes_;
    ReceiverSession session_;
    int shownFamily_ = -1;
    int drawnQuality_ = -1;
    // The traffic console window's frame and view, while there is one.
    WindowId trafficConsoleFrame_;
    WindowId trafficConsoleView_;
};

}  // namespace vadoreru
