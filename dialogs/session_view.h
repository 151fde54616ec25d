#pragma once

#include "dialogs/rec_base_view.h"
#include "engine/receiver_session.h"
#include "link/maint_access_code.h"
#include "platform/core/debug_guards.h"
#include "platform/core/window.h"

namespace vadoreru {

// A receiver view with no form on screen: a window that owns a receiver session and hands the
// groups of the dialogs it opens to the session's engine. The command-line tool opens receiver
// dialogs in one; tests drive dialogs through it against the simulator.
class SessionReceiverView final : public Window, public CVrnRecBaseView {
  public:
    SessionReceiverView(EventLoop& loop, CVrnRecDoc& doc, EngineHost& host,
                        EngineQuestions& questions, MaintAccessCode& accessCodes, int updateRateMs,
                        GroupLedger* ledger = nullptr);

    ReceiverSession& Session() { return session_; }

    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return &doc_; }
    CommandEngine* GetEngine() override { return session_.Engine(); }
    ReceiverLink* GetLink() override { return &session_.Link(); }
    MaintAccessCode* GetAccessCodes() override { return &accessCodes_; }
    // Where a change of the receiver's command port keeps the PC's new settings (none by default).
    void SetSettingsStore(SettingsStore* store) { settings_ = store; }
    SettingsStore* GetSettingsStore() override { return settings_; }

    void OnMessage(Message& message) override;

  private:
    CVrnRecDoc& doc_;
    MaintAccessCode& accessCodes_;
    ReceiverSession session_;
    SettingsStore* settings_ = nullptr;
};

}  // namespace vadoreru
