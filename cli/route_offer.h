#pragma once

#include <string>

#include "dialogs/dialog_routes.h"
#include "link/vrn_rec_doc.h"

namespace vadoreru {

class CVrnRecBaseView;

// Whether the receiver's window offers the command now: it is on the menu of the receiver's
// family (another family's command would send nothing the receiver understands) and its gate
// enables it.
bool ReceiverOffers(CVrnRecBaseView& view, const DialogRoute& route);

// What decides that, for the refusal: "Vorrin firmware 02.05.03, options VBS, mode VBS".
std::string ReceiverFeatures(const CVrnRecDoc& doc);

}  // namespace vadoreru
