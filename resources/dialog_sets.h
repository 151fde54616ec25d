#pragma once

#include <vector>

#include "platform/core/dialog_template.h"

// The template files of the dialog catalogue, one per group of dialogs; dialogs.cpp gathers them.
namespace vadoreru {

// The Vorrin's setting dialogs: one value or a few, read when they open and written on OK.
std::vector<DialogTemplate> VorrinSettingTemplates();
// The Vorrin's monitors, reports and actions.
std::vector<DialogTemplate> VorrinActionTemplates();
// Channel selection (every family) and the Vorrin's service tables.
std::vector<DialogTemplate> ChannelTemplates();
// The receiver's own serial ports: their line settings, and the Vorrin's port swap.
std::vector<DialogTemplate> PortTemplates();
// The value-added services of the Vorrin's VAS models.
std::vector<DialogTemplate> VasTemplates();
// The VBS/VRC settings, their monitor and the site output tables.
std::vector<DialogTemplate> VbsTemplates();
// The VBS table transfer: the file and tables chosen, then the transfer's progress.
std::vector<DialogTemplate> TableTemplates();
// Firmware: the download's settings and progress, and the software version switch.
std::vector<DialogTemplate> FirmwareTemplates();
// The HP GPS controls and the Zemba output configuration.
std::vector<DialogTemplate> HpAndOutputTemplates();
// The forms of the GPS data, debug message and diagnostic panels.
std::vector<DialogTemplate> PanelTemplates();
// The technician's tools: the command terminal, the internal log, attribute logging.
std::vector<DialogTemplate> ToolTemplates();
// The macro command dialog, choosing a macro file and playing it.
std::vector<DialogTemplate> MacroTemplates();

}  // namespace vadoreru
