#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/child_frame.h"
#include "platform/core/command_target.h"
#include "platform/core/dialog_model.h"
#include "platform/core/frame_hooks.h"
#include "platform/core/menu_bar.h"
#include "platform/core/settings_store.h"
#include "platform/core/window.h"

namespace vadoreru {

class CVrnTKApp;
class DocTemplate;
class Document;
class View;

// The main window's logic: the "Receiver Type" bar and the family choice it keeps in the
// settings, the status bar's message, the menu bar (menu 2 while no child window has its own),
// and closing, which keeps the update rate and ends the program.
class CMainFrame final : public Window, public CommandTarget, private ChildFrameList::Observer {
  public:
    // The bottom panels end this far above the bottom of the main window's client area (which
    // includes the bars); the diagnostic panel ends this far left of its right edge.
    static constexpr int kBottomPanelGap = 53;
    static constexpr int kRightPanelGap = 3;

    CMainFrame(EventLoop& loop, SettingsStore& settings, CVrnTKApp& app, FrameHooks hooks);
    ~CMainFrame() override;

    // The window creation: fills the family box and selects the stored choice. False when the
    // frame could not be made.
    bool Create();

    // The family identification looks for (0 = automatic). Reading a choice that differs from
    // the stored one stores it: the setting follows the choice when it is next read.
    int GetChosenFamily();

    // Makes text the status bar's message, visible at once.
    void SetStatusText(std::string_view text);
    const std::string& StatusText() const { return statusText_; }

    // The close request (close box or Exit): keeps the update rate and ends the program.
    void Close();
    bool Closed() const { return closed_; }

    // A restore command while minimised first shows the window without activating it.
    void OnRestoreCommand();

    DialogModel& ReceiverTypeBar() { return typeBar_; }
    MenuBar& Menus() { return menus_; }
    ChildFrameList& ChildFrames() { return frames_; }

    // The panels of the receiver document. A getter makes its panel when there is none (placed
    // at its corner of the child area, the status window then made active again) and returns the
    // panel's view; none when the panel's document type is missing or its frame cannot be made.
    View* GetGpsDataView(Document& document);
    View* GetDebugMessagesView(Document& document);
    View* GetDiagnosticView(Document& document);
    // Whether the "Diagnostic Data" panel exists (and is not hidden).
    bool HasDiagnosticPanel();
    // Hide the panel and keep it for DestroyHiddenPanels; always none, which the caller stores as
    // its reference to the panel's view.
    View* HideGpsData();
    View* HideDebugMessages();
    View* HideDiagnostic();
    // Destroys the hidden panels; called by the event pump, never inside a hide.
    void DestroyHiddenPanels();

    // The document types of the panels ("GPS Data" and "Debug Messages" share one).
    void SetPanelTemplates(DocTemplate* gpsData, DocTemplate* diagnostic);
    // Makes the receiver status window of document active again (the receiver document's own).
    void SetStatusWindowActivator(std::function<void(Document&)> activate) {
        activateStatusWindow_ = std::move(activate);
    }

    // What the main window shows of this frame, for the window system's main window.
    MainWindowParts WindowParts();

    // The menu a child window shows while it is active (0: the main window's own).
    void SetMenuChooser(std::function<int(ChildFrame&)> menuOf) { menuOf_ = std::move(menuOf); }

    bool UpdateCommand(int command, CommandState& state) override;
    bool OnCommand(int command) override;

  private:
    enum Panel { kGpsData, kDebugMessages, kDiagnostic, kPanelCount };
    struct PanelSlot {
        ChildFrame* shown = nullptr;
        std::vector<ChildFrame*> hidden;  // waiting for DestroyHiddenPanels
    };
    // With no child window active the bar shows the main window's own menu.
    void OnActiveChanged(ChildFrame* active) override;
    View* GetPanelView(Panel panel, Document& document);
    View* HidePanel(Panel panel);
    void PlacePanel(Panel panel, ChildFrame& frame) const;

    SettingsStore& settings_;
    CVrnTKApp& app_;
    FrameHooks hooks_;
    DialogModel typeBar_;
    MenuBar menus_;
    bool hasFamilyBox_ = false;
    bool destroyPending_ = false;
    int storedFamilyPosition_ = 0;
    std::string statusText_;
    bool statusBarVisible_ = true;
    bool closed_ = false;
    ChildFrameList frames_;
    std::array<PanelSlot, kPanelCount> panels_;
    DocTemplate* gpsDataTemplate_ = nullptr;
    DocTemplate* diagnosticTemplate_ = nullptr;
    std::function<void(Document&)> activateStatusWindow_;
    std::function<int(ChildFrame&)> menuOf_;
};

}  // namespace vadoreru
