#pragma once

// Numbers of the dialog, form view and dialog bar templates.

namespace vadoreru::dlg {

// Form views and bars.
inline constexpr int kMacroForm = 3;           // the macro window's form
inline constexpr int kReceiverStatusForm = 4;  // the receiver status window's form
inline constexpr int kReceiverTypeBar = 512;   // the main window's "Receiver Type" bar

// Configuration dialogs: settings read when they open and written on OK.
inline constexpr int kMinimumMaskAngle = 136;
inline constexpr int kAutoscan = 154;
inline constexpr int kAuxiliaryOutput = 167;
inline constexpr int kDataOutput = 156;
inline constexpr int kDisplayPositionFormat = 185;
inline constexpr int kExternalRtcmMode = 132;
inline constexpr int kExternalRtcmTimeout = 186;
inline constexpr int kReacquisitionDelay = 135;
inline constexpr int kRtcmTermination = 134;
inline constexpr int kFixRate = 174;
inline constexpr int kFanControl = 160;
inline constexpr int kFanSetPoints = 161;
inline constexpr int kHeightDisplay = 125;
inline constexpr int kGpsType = 173;
inline constexpr int kGpsInterfaceLines = 124;
inline constexpr int kCanbusMode = 157;
inline constexpr int kRtcmType3 = 113;
// Monitors, reports and actions.
inline constexpr int kAntennaTrackingVoltage = 139;
inline constexpr int kTemperature = 140;
inline constexpr int kConfigurationReport = 171;
inline constexpr int kSelfTestResults = 129;
inline constexpr int kFactoryDefaults = 127;
inline constexpr int kResetReceiver = 126;
inline constexpr int kClearVbsTables = 128;
inline constexpr int kProgramMode = 181;
// Channel selection.
inline constexpr int kServiceSelection = 130;
inline constexpr int kFrequencyAndSymbolRate = 166;
inline constexpr int kServiceIdTable = 121;
inline constexpr int kServicesTable = 122;
// The receiver's own ports.
inline constexpr int kPortConfiguration = 142;
inline constexpr int kPortSwap = 144;
// Value-added services.
inline constexpr int kVasBuffering = 143;
inline constexpr int kVasDataRate = 175;
inline constexpr int kVasTimeout = 177;
inline constexpr int kVasClear = 178;
inline constexpr int kVasStatus = 176;
inline constexpr int kVasDataTypeNames = 179;
inline constexpr int kVasDataMask = 148;

// ---- Macros: the command dialog of the macro window, choosing and playing a macro ----
inline constexpr int kMacroCommand = 163;
inline constexpr int kSelectMacroFile = 164;
inline constexpr int kPlayMacro = 165;
// VBS/VRC settings, monitor and site tables.
inline constexpr int kVbsParameters = 182;
inline constexpr int kManualVbsPosition = 133;
inline constexpr int kVrcCellSelection = 138;
inline constexpr int kVbsStatus = 141;
inline constexpr int kRemoteSitesOutput = 137;
inline constexpr int kGlonassSites = 180;
inline constexpr int kVrcCellTable = 116;

// The application's own dialogs.
inline constexpr int kAbout = 100;
inline constexpr int kCommConfig = 105;
inline constexpr int kUpdateRate = 120;
inline constexpr int kPreferences = 149;

// Our own dialogs, numbered in the block of our own texts: the question for a receiver's
// maintenance access code, and the Options dialog that keeps the codes.
inline constexpr int kAccessCodeQuestion = 61760;
inline constexpr int kAccessCodeOptions = 61761;

// VBS table transfer: choosing the file, direction and tables; the transfer with its progress.
inline constexpr int kSendReceiveVbsTables = 169;
inline constexpr int kVbsTablesTransfer = 170;
// Firmware: the download's settings and progress, and the software version switch.
inline constexpr int kSoftwareDownload = 151;
inline constexpr int kDownloadingSoftware = 152;
inline constexpr int kSoftwareVersionSwitch = 146;
// HP GPS controls and the Zemba output configuration.
inline constexpr int kHpReceiver = 187;
inline constexpr int kHpBitRate = 188;
inline constexpr int kHpFixRate = 189;
inline constexpr int kHpOutputFormats = 190;
inline constexpr int kHpVersion = 191;
inline constexpr int kZembaOutputConfiguration = 508;
// The panels' forms: "GPS Data" and "Debug Messages" share the first.
inline constexpr int kGpsDataForm = 6;
inline constexpr int kDiagnosticForm = 7;
// The technician's tools: the command terminal, the internal log, attribute logging.
inline constexpr int kCommandTerminal = 153;
inline constexpr int kInternalLog = 145;
inline constexpr int kAttributeLogging = 147;
inline constexpr int kLoggingRun = 150;
// The traffic console window's form (our own).
inline constexpr int kTrafficConsoleForm = 62110;

}  // namespace vadoreru::dlg
