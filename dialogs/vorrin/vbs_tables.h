#pragma once

#include <string>

namespace vadoreru {

class CVrnRecBaseView;

// Send/Receive VBS Tables (menu command 32850, receiver and macro views): the technician picks
// the table file, the direction and the tables, then the transfer runs with its progress. In a
// macro view the send is recorded as one "VBS Tables Download" command (code 1000) whose payload
// is the file name. Returns the transfer's result (OK when it completed).
int RunVbsTables(CVrnRecBaseView& view, int command);

// What one transfer moves.
struct VbsTableTransfer {
    std::string fileName;
    bool receiving = false;  // receiver → file ("=DUMP"); otherwise file → receiver ("=LOAD")
    bool almanac = true;
    bool siteRef = true;
};

// Runs the transfer dialog alone in the view, with no selection dialog first, and returns its
// modal result:
// - OK: every table went through (a send: every line was accepted and the receiver answered the
//   last table's empty line; a receive: the dump was written to the file in one piece);
// - Cancel: nothing was sent to the receiver (the file could not be opened, is no regular file,
//   or lacks the empty line(s) the chosen tables need: messages 112 and 113), or the file chosen
//   for a receive could not be created;
// - Abort (3): the transfer failed or was aborted after it began (the receiver refused or did not
//   answer, the link was lost, the dump could not be written, or the user confirmed an abort);
//   the receiver may be in the middle of a table load and must be power-cycled, which the dialog
//   has said. A receive never leaves a partly written file: the old file is untouched.
// With autoClose the dialog ends by itself once the transfer has completed (the macro player
// sends a recorded code-1000 command this way: RunVbsTableSend); otherwise the user presses Done.
// Every message box the transfer shows is owned by the dialog.
int RunVbsTableTransfer(CVrnRecBaseView& view, const VbsTableTransfer& transfer, bool autoClose);

// The macro player's step for a recorded "VBS Tables Download": sends both tables (or the ones
// named) from the file, closing by itself when done. See RunVbsTableTransfer for the results.
int RunVbsTableSend(CVrnRecBaseView& view, const std::string& file, bool almanac = true,
                    bool sites = true);

}  // namespace vadoreru
