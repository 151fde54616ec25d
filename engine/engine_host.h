#pragma once

#include <string>
#include <string_view>

#include "engine/status_parser.h"

namespace vadoreru {

// What the command engine needs from the receiver view and the main frame above it. The engine
// never shows anything itself: the Request… calls ask the host to post something that is shown
// at the top level, and must return without opening a modal. (The questions it puts to the user
// go through EngineQuestions.)
class EngineHost {
  public:
    virtual ~EngineHost() = default;

    // The main frame's status bar.
    virtual void SetStatusText(std::string_view text) { (void)text; }
    // The family chosen in the "Receiver Type" box; 0 for "Automatic".
    virtual int ChosenFamily() const { return 0; }
    // The family last identified on this port (kept in the settings), which "Automatic" probes
    // first when nothing else is known; 0 for none.
    virtual int LastIdentifiedFamily() const { return 0; }
    // Identification found no receiver: the status view shows its no-receiver layout.
    virtual void OnNoReceiver() {}
    // Identification found a receiver of this family: menus and panels follow it.
    virtual void OnReceiverIdentified(int family) { (void)family; }
    // The identity was forgotten: every part of the status display is refreshed.
    virtual void RefreshStatusDisplay() {}

    // The port could not be opened again: string 98, then the port dialog.
    virtual void RequestPortFailure() {}
    // The link that was there has gone (the cable was pulled, the adapter removed): the port is
    // closed or dead and nothing more is sent until a port is configured again.
    virtual void OnLinkLost() {}
    // The port is closed when the view is first shown: the port dialog (command 1579).
    virtual void RequestPortConfiguration() {}
    // A command for the main window (Download New Software, Exit).
    virtual void PostMainCommand(int commandId) { (void)commandId; }
    // A status parser has read a group: refresh the display, hide panels, hand on GPS data and
    // debug lines, change the menu (the poll phase and the next pass are the engine's).
    virtual void OnStatusOutcome(const StatusOutcome& outcome) { (void)outcome; }
    // A program-mode group (tag 7) has completed: the view closes the document.
    virtual void OnProgramModeDone() {}
    // The receiver refused the maintenance access code: what needs maintenance mode (the model
    // and options of older firmware) stays unread. Told once per identified receiver.
    virtual void OnAccessCodeRefused() {}
};

}  // namespace vadoreru
