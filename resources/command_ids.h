#pragma once

// Numbers of the menu commands and of the menu and accelerator resources. A command's number is
// also the number of its status-bar prompt in the string table.

namespace vadoreru::cmd {

// Toolkit commands: documents, printing, clipboard, panes, windows, status bar, help, exit.
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57609;
// First entry of the recent-file list; the list keeps four entries, numbered on from here.
inline constexpr int kRecentFile1 = 57616;
inline constexpr int kRecentFileCount = 4;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditPaste = 57637;
inline constexpr int kEditUndo = 57643;
inline constexpr int kWindowArrangeIcons = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;
inline constexpr int kViewStatusBar = 59393;

// Receiver window and application options.
inline constexpr int kConfigurePcPort = 1579;
inline constexpr int kRefresh = 1580;
inline constexpr int kChangeUpdateRate = 1581;
inline constexpr int kEditPreferences = 32833;
// Our own: the maintenance access codes kept in the settings (prompt string 61745).
inline constexpr int kMaintenanceAccessCode = 61745;

// Macro editor (the same numbers as the editor's buttons).
inline constexpr int kMacroAdd = 1541;
inline constexpr int kMacroDelete = 1542;
inline constexpr int kMacroMoveFirst = 1544;
inline constexpr int kMacroMoveLast = 1545;
inline constexpr int kMacroMoveUp = 1546;
inline constexpr int kMacroMoveDown = 1547;
inline constexpr int kMacroEdit = 1552;

// Receiver modes. On the Zemba menu for software below 1.20.04 the same three numbers are
// "RAW - Data Port Only" (kModeRaw), "RTCM - Data Port Only" (kModeVbs) and
// "RTCM - Data Port, RAW Cmd Port" (kModeOff); the handlers tell them apart by the family.
inline constexpr int kModeVbs = 32800;
inline constexpr int kModeVrc = 32801;
inline constexpr int kModeRtcm = 32802;
inline constexpr int kModeRaw = 32803;
inline constexpr int kModeProm = 32804;
inline constexpr int kModeOff = 32840;
inline constexpr int kModeHp = 32873;
// The Zemba output configuration ("Mode" on the Zemba menu for software 1.20.04 and later).
inline constexpr int kZembaOutputConfiguration = 32889;

// Receiver ports. kCommandPort and kDataPort are "Command" and "Data" on the Zemba menus; the
// Ostrel family names its three ports separately.
inline constexpr int kCommandPort = 32822;
inline constexpr int kDataPort = 32823;
inline constexpr int kAuxiliaryPort = 32824;
inline constexpr int kInternalGpsPort = 32847;
inline constexpr int kRtcmOutputPort = 32879;
inline constexpr int kNmeaInputPort = 32880;
inline constexpr int kDiagnosticOutputPort = 32881;
inline constexpr int kPortSwap = 32826;

// Channel selection and service tables.
inline constexpr int kChannelByServiceName = 32805;
inline constexpr int kChannelByFrequency = 32846;
inline constexpr int kAutomaticChannelSelection = 32882;
inline constexpr int kEditInmarsatServiceTable = 32791;
inline constexpr int kEditServicesTable = 32792;

// Settings of the "Operation" menus.
inline constexpr int kExternalRtcmSourceMode = 32811;
inline constexpr int kExternalRtcmSourceTimeout = 32872;
// "Manual VBS/VRC Position" on the Vorrin and macro menus, "Manual VBS Position" on the Zemba menu.
inline constexpr int kManualVbsPosition = 32813;
inline constexpr int kRtcmTermination = 32814;
inline constexpr int kReacquisitionDelay = 32815;
inline constexpr int kMaskAngle = 32816;
// The remote-site output table: "Remote Sites Output Table" (Vorrin, macro), "Manual" under
// "Remote Sites Output" (Ostrel), "Remote Sites Output" (Zemba).
inline constexpr int kRemoteSitesOutput = 32817;
inline constexpr int kRemoteSitesAuto = 32883;
inline constexpr int kVrcCellSelection = 32818;
inline constexpr int kAutoscanControls = 32836;
inline constexpr int kDataPortOutput = 32841;
inline constexpr int kAuxiliaryPortOutput = 32849;
inline constexpr int kGpsFixRate = 32854;
inline constexpr int kGlonassSitesOutputTable = 32863;
inline constexpr int kGlonassSitesAuto = 32887;
inline constexpr int kGlonassSitesManual = 32888;
inline constexpr int kDisplayPositionFormat = 32871;
inline constexpr int kPlayMacro = 32845;
inline constexpr int kToolkitLogging = 32831;

// HP GPS controls.
inline constexpr int kHpGpsReceiver = 32874;
inline constexpr int kHpGpsDataRate = 32875;
inline constexpr int kHpFixRate = 32876;
inline constexpr int kHpOutputMessages = 32877;
inline constexpr int kHpVersion = 32878;

// Value-added services.
inline constexpr int kVasBuffering = 32855;
inline constexpr int kVasDataRate = 32856;
inline constexpr int kVasStatus = 32857;
inline constexpr int kVasTimeout = 32858;
inline constexpr int kVasClearBuffer = 32859;
inline constexpr int kEditVasDataTypes = 32860;
inline constexpr int kVasDataMask = 32861;

// Maintenance.
inline constexpr int kAntennaTrackingVoltage = 32819;
inline constexpr int kTemperature = 32820;
inline constexpr int kVbsStatusFlags = 32821;
inline constexpr int kReceiverConfiguration = 32851;
inline constexpr int kInternalLogView = 32827;
inline constexpr int kInternalLogClear = 32828;
inline constexpr int kInternalLogInitialise = 32829;
inline constexpr int kFanControl = 32865;
inline constexpr int kFanSetpoints = 32866;
inline constexpr int kHeightDisplay = 32795;
inline constexpr int kSendReceiveVbsTables = 32850;
inline constexpr int kClearVbsTables = 32798;
inline constexpr int kSelfTest = 32799;
inline constexpr int kFactoryDefaults = 32797;
inline constexpr int kResetReceiver = 32796;
inline constexpr int kSwitchSoftwareVersion = 32830;
inline constexpr int kDownloadNewSoftware = 32834;
inline constexpr int kRunTerminal = 32838;
inline constexpr int kZembaSoftwareDownload = 32885;
inline constexpr int kOstrelSoftwareDownload = 32886;

// Setup.
inline constexpr int kGpsType = 32853;
inline constexpr int kGpsInterfaceLines = 32794;
inline constexpr int kCanbusMode = 32842;
inline constexpr int kRtcmType3Output = 32784;
inline constexpr int kVbsParameters = 32864;
inline constexpr int kProgramMode = 32837;
inline constexpr int kEditVrcTable = 32787;
// The traffic console window (our own; prompt string 61856).
inline constexpr int kTrafficConsole = 61856;

}  // namespace vadoreru::cmd

namespace vadoreru::menu {

// Menu resources: the main window's own menu (no receiver identified), the macro window's, and
// the receiver window's menu for each family.
inline constexpr int kNoReceiver = 2;
inline constexpr int kMacro = 3;
inline constexpr int kVorrin = 4;
inline constexpr int kOstrel = 5;
inline constexpr int kZembaBefore12004 = 8;
inline constexpr int kZemba = 9;

// The one accelerator table, used by every window.
inline constexpr int kMainAccelerators = 2;

}  // namespace vadoreru::menu
