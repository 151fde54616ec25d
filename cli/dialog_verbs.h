#pragma once

#include <iosfwd>
#include <string_view>

#include "cli/dialog_request.h"
#include "cli/link_options.h"
#include "platform/core/event_loop.h"
#include "platform/core/serial_port.h"
#include "platform/headless/scripted_user.h"

namespace vadoreru {

class CVrnRecBaseView;

// `dialog --list` without a receiver: each receiver dialog's menu command, readable name and
// menu text (a table, or a JSON array with --json).
int ListDialogs(bool json, std::ostream& out);

// `dialog --list` with a receiver: identifies it (as `identify` does, through its second status
// pass) and says of each command whether the receiver enables it.
int ListDialogsOnReceiver(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                          std::ostream& out, std::ostream& err);

// `dialog COMMAND`: identifies the receiver, refuses a command it does not enable (1), opens the
// dialog in a receiver view and plays the request in it with user, then prints the outcome.
// Exit status: 0 the dialog ended with OK, 1 with Cancel, 2 no receiver, 3 link lost, 64 a
// change that does not fit the dialog, 70 a step or question the request does not answer. The
// loop's driver decides what time is; a virtual-time driver should hand its modals to user too.
int RunReceiverDialog(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                      const DialogRequest& request, ScriptedUser& user, std::ostream& out,
                      std::ostream& err);

// `dialog COMMAND --record FILE.mac`: runs the dialog in recording mode for the family of
// options.family (Vorrin for "auto", or the file's own), and appends the recorded groups to the
// macro file, which is made when missing. Nothing is written unless the dialog ends with OK.
int RecordDialog(EventLoop& loop, const LinkOptions& options, const DialogRequest& request,
                 ScriptedUser& user, std::ostream& out, std::ostream& err);

// `mode vbs|vrc|rtcm|raw|prom|hp|off`: identifies the receiver, refuses a mode it does not
// enable (1), sends the mode group and prints the mode the receiver reports afterwards.
int SetReceiverModeVerb(EventLoop& loop, SerialPort& port, const LinkOptions& options,
                        std::string_view mode, std::ostream& out, std::ostream& err);

// The menu path of a command as the receiver (or macro) menu shows it, without mnemonic marks:
// "Operation > Mode > VBS"; empty when no menu has it.
std::string MenuPathOf(int command);

}  // namespace vadoreru
