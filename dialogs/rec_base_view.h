#pragma once

#include <cstdint>
#include <string_view>

#include "commands/vrn_cmd.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/event_loop.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class CommandEngine;
class CVrnReceiver;
class MaintAccessCode;
class ReceiverLink;
class SettingsStore;

// What the receiver view and the macro view share as the owners of the configuration dialogs.
// A dialog posts its groups to the view's window (message 1346) and gets them back (1347); the
// receiver view executes them, the macro view records them. Both front ends' receiver views (the
// desktop's status window, the command-line tool's) and the macro views derive from this.
class CVrnRecBaseView {
  public:
    virtual ~CVrnRecBaseView() = default;

    virtual EventLoop& ViewLoop() const = 0;
    // The window the dialogs post their groups to.
    virtual WindowId ViewWindow() const = 0;
    // The receiver document; nullptr for a macro view.
    virtual CVrnRecDoc* GetRecDoc() = 0;
    // A macro view records the groups of its dialogs instead of sending them: its dialogs read
    // nothing, start from their defaults and carry "=0" where an access code goes.
    virtual bool IsMacroView() const { return false; }
    // The family a macro view records for.
    virtual int MacroFamily() const { return family::kVorrin; }

    // A receiver view's engine, link and access codes; nullptr in a macro view.
    virtual CommandEngine* GetEngine() { return nullptr; }
    virtual ReceiverLink* GetLink() { return nullptr; }
    virtual MaintAccessCode* GetAccessCodes() { return nullptr; }
    // Where the PC keeps its own port settings ("CmdPort"); nullptr where nothing is kept (a
    // macro view, a command-line session given its port on the command line).
    virtual SettingsStore* GetSettingsStore() { return nullptr; }
    // Whether the user wants to be asked before the command and auxiliary ports swap roles.
    virtual bool ConfirmPortSwap() const { return true; }
    // Whether the user wants to be asked before a software download and a software switch.
    virtual bool ConfirmSoftwareDownload() const { return true; }
    virtual bool ConfirmSoftwareSwitch() const { return true; }
    // Lets the user set the PC's own port again (after the receiver's ports swapped roles).
    virtual void ConfigurePcPort() {}

    // The connected receiver's maintenance access code (the default one when nothing names it).
    std::int32_t AccessCode();
    // The connected family (0 in a macro view).
    int FamilyCode();

    // Text comparisons like strcmp: the firmware version up to its first blank, the second-family
    // software version, and the build tag (after the first "(" up to the first "b" or ")").
    int CompareFirmwareVersion(std::string_view text);
    int CompareSoftwareVersion(std::string_view text);
    int CompareBuildTag(std::string_view text);

    // Posts the mode group (tag 5): "DM" for a Vorrin, "$PSLIS,LBR,FMT," without the "=" for a
    // Zemba; the engine sends only the command of the connected family.
    void SetReceiverMode(std::string_view modeText);

    // Runs the dialog modally with the status polling paused (a monitor dialog gets the ticks
    // instead); returns its result.
    int RunDialog(CVrnReceiver& dialog);
    bool DialogOpen() const { return dialogOpen_; }
    void SetDialogOpen(bool open);

    // Puts the menu resource's popups on the main window's menu bar (2 no document, 3 macro, 4
    // Vorrin, 5 Ostrel, 8 and 9 Zemba); nothing when it is there already or there is no menu bar.
    virtual void InstallMenu(int menuId) { (void)menuId; }

    // After a dialog changed the receiver's configuration: the next poll reads from this phase.
    void SetPollPhase(int phase);
    // After the receiver was tuned elsewhere: its identity and static status are read again from
    // the next poll, so the status window shows the new channel.
    void ReadIdentityAgain() { SetPollPhase(0); }

  private:
    bool dialogOpen_ = false;
};

}  // namespace vadoreru
