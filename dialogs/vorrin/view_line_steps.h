#pragma once

#include "dialogs/rec_base_view.h"
#include "link/port_settings.h"

namespace vadoreru {

// The receiver view's steps after dialogs that leave the receiver at another line setting (the
// self-test, factory defaults): the document gets the line settings and the port is opened again
// with them, its input purged. False when there is no receiver engine any more, or the port would
// not open (the engine then tells the user and offers the port dialog).
bool ReopenWithLineSettings(CVrnRecBaseView& view, const LineSettings& line);

// The same with the factory line setting (9600 baud, 8 data bits, no parity, one stop bit) on the
// document's own port.
bool ReopenAtFactoryLine(CVrnRecBaseView& view);

}  // namespace vadoreru
