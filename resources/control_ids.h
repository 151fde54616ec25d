#pragma once

#include "resources/command_ids.h"

// Numbers of the controls in the dialog and form templates, grouped by the template that holds
// them. A number is unique within its template only; the same number may name different controls
// in different templates.

namespace vadoreru::ctl {

// ---- Receiver status form ----
// Each line is a label and the value beside it. Labels with a number change their text with the
// receiver family; the others keep theirs.
inline constexpr int kSerialNumberText = 1033;
inline constexpr int kGpsTypeLabel = 1808;  // "Channel:" for Ostrel and Zemba receivers
inline constexpr int kGpsTypeText = 1606;
inline constexpr int kModelLabel = 1807;
inline constexpr int kModelText = 1336;
inline constexpr int kModelOptionsLabel = 1806;
inline constexpr int kModelOptionsText = 1607;
inline constexpr int kDataMemoryLabel = 1805;  // "Stations:" for Ostrel and Zemba receivers
inline constexpr int kDataMemoryText = 1613;
// The second-family software version, shown for Zemba receivers only.
inline constexpr int kSoftwareVersionLabel = 1804;
inline constexpr int kSoftwareVersionText = 1044;
inline constexpr int kFirmwareVersionLabel = 1866;
inline constexpr int kFirmwareVersionText = 1036;
inline constexpr int kSecondVersionLabel = 1830;  // the version report's second line
inline constexpr int kSecondVersionText = 1037;
inline constexpr int kDetectorModeLabel = 1803;
inline constexpr int kDetectorModeText = 1038;
inline constexpr int kReceiverClockText = 1039;
inline constexpr int kDataStatusLabel = 1802;
inline constexpr int kDataStatusText = 1045;
inline constexpr int kActualFrequencyText = 1040;
inline constexpr int kSignalPowerLabel = 1832;
inline constexpr int kSignalPowerText = 1041;
inline constexpr int kServiceIdText = 1043;
// Signal quality q fills the first q of these boxes, numbered on from the first.
inline constexpr int kFirstSignalQualityBox = 1050;
inline constexpr int kSignalQualityBoxCount = 8;
inline constexpr int kReceiverConfigurationGroup = 1800;  // its title names the family
// The buttons run the menu commands of the same numbers.
inline constexpr int kRefreshButton = cmd::kRefresh;
inline constexpr int kSetPortButton = cmd::kConfigurePcPort;

// ---- Receiver type bar ----
inline constexpr int kFamilyBox = 1873;  // the family identification looks for

// ---- Receiver setting dialogs ----
inline constexpr int kMaskAngleEdit = 1369;
inline constexpr int kAutoscanEnabled = 1507;
inline constexpr int kAutoscanWaitLock = 1508;
inline constexpr int kAutoscanWaitScan = 1509;
inline constexpr int kAuxOutputNone = 1570;   // then ERTCM, SCF, Ext-GPS up to 1573
inline constexpr int kDataOutputNmea = 1526;  // then ERTCM, SCF up to 1528
inline constexpr int kPositionFormatDms = 1709;
inline constexpr int kPositionFormatDm = 1710;
inline constexpr int kExternalModeOff = 1348;  // then Primary, Secondary, Only up to 1351
inline constexpr int kExternalTimeoutEdit = 1711;
inline constexpr int kReacquisitionNone = 1365;  // then Short, Medium, Long up to 1368
inline constexpr int kTerminatorCr = 1363;
inline constexpr int kTerminatorLf = 1364;
inline constexpr int kFixRate1Hz = 1602;
inline constexpr int kFixRate2Hz = 1603;
inline constexpr int kFixRate5Hz = 1605;
inline constexpr int kFixRate10Hz = 1673;
inline constexpr int kFixRate20Hz = 1674;
inline constexpr int kFanEnabled = 1675;
inline constexpr int kFanStartEdit = 1676;
inline constexpr int kFanStopEdit = 1677;
inline constexpr int kHeightDisplayEnabled = 1335;
inline constexpr int kGpsTypeEdit = 1601;
inline constexpr int kGpsDeviceFirst = 1326;  // five device-type radios, 1326 … 1330
inline constexpr int kGpsLine1 = 1331;        // the four line boxes, 1331 … 1334
inline constexpr int kGpsLine2 = 1332;
inline constexpr int kGpsLine3 = 1333;
inline constexpr int kGpsLine4 = 1334;
inline constexpr int kCanbusOff = 1587;  // then Deere, Claas up to 1589
inline constexpr int kRtcm3Enabled = 1140;
inline constexpr int kRtcm3IntervalEdit = 1141;

// ---- Monitors, reports and actions ----
inline constexpr int kAntennaVoltageText = 1435;
inline constexpr int kTemperatureMinimum = 1436;
inline constexpr int kTemperatureMaximum = 1437;
inline constexpr int kTemperatureCurrent = 1438;
inline constexpr int kConfigurationEdit = 1600;
inline constexpr int kSelfTestList = 1337;
inline constexpr int kProgramModeGps = 1666;
inline constexpr int kProgramModeFm = 1667;
inline constexpr int kProgramModeIgnoreBreak = 1668;

// ---- About ----
inline constexpr int kAboutProductVersion = 1001;
inline constexpr int kAboutLegalNotice = 1002;
inline constexpr int kAboutName = 1003;
inline constexpr int kAboutAuthor = 1516;

// ---- Change Update Rate ----
inline constexpr int kUpdateRateEdit = 1236;

// ---- Preferences ----
inline constexpr int kConfirmSoftwareSwitch = 1100;
inline constexpr int kConfirmSoftwareDownload = 1101;
inline constexpr int kConfirmPortSwap = 1102;

// ---- Communications Port Configuration ----
inline constexpr int kPortNameBox = 1012;
inline constexpr int kBaudBox = 1015;
inline constexpr int kParityBox = 1031;
inline constexpr int kFlowNone = 1027;  // the flow radios run 1027 … 1030
inline constexpr int kFlowSoftware = 1028;
inline constexpr int kFlowHardware = 1029;
inline constexpr int kFlowBoth = 1030;
inline constexpr int kStopBitsOne = 1025;  // then 1026 for two
inline constexpr int kStopBitsTwo = 1026;
inline constexpr int kDataBitsSeven = 1023;  // then 1024 for eight
inline constexpr int kDataBitsEight = 1024;

// ---- Maintenance access code: the question and the Options dialog (our own numbers) ----
inline constexpr int kAccessCodeEdit = 61762;  // masked; in both dialogs
// The question.
inline constexpr int kAccessCodeQuestionText = 61763;
inline constexpr int kRememberAccessCode = 61764;
// The Options dialog: which code to set (a radio group), what is stored, and forgetting.
inline constexpr int kAccessCodeForReceiver = 61765;
inline constexpr int kAccessCodeForDefault = 61766;
inline constexpr int kAccessCodeReceiverState = 61767;
inline constexpr int kAccessCodeDefaultState = 61768;
inline constexpr int kForgetReceiverAccessCode = 61769;

// ---- Channel selection ----
inline constexpr int kServiceList = 1338;
inline constexpr int kFrequencyEdit = 1582;
inline constexpr int kSymbolRate609 = 1583;  // then 1219, 2438, 4876 up to 1586
inline constexpr int kSymbolRate1219 = 1584;
inline constexpr int kSymbolRate2438 = 1585;
inline constexpr int kSymbolRate4876 = 1586;
// The Vorrin's services table.
inline constexpr int kServicesList = 1247;
inline constexpr int kServiceNumberEdit = 1248;
inline constexpr int kServiceFrequencyEdit = 1249;
inline constexpr int kServiceRate609 = 1250;  // then 1219, 2438, 4876 up to 1253
inline constexpr int kServiceRate1219 = 1251;
inline constexpr int kServiceRate2438 = 1252;
inline constexpr int kServiceRate4876 = 1253;
inline constexpr int kServiceLatitudeEdit = 1254;
inline constexpr int kServiceLongitudeEdit = 1255;
inline constexpr int kServiceDescriptionEdit = 1256;
inline constexpr int kServiceDelete = 1257;
inline constexpr int kServiceUpdate = 1258;
inline constexpr int kServiceAddNew = 1260;
inline constexpr int kServiceSave = 1261;
// The Vorrin's service identifier table.
inline constexpr int kServiceIdList = 1237;
inline constexpr int kServiceIdEdit = 1238;
inline constexpr int kInitialVectorEdit = 1239;
inline constexpr int kFlushByteEdit = 1240;
inline constexpr int kServiceIdDelete = 1242;
inline constexpr int kServiceIdAdd = 1243;
inline constexpr int kServiceIdUpdate = 1244;
inline constexpr int kFlushByteUnknown = 1245;  // then 1246 "Fixed:"
inline constexpr int kFlushByteFixed = 1246;
// ---- The receiver's own ports: Port Configuration and Port Swap Function ----
inline constexpr int kPortBaudBox = 1446;
inline constexpr int kPortDataBitsSeven = 1447;  // then 1448 for eight
inline constexpr int kPortDataBitsEight = 1448;
inline constexpr int kPortParityBox = 1449;
inline constexpr int kPortStopBitsOne = 1450;  // then 1451 for two
inline constexpr int kPortStopBitsTwo = 1451;
inline constexpr int kPortNameGroup = 1452;
inline constexpr int kPortEnabled = 1809;
inline constexpr int kPortOutputGroup = 1810;
inline constexpr int kPortOutputBroadcast = 1811;  // then 1812 for diagnostic messages
inline constexpr int kPortOutputDiagnostic = 1812;
inline constexpr int kPortSwapOff = 1455;  // then 1456 for on
inline constexpr int kPortSwapOn = 1456;

// ---- Value-added services ----
inline constexpr int kVasBufferingOff = 1611;  // then 1612 for on
inline constexpr int kVasBufferingOn = 1612;
inline constexpr int kVasRate300 = 1614;  // the rates run 1614 … 1617
inline constexpr int kVasRate600 = 1615;
inline constexpr int kVasRate1200 = 1616;
inline constexpr int kVasRate2400 = 1617;
inline constexpr int kVasTimeoutEdit = 1619;
inline constexpr int kVasStatusText = 1618;
// The data types' names.
inline constexpr int kVasTypesAvailable = 1610;
inline constexpr int kVasTypesInUse = 1624;
inline constexpr int kVasAddTypes = 1625;
inline constexpr int kVasRemoveTypes = 1626;
inline constexpr int kVasTypeNameList = 1620;
inline constexpr int kVasTypeNumberEdit = 1621;
inline constexpr int kVasDescriptionEdit = 1622;
inline constexpr int kVasModifyTypeName = 1623;
inline constexpr int kVasAddTypeName = 1628;
inline constexpr int kVasDeleteTypeName = 1629;
inline constexpr int kVasSaveTypeNames = 1630;
// ---- VBS/VRC settings, monitor and site tables ----
// VBS parameters.
inline constexpr int kVbsExponentEdit = 1669;
inline constexpr int kVbsMinimumDistanceEdit = 1670;
inline constexpr int kVbsMaximumSitesEdit = 1671;
// Manual VBS/VRC position: degrees, minutes, seconds and hemisphere of each coordinate.
inline constexpr int kLatitudeDegreesEdit = 1356;
inline constexpr int kLatitudeMinutesEdit = 1358;
inline constexpr int kLatitudeSecondsEdit = 1360;
inline constexpr int kLatitudeNorth = 1352;  // then 1353 South
inline constexpr int kLatitudeSouth = 1353;
inline constexpr int kLongitudeDegreesEdit = 1357;
inline constexpr int kLongitudeMinutesEdit = 1359;
inline constexpr int kLongitudeSecondsEdit = 1361;
inline constexpr int kLongitudeEast = 1354;  // then 1355 West
inline constexpr int kLongitudeWest = 1355;
// VRC cell selection: radios 1403 … 1433 for cells 1 … 31.
inline constexpr int kFirstVrcCellRadio = 1403;
inline constexpr int kVrcCellRadioCount = 31;
// VBS/VRC status: one character each.
inline constexpr int kVbsStatusGga = 1439;
inline constexpr int kVbsStatusGll = 1440;
inline constexpr int kVbsStatusGsa = 1441;
inline constexpr int kVbsStatusVtg = 1442;
inline constexpr int kVbsStatusTime = 1443;
inline constexpr int kVbsStatusAlmanac = 1444;
inline constexpr int kVbsStatusSites = 1445;
// Remote-site (and Zemba Glonass-site) output table: boxes 1370 … 1400 for sites 1 … 31.
inline constexpr int kFirstSiteOutputBox = 1370;
inline constexpr int kSiteOutputBoxCount = 31;
inline constexpr int kSiteOutputAllOn = 1401;
inline constexpr int kSiteOutputAllOff = 1402;
inline constexpr int kSiteOutputGroup = 61780;  // its title names the table shown
// The Vorrin's Glonass sites: boxes 1631 … 1662 for table indices 0 … 31.
inline constexpr int kFirstGlonassSiteBox = 1631;
inline constexpr int kGlonassSiteBoxCount = 32;
inline constexpr int kGlonassSitesAllOn = 1663;
inline constexpr int kGlonassSitesAllOff = 1664;
inline constexpr int kGlonassSitesClosest = 1665;
// VRC cell table: the list (one row per cell), the edits of the selected row and its buttons.
inline constexpr int kVrcCellList = 1192;
inline constexpr int kVrcCellIdEdit = 1193;
inline constexpr int kVrcSiteIdEdit = 1194;
inline constexpr int kVrcLatitudeEdit = 1195;
inline constexpr int kVrcLongitudeEdit = 1196;
inline constexpr int kVrcDeleteCell = 1197;
inline constexpr int kVrcModifyCell = 1199;

// VBS table transfer.
inline constexpr int kVbsTablesSend = 1590;
inline constexpr int kVbsTablesReceive = 1591;
inline constexpr int kVbsTablesSiteRef = 1592;
inline constexpr int kVbsTablesAlmanac = 1593;
inline constexpr int kVbsTablesFileEdit = 1594;
inline constexpr int kVbsTablesSelectFile = 1595;
inline constexpr int kVbsTablesProgress = 1596;
// Firmware: the download's file, chooser button and switch box; its progress, rate and time
// left; the switch's active area and version and the list of areas to switch to.
inline constexpr int kDownloadFileEdit = 1496;
inline constexpr int kDownloadSelectFile = 1497;
inline constexpr int kDownloadAutoSwitch = 1511;
inline constexpr int kDownloadProgress = 1504;
inline constexpr int kDownloadDataRate = 1828;
inline constexpr int kDownloadTimeLeft = 1829;
inline constexpr int kSwitchActiveArea = 1489;
inline constexpr int kSwitchActiveVersion = 1490;
inline constexpr int kSwitchAreaList = 1472;
inline constexpr int kDownloadStepText = 62000;  // what the download is doing now
// ---- HP GPS controls and the Zemba output configuration ----
// HP receiver type: radios 1712 … 1717 for the table's rows (the last is "Other") and the other
// type's name.
inline constexpr int kHpReceiverT4k = 1712;
inline constexpr int kHpReceiverOther = 1717;
inline constexpr int kHpOtherNameEdit = 1718;
inline constexpr int kHpBitRateList = 1719;
inline constexpr int kHpFixRateList = 1720;
// HP outputs: NMEA boxes 1721 … 1728 in the output table's order, MONITOR, Q5, the two modes.
inline constexpr int kHpOutputGga = 1721;
inline constexpr int kHpOutputQuelmDp = 1728;
inline constexpr int kHpOutputMonitor = 1729;
inline constexpr int kHpForceQ5AsQ2 = 1730;
inline constexpr int kHpNmeaFormats = 1732;  // then 1733 Binary Formats
inline constexpr int kHpBinaryFormats = 1733;
inline constexpr int kHpVersionEdit = 1731;
// Zemba output configuration: one label and two boxes (COMMAND port, DATA port) per output.
inline constexpr int kZembaHpCaption = 1866;
inline constexpr int kZembaVbsCaption = 1861;
inline constexpr int kZembaRtcmCaption = 1862;
inline constexpr int kZembaGlonassCaption = 1863;
inline constexpr int kZembaRawCaption = 1864;
inline constexpr int kZembaCommandHp = 1874;
inline constexpr int kZembaCommandVbs = 1865;
inline constexpr int kZembaCommandRtcm = 1867;
inline constexpr int kZembaCommandGlonass = 1868;
inline constexpr int kZembaCommandRaw = 1869;
inline constexpr int kZembaDataHp = 1875;
inline constexpr int kZembaDataVbs = 1870;
inline constexpr int kZembaDataRtcm = 1871;
inline constexpr int kZembaDataGlonass = 1872;
inline constexpr int kZembaDataRaw = 1873;

// ---- The GPS data, debug message and diagnostic panels ----
// "GPS Data" and "Debug Messages": the lines, the last fix decoded (GPS data only), and the
// list's own buttons.
inline constexpr int kGpsDataList = 1827;
inline constexpr int kGpsFixText = 62200;
inline constexpr int kPanelPause = 62201;
inline constexpr int kPanelClear = 62202;
inline constexpr int kPanelSave = 62203;
inline constexpr int kPanelShowTime = 62204;
inline constexpr int kPanelCopy = 62205;
// "Diagnostic Data": one text per field of the report, and its time of arrival.
inline constexpr int kDiagnosticServiceText = 1813;
inline constexpr int kDiagnosticRegionText = 1814;
inline constexpr int kDiagnosticStatusText = 1815;
inline constexpr int kDiagnosticQualityText = 1816;
inline constexpr int kDiagnosticSyncErrorsText = 1817;
inline constexpr int kDiagnosticDecodeErrorsText = 1818;
inline constexpr int kDiagnosticSignalMinText = 1819;
inline constexpr int kDiagnosticSignalAverageText = 1820;
inline constexpr int kDiagnosticSignalMaxText = 1821;
inline constexpr int kDiagnosticBitErrorsMinText = 1822;
inline constexpr int kDiagnosticBitErrorsAverageText = 1823;
inline constexpr int kDiagnosticBitErrorsMaxText = 1824;
inline constexpr int kDiagnosticTuningOffsetText = 1825;
inline constexpr int kDiagnosticLastUpdatedText = 1826;
// ---- The technician's tools ----
// Command terminal: the list of lines, the command box with its history, Send; Save (our own).
inline constexpr int kTerminalList = 1505;
inline constexpr int kTerminalCommand = 1512;
inline constexpr int kTerminalSend = 1513;
inline constexpr int kTerminalSave = 62100;
inline constexpr int kTerminalCopy = 62101;
// The receiver's internal log: the text and Save As.
inline constexpr int kInternalLogEdit = 1458;
inline constexpr int kInternalLogSaveAs = 1577;
// Attribute logging: a check box per attribute, the interval, the file and Append.
inline constexpr int kLogActualFrequency = 1473;
inline constexpr int kLogSignalPower = 1474;
inline constexpr int kLogServiceId = 1475;
inline constexpr int kLogSignalQuality = 1476;
inline constexpr int kLogDateTime = 1477;
inline constexpr int kLogTemperature = 1478;
inline constexpr int kLogAntennaVoltage = 1479;
inline constexpr int kLogVbsFlags = 1480;
inline constexpr int kLogChannelFrequencyError = 1484;
inline constexpr int kLogTestFrequencyError = 1485;
inline constexpr int kLogMinutes = 1486;
inline constexpr int kLogSeconds = 1487;
inline constexpr int kLogFile = 1492;
inline constexpr int kLogOpenFile = 1493;
inline constexpr int kLogAppend = 1495;
// The log window: the busy indicator and the five latest values.
inline constexpr int kLogBusyIndicator = 1520;
inline constexpr int kLogShownFrequency = 1706;
inline constexpr int kLogShownServiceId = 1707;
inline constexpr int kLogShownQuality = 1609;
inline constexpr int kLogShownPower = 1708;
inline constexpr int kLogShownTemperature = 1608;
// ---- Macros: the command dialog, choosing a macro file and playing it ----
inline constexpr int kMacroCommandName = 1550;
inline constexpr int kMacroCommandParameters = 1551;
inline constexpr int kMacroFileName = 1557;
inline constexpr int kSelectMacroFileButton = 1558;
inline constexpr int kMacroOutputList = 1559;
inline constexpr int kPlayMacroButton = 1561;
inline constexpr int kMacroPlayerCancel = 1529;  // "Cancel", then "Done"
inline constexpr int kMacroProgress = 1562;
inline constexpr int kMacroTitleText = 1564;
// ---- The traffic console window (our own) ----
inline constexpr int kTrafficList = 62102;
inline constexpr int kTrafficFilter = 62103;
inline constexpr int kTrafficHex = 62104;
inline constexpr int kTrafficPause = 62105;
inline constexpr int kTrafficClear = 62106;
inline constexpr int kTrafficCopy = 62107;
inline constexpr int kTrafficSave = 62108;
inline constexpr int kTrafficStateText = 62109;
// ---- The log window's chart of the logged values (our own) ----
inline constexpr int kLogChart = 62111;
inline constexpr int kLogChartSpan = 62112;
inline constexpr int kLogChartPause = 62113;
// ---- The macro window's form: the command list, its buttons and the title ----
inline constexpr int kMacroCommandList = 1540;
inline constexpr int kMacroAddButton = 1541;
inline constexpr int kMacroRemoveButton = 1542;
inline constexpr int kMacroMoveFirstButton = 1544;
inline constexpr int kMacroMoveLastButton = 1545;
inline constexpr int kMacroMoveUpButton = 1546;
inline constexpr int kMacroMoveDownButton = 1547;
inline constexpr int kMacroEditButton = 1552;
inline constexpr int kMacroTitleEdit = 1563;

}  // namespace vadoreru::ctl
