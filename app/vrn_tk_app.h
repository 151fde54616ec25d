#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "app/comm_config.h"
#include "app/main_frame.h"
#include "app/version_texts.h"
#include "platform/core/command_target.h"
#include "platform/core/doc_manager.h"
#include "platform/core/event_loop.h"
#include "platform/core/frame_hooks.h"
#include "platform/core/recent_files.h"
#include "platform/core/settings_store.h"

namespace vadoreru {

// The application: reads its settings, makes the main frame, opens the receiver document, and
// holds the values other parts consult (the status update rate and the confirmation preferences).
// It handles the Options commands, About and Exit; the maintenance access code only while no status
// window takes it (no receiver: only the default code can be set).
class CVrnTKApp final : public CommandTarget {
  public:
    // Makes the receiver document at start-up; false when none could be made (the user declined
    // to configure a port), which ends start-up.
    using DocumentFactory = std::function<bool()>;

    CVrnTKApp(EventLoop& loop, SettingsStore& settings, VersionTexts versions);
    ~CVrnTKApp() override;

    // The serial ports the system reports, for the port configuration dialog.
    using PortLister = std::function<std::vector<PortChoice>()>;
    void SetPortLister(PortLister lister) { listPorts_ = std::move(lister); }
    std::vector<PortChoice> SystemPorts() const {
        return listPorts_ ? listPorts_() : std::vector<PortChoice>{};
    }

    // The receiver document arrives with the serial link; until then start-up opens none.
    void SetReceiverDocumentFactory(DocumentFactory factory) { makeReceiver_ = std::move(factory); }
    // Closes the receiver document and its windows (after program mode); the program goes on.
    void SetReceiverDocumentCloser(std::function<void()> close) {
        closeReceiver_ = std::move(close);
    }
    void CloseReceiverDocument() {
        if (closeReceiver_) closeReceiver_();
    }
    // A file named on the command line: start-up opens it instead of the receiver document.
    void SetStartupFile(std::string path) { startupFile_ = std::move(path); }

    // Start-up, in order: settings, the main frame, the receiver document, showing the window.
    // False when the program must end.
    bool InitInstance(FrameHooks hooks);

    int UpdateRate() const { return updateRate_; }
    void SetUpdateRate(int updateRateMs) { updateRate_ = updateRateMs; }
    std::uint32_t PreferenceWord() const { return preferenceWord_; }
    bool PortOpenedOnce() const { return portOpenedOnce_; }
    void SetPortOpenedOnce() { portOpenedOnce_ = true; }
    CMainFrame* MainFrame() const { return frame_.get(); }
    // The macro documents and the file commands (none before start-up).
    DocumentManager* Documents() const { return documents_.get(); }
    // Closing the main window: every modified macro is asked about; false when the user cancelled.
    bool CloseAllDocuments();
    // A child window's close box: a macro window closes its macro (asking about changes); the
    // receiver's windows stay.
    void CloseChildFrame(ChildFrame& frame);
    const VersionTexts& Versions() const { return versions_; }

    bool UpdateCommand(int command, CommandState& state) override;
    bool OnCommand(int command) override;

  private:
    void Exit();
    void EditPreferences();
    void ChangeUpdateRate();
    void About();
    void EditDefaultAccessCode();
    void RegisterDocumentTypes();

    EventLoop& loop_;
    SettingsStore& settings_;
    VersionTexts versions_;
    DocumentFactory makeReceiver_;
    std::function<void()> closeReceiver_;
    std::string startupFile_;
    PortLister listPorts_;
    int updateRate_ = 0;
    std::uint32_t preferenceWord_ = 0;
    bool portOpenedOnce_ = false;
    std::unique_ptr<CMainFrame> frame_;
    // After the frame, so that they go first: the documents' views live in the frame's windows.
    std::unique_ptr<RecentFileList> recentFiles_;
    std::unique_ptr<DocumentManager> documents_;
    std::unique_ptr<DocumentCommands> fileCommands_;
};

}  // namespace vadoreru
