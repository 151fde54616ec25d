#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/dialog_controls.h"
#include "cli/dialog_user.h"
#include "dialogs/dialog_routes.h"

namespace vadoreru {

// How one dialog run ended, as the dialog verbs print it.
struct DialogOutcome {
    int command = 0;
    std::string name;     // the command's readable name
    std::string caption;  // empty when no dialog opened
    bool ok = false;      // ended with OK
    std::vector<ControlView> controls;
    std::vector<std::string> messages;
    std::optional<std::vector<std::string>> recorded;  // the commands appended to a macro
};

DialogOutcome OutcomeOf(const DialogRoute& route, const DialogUser& user, int result);

// --json: one object; otherwise the controls (with --show) and a result line.
void PrintDialogOutcome(const DialogOutcome& outcome, bool json, bool show, std::ostream& out);

// The status of a run the user could not play to its end, its reason on stderr: 64 for a change
// that does not fit the dialog, 70 for a step or question the request does not answer; nullopt
// when the dialog ran its course.
std::optional<int> UserStatus(const DialogUser& user, std::ostream& err);

// The status of a dialog that ran its course: 0 for OK; 1 for Cancel, said on stderr.
int ResultStatus(const DialogRoute& route, const DialogOutcome& outcome, std::ostream& err);

}  // namespace vadoreru
