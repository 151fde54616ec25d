/*
 * Copies link traffic to a file: the tapped link feeds the console, whose line callback formats
 * each line and writes it out.
 */
#include "cli/tools_trace.h"

#include <ostream>

#include "cli/macro_verbs.h"
#include "link/receiver_link.h"

namespace vadoreru {

TrafficTrace::~TrafficTrace() {
    // Untap first, then flush, and close last, because lines the flush hands out go to the file.
    Detach();
    console_.FlushReceived();
    file_.Close();
}

void TrafficTrace::Detach() {
    // A tap someone else has set since is left in place.
    if (link_ != nullptr && link_->Tap() == &console_) link_->SetTap(nullptr);
    link_ = nullptr;
}

bool TrafficTrace::Open(const std::string& path, std::ostream& err) {
    if (!file_.Open(path, false)) {
        err << "vadoreru-cli: --trace: cannot write " << EscapeForTerminal(path) << "\n";
        return false;
    }
    console_.SetOnLine(
        [this](const TrafficLine& line) { file_.WriteLine(FormatTrafficLine(line, true) + "\n"); });
    return true;
}

void TrafficTrace::Attach(ReceiverLink& link) {
    link_ = &link;
    link.SetTap(&console_);
}

}  // namespace vadoreru
