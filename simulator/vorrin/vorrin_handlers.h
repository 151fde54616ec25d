#pragma once

#include "simulator/vorrin/vorrin_call.h"

namespace vadoreru::sim::vorrin {

// Settings kept by mnemonic (vorrin_setting_handler.cpp).
void Setting(Context& c);

// Identity and status reports (vorrin_reports.cpp).
void ActualFrequency(Context& c);
void SignalPower(Context& c);
void ServiceIdentifier(Context& c);
void SignalQuality(Context& c);
void SerialNumber(Context& c);
void Time(Context& c);
void Version(Context& c);
void Services(Context& c);
void VbsStatus(Context& c);
void AntennaVoltage(Context& c);
void TestFrequencyError(Context& c);
void ChannelFrequencyError(Context& c);
void Model(Context& c);
void Options(Context& c);
void Configuration(Context& c);
void Temperature(Context& c);
void VasStatus(Context& c);
void HpVersion(Context& c);

// Actions and modes (vorrin_actions.cpp).
void Echo(Context& c);
void Maintenance(Context& c);
void AccessCode(Context& c);
void FactoryDefaults(Context& c);
void Confirm(Context& c);
void Reset(Context& c);
void SelfTest(Context& c);
void ClearVbsTables(Context& c);
void ProgramMode(Context& c);
void PassThrough(Context& c);
void HpReset(Context& c);
void VasClear(Context& c);
void MemoryWrite(Context& c);

// Tables (vorrin_tables.cpp).
void Almanac(Context& c);
void Sites(Context& c);
void InternalLog(Context& c);
void ServiceTable(Context& c);
void ServiceIdTable(Context& c);
void CellTable(Context& c);
void GlonassSites(Context& c);
// Whether a line sent during a table load is one the table ("ALMANAC" or "SITES") can hold.
bool TableLineWellFormed(std::string_view table, std::string_view line);

// Firmware areas, download and switch (vorrin_firmware.cpp).
void AreaTable(Context& c);
void SoftwareSwitch(Context& c);

}  // namespace vadoreru::sim::vorrin
