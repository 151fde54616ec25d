/*
 * Describes the program's menu bars and its accelerator table as plain data, with command ids in
 * place of handlers. Small functions return one item or popup by value, larger ones nest these
 * into whole menus, and a static list built on the first lookup keeps the finished menus for the
 * rest of the run. The Vorrin popups are assembled step by step, because the receiver window and
 * the macro window take different subsets of them in slightly different order. Menus and
 * accelerators are joined only by shared command ids, so a shortcut written in an item's text also
 * needs its entry in the table.
 */
#include "resources/menus.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "resources/command_ids.h"

namespace vadoreru {

namespace {

using Items = std::vector<MenuItemResource>;

// The macro window's menu carries the receiver window's Vorrin commands except those that need a
// live receiver (monitors, self-test, firmware, logging, playback); the Vorrin pieces are built
// for one of the two windows.
enum class Window { kReceiver, kMacro };

// Items that stand in several menus, so that each text is written once.
MenuItemResource NewItem() {
    // The part after the tab is display text. The key itself works through the Ctrl+N entry in
    // AcceleratorTable, so the two must be changed together.
    return MenuCommand(cmd::kFileNew, "&New\tCtrl+N");
}
MenuItemResource OpenItem() {
    return MenuCommand(cmd::kFileOpen, "&Open...\tCtrl+O");
}
MenuItemResource PrintSetupItem() {
    // Marks the r because the macro window's File popup also holds Print, which uses P, and Print
    // Preview, which uses v.
    return MenuCommand(cmd::kFilePrintSetup, "P&rint Setup...");
}
MenuItemResource RecentFilesItem() {
    return MenuRecentFiles(cmd::kRecentFile1);
}
MenuItemResource ExitItem() {
    return MenuCommand(cmd::kExit, "E&xit");
}
MenuItemResource EditPreferencesItem() {
    return MenuCommand(cmd::kEditPreferences, "&Edit Preferences");
}
MenuItemResource MaintenanceAccessCodeItem() {
    return MenuCommand(cmd::kMaintenanceAccessCode, "Maintenance &Access Code...");
}
MenuItemResource StatusBarItem() {
    return MenuCommand(cmd::kViewStatusBar, "&Status Bar");
}
MenuItemResource ModeHpItem() {
    return MenuCommand(cmd::kModeHp, "&HP");
}
MenuItemResource ModeRtcmItem() {
    return MenuCommand(cmd::kModeRtcm, "&RTCM");
}
MenuItemResource ModeRawItem() {
    // W is marked since RTCM, which stands beside this item in the mode popups, already uses R.
    return MenuCommand(cmd::kModeRaw, "RA&W");
}
MenuItemResource ModeOffItem() {
    return MenuCommand(cmd::kModeOff, "&OFF");
}
MenuItemResource ByFrequencyItem() {
    return MenuCommand(cmd::kChannelByFrequency, "By &Frequency");
}
MenuItemResource ByServiceNameItem() {
    return MenuCommand(cmd::kChannelByServiceName, "By &Service Name");
}
MenuItemResource PlayMacroItem() {
    return MenuCommand(cmd::kPlayMacro, "Pla&y Macro");
}
MenuItemResource ToolkitLoggingItem() {
    return MenuCommand(cmd::kToolkitLogging, "Toolkit &Logging");
}
MenuItemResource FactoryDefaultsItem() {
    return MenuCommand(cmd::kFactoryDefaults, "Set &Factory Defaults");
}
MenuItemResource DownloadNewSoftwareItem() {
    return MenuCommand(cmd::kDownloadNewSoftware, "&Download New Software");
}
MenuItemResource RunTerminalItem() {
    // M is marked because the Vorrin Maintenance popup already uses T for the self-test and R for
    // the reset.
    return MenuCommand(cmd::kRunTerminal, "Run Ter&minal");
}

// File, Options, View, Window and Help.

MenuItemResource NoReceiverFilePopup() {
    // A braced list copies its elements into the vector, here and in the other popups, so
    // MenuItemResource has to stay copyable.
    return MenuPopup("&File", {NewItem(), OpenItem(), MenuSeparator(), PrintSetupItem(),
                               MenuSeparator(), RecentFilesItem(), MenuSeparator(), ExitItem()});
}

MenuItemResource ReceiverFilePopup() {
    // Unlike the popup shown without a receiver, this one has no Print Setup, and its separators
    // are placed to match.
    return MenuPopup("&File", {NewItem(), OpenItem(), MenuSeparator(), RecentFilesItem(),
                               MenuSeparator(), ExitItem()});
}

MenuItemResource MacroFilePopup() {
    // The only File popup with Close, Save and Print commands. The letters N, O, C, S, A, P, V, R
    // and X are all taken once, so a new item needs another one.
    return MenuPopup(
        "&File",
        {NewItem(), OpenItem(), MenuCommand(cmd::kFileClose, "&Close"),
         MenuCommand(cmd::kFileSave, "&Save\tCtrl+S"), MenuCommand(cmd::kFileSaveAs, "Save &As..."),
         MenuSeparator(), MenuCommand(cmd::kFilePrint, "&Print...\tCtrl+P"),
         MenuCommand(cmd::kFilePrintPreview, "Print Pre&view"), PrintSetupItem(), MenuSeparator(),
         RecentFilesItem(), MenuSeparator(), ExitItem()});
}

MenuItemResource ReceiverOptionsPopup() {
    // The update rate command also stands in the menu without a receiver, there worded as the
    // default rate. It is one id with two texts.
    return MenuPopup(
        "Op&tions",
        {EditPreferencesItem(), MenuCommand(cmd::kChangeUpdateRate, "Change &Update Rate"),
         MenuCommand(cmd::kConfigurePcPort, "&Set Port"), MaintenanceAccessCodeItem()});
}

MenuItemResource ReceiverViewPopup() {
    return MenuPopup("&View", {StatusBarItem(), MenuCommand(cmd::kRefresh, "&Refresh\tF5"),
                               MenuCommand(cmd::kTrafficConsole, "&Traffic Console")});
}

MenuItemResource WindowPopup() {
    return MenuPopup("&Window", {MenuCommand(cmd::kWindowCascade, "&Cascade"),
                                 MenuCommand(cmd::kWindowTile, "&Tile"),
                                 MenuCommand(cmd::kWindowArrangeIcons, "&Arrange Icons")});
}

MenuItemResource HelpPopup() {
    return MenuPopup("&Help", {MenuCommand(cmd::kAbout, "&About Toolkit...")});
}

// The popups every receiver menu ends with.
Items WithReceiverTail(Items popups) {
    // Appends to the caller's own list, so the popups passed in keep their place at the front and
    // Help ends the bar. The Vorrin menu passes four and gets eight, the Ostrel menu passes three
    // and gets seven.
    popups.push_back(ReceiverOptionsPopup());
    popups.push_back(ReceiverViewPopup());
    popups.push_back(WindowPopup());
    popups.push_back(HelpPopup());
    return popups;
}

// Sub-popups shared by several menus.

MenuItemResource ChannelSelectionPopup() {
    // Serves the Vorrin menus and both Zemba menus. The Ostrel menu builds its own popup under the
    // same title, because it puts an Automatic item first.
    return MenuPopup("&Channel Selection", {ByFrequencyItem(), ByServiceNameItem()});
}

MenuItemResource ExternalRtcmSourcePopup() {
    return MenuPopup("&External RTCM Source",
                     {MenuCommand(cmd::kExternalRtcmSourceMode, "&Mode"),
                      MenuCommand(cmd::kExternalRtcmSourceTimeout, "&Timeout")});
}

MenuItemResource ZembaPortSettingsPopup() {
    // Uses the same two command ids as the Vorrin port popup, with shorter texts, so a change to
    // what either command does reaches both families.
    return MenuPopup("&Port Settings", {MenuCommand(cmd::kCommandPort, "&Command"),
                                        MenuCommand(cmd::kDataPort, "&Data")});
}

// The Vorrin family's "Operation", "Maintenance" and "Setup" popups.

MenuItemResource VorrinOperationPopup(Window window) {
    // Each use of this flag marks an entry that differs between the two windows; whatever is added
    // without it appears in both.
    const bool receiver = window == Window::kReceiver;

    Items ports;
    // The command port comes first when present, so the receiver window lists four ports and the
    // macro window three.
    if (receiver) ports.push_back(MenuCommand(cmd::kCommandPort, "&Command Port"));
    ports.push_back(MenuCommand(cmd::kDataPort, "&Data Port"));
    ports.push_back(MenuCommand(cmd::kAuxiliaryPort, "&Auxiliary Port"));
    ports.push_back(MenuCommand(cmd::kInternalGpsPort, "&Internal GPS Port"));

    Items hp{MenuCommand(cmd::kHpGpsReceiver, "&GPS Receiver"),
             MenuCommand(cmd::kHpGpsDataRate, "GPS Data &Rate"),
             MenuCommand(cmd::kHpFixRate, "Position &Fix Rate"),
             MenuCommand(cmd::kHpOutputMessages, "&Output Messages")};
    // The version is read from a live receiver, so the macro window's list ends with the output
    // messages.
    if (receiver) hp.push_back(MenuCommand(cmd::kHpVersion, "&Version"));

    Items vas{MenuCommand(cmd::kVasBuffering, "Set &Buffering On/Off"),
              MenuCommand(cmd::kVasDataRate, "Set &Data Rate"),
              MenuCommand(cmd::kVasTimeout, "Set &Timeout")};
    // Has to be added before the separator to stay with the settings rather than beside Clear
    // Buffer. The receiver window gets six entries here counting the separator, the macro window
    // five.
    if (receiver) vas.push_back(MenuCommand(cmd::kVasStatus, "View &Status"));
    vas.push_back(MenuSeparator());
    vas.push_back(MenuCommand(cmd::kVasClearBuffer, "&Clear Buffer"));

    // The ports list is given away inside this initializer, so every port must have been added
    // before it. The same holds for hp and vas where they are moved further down.
    Items items{
        MenuPopup("&Mode", {ModeHpItem(), MenuCommand(cmd::kModeVbs, "&VBS"),
                            MenuCommand(cmd::kModeVrc, "VR&C"), ModeRtcmItem(), ModeRawItem(),
                            MenuCommand(cmd::kModeProm, "&PROM"), ModeOffItem()}),
        MenuPopup("&Port Settings", std::move(ports)), MenuSeparator(),
        MenuCommand(cmd::kAutoscanControls, "&Autoscan Controls")};
    // The macro menu lists the channel selection before the auxiliary port output.
    MenuItemResource auxiliaryOutput =
        MenuCommand(cmd::kAuxiliaryPortOutput, "Au&xiliary Port Output");
    // Exactly one branch runs, so the item is moved from once and appears once. After Autoscan
    // Controls the receiver window shows auxiliary output, then channel selection; the macro
    // window shows them the other way round. Data Port Output follows in both.
    if (receiver) {
        items.push_back(std::move(auxiliaryOutput));
        items.push_back(ChannelSelectionPopup());
    } else {
        items.push_back(ChannelSelectionPopup());
        items.push_back(std::move(auxiliaryOutput));
    }
    // The part common to both windows, kept in a list of its own because it must come after the
    // branch above. With the receiver's last two items, the popup's top level uses twenty
    // different mnemonic letters; only B, F, J, T, W and Z are free for a new item.
    Items rest{MenuCommand(cmd::kDataPortOutput, "&Data Port Output"),
               MenuCommand(cmd::kDisplayPositionFormat, "D&isplay Position Format"),
               ExternalRtcmSourcePopup(),
               MenuCommand(cmd::kGlonassSitesOutputTable, "Glonass Sites &Output Table"),
               MenuPopup("&HP Controls", std::move(hp)),
               MenuCommand(cmd::kReacquisitionDelay, "Reac&quisition Delay"),
               MenuCommand(cmd::kRtcmTermination, "&RTCM Termination"),
               MenuCommand(cmd::kRemoteSitesOutput, "Remote &Sites Output Table"),
               MenuSeparator(),
               MenuCommand(cmd::kManualVbsPosition, "Ma&nual VBS/VRC Position"),
               MenuCommand(cmd::kMaskAngle, "VBS/VRC Mas&k Angle"),
               MenuCommand(cmd::kVrcCellSelection, "&VRC Cell Selection"),
               MenuSeparator(),
               MenuCommand(cmd::kGpsFixRate, "Set &GPS Position Fix Rate"),
               MenuSeparator(),
               MenuPopup("Val&ue Added Services", std::move(vas))};
    // Moves the elements to the end of items, nested popups included. What is left in rest is
    // moved-from and must not be read again.
    std::move(rest.begin(), rest.end(), std::back_inserter(items));
    // The separator belongs to the receiver-only items, so the macro window's popup ends with
    // Value Added Services and not with a stray line.
    if (receiver) {
        items.push_back(MenuSeparator());
        items.push_back(PlayMacroItem());
        items.push_back(ToolkitLoggingItem());
    }
    return MenuPopup("&Operation", std::move(items));
}

MenuItemResource VorrinMaintenancePopup(Window window) {
    const bool receiver = window == Window::kReceiver;
    Items items;
    // These two popups go in before the common part, so the macro window's Maintenance popup opens
    // with Fan instead.
    if (receiver) {
        items.push_back(
            MenuPopup("Receiver &Status",
                      {MenuCommand(cmd::kAntennaTrackingVoltage, "&Antenna Tracking Voltage"),
                       MenuCommand(cmd::kReceiverConfiguration, "&Receiver Configuration"),
                       MenuCommand(cmd::kTemperature, "&Temperature"),
                       MenuCommand(cmd::kVbsStatusFlags, "&VBS/VRC Status Flags")}));
        items.push_back(
            MenuPopup("Internal &Log", {MenuCommand(cmd::kInternalLogView, "&View"),
                                        MenuCommand(cmd::kInternalLogClear, "&Clear"),
                                        MenuCommand(cmd::kInternalLogInitialise, "&Initialise")}));
    }
    // Ends with a separator, which is never left dangling because Factory Defaults and Reset
    // follow in both windows.
    Items rest{MenuPopup("Fa&n", {MenuCommand(cmd::kFanControl, "Fan &Control"),
                                  MenuCommand(cmd::kFanSetpoints, "Fan &Setpoints")}),
               MenuCommand(cmd::kHeightDisplay, "&Height Display"),
               MenuSeparator(),
               MenuCommand(cmd::kSendReceiveVbsTables, "Send/Receive VBS Ta&bles"),
               MenuCommand(cmd::kClearVbsTables, "&Clear VBS Tables"),
               MenuSeparator()};
    std::move(rest.begin(), rest.end(), std::back_inserter(items));
    // Placed between the common separator and Factory Defaults, so it heads that group when it is
    // there. Adding it later would change the order on screen.
    if (receiver) items.push_back(MenuCommand(cmd::kSelfTest, "Initiate Self &Test"));
    items.push_back(FactoryDefaultsItem());
    items.push_back(MenuCommand(cmd::kResetReceiver, "&Reset Receiver"));
    // Brings its own leading separator for the same reason as in the Operation popup. In total the
    // receiver window gets sixteen entries and the macro window eight, separators included.
    if (receiver) {
        items.push_back(MenuSeparator());
        items.push_back(MenuCommand(cmd::kSwitchSoftwareVersion, "Switch Software &Version"));
        items.push_back(DownloadNewSoftwareItem());
        items.push_back(MenuSeparator());
        items.push_back(RunTerminalItem());
    }
    return MenuPopup("&Maintenance", std::move(items));
}

MenuItemResource VorrinSetupPopup(Window window) {
    const bool receiver = window == Window::kReceiver;
    // Closes with a separator that both windows need: the receiver-only group or, in the macro
    // window, the table editors come straight after it.
    Items items{MenuCommand(cmd::kGpsType, "Set GPS &Type"),
                MenuCommand(cmd::kGpsInterfaceLines, "Set GPS &Interface Control Lines"),
                MenuSeparator(),
                MenuCommand(cmd::kCanbusMode, "Set CAN&BUS Mode"),
                MenuCommand(cmd::kRtcmType3Output, "Set RTCM Type &3 Message Output"),
                MenuCommand(cmd::kVasDataMask, "Set &VAS Data Mask"),
                MenuCommand(cmd::kVbsParameters, "Set VBS P&arameters"),
                MenuSeparator()};
    // This group carries its separator at the end, not at the start, because the list above
    // already ends with one. Either way a single line stands before the table editors, giving
    // fifteen entries for the receiver window and twelve for the macro window.
    if (receiver) {
        items.push_back(MenuCommand(cmd::kPortSwap, "Set CMD and AUX &Port Swap State"));
        items.push_back(MenuCommand(cmd::kProgramMode, "Enable GPS or ES Pr&ogram Mode"));
        items.push_back(MenuSeparator());
    }
    items.push_back(MenuCommand(cmd::kEditInmarsatServiceTable, "Edit &INMARSAT Service Table"));
    items.push_back(MenuCommand(cmd::kEditServicesTable, "Edit &Services Table"));
    items.push_back(MenuCommand(cmd::kEditVasDataTypes, "Edit &VAS Data Types"));
    // The two menus mark different letters of this item.
    items.push_back(
        MenuCommand(cmd::kEditVrcTable, receiver ? "Edit V&RC Table" : "Edit VR&C Table"));
    return MenuPopup("&Setup", std::move(items));
}

// The menus.

MenuResource NoReceiverMenu() {
    // The only menu with a Tools popup. Its two download commands have ids of their own, one per
    // receiver family, while the receiver menus share kDownloadNewSoftware. There is no Window
    // popup here.
    return {
        menu::kNoReceiver,
        {NoReceiverFilePopup(),
         MenuPopup("Op&tions", {MenuCommand(cmd::kChangeUpdateRate, "Change Default &Update Rate"),
                                EditPreferencesItem(), MaintenanceAccessCodeItem()}),
         MenuPopup("Tools",
                   {MenuCommand(cmd::kZembaSoftwareDownload, "Zemba Software Download"),
                    MenuCommand(cmd::kOstrelSoftwareDownload, "Ostrel Software Download")}),
         MenuPopup("&View", {StatusBarItem()}), HelpPopup()}};
}

MenuResource MacroMenu() {
    // Doesn't use WithReceiverTail, since Options is cut down to the preferences and View to the
    // status bar. The Commands popup offers the same seven edits as the buttons of the macro form,
    // but through command ids, where the form uses control ids.
    return {menu::kMacro,
            {MacroFilePopup(),
             MenuPopup("&Commands",
                       {MenuCommand(cmd::kMacroAdd, "&Add"), MenuCommand(cmd::kMacroEdit, "&Edit"),
                        MenuCommand(cmd::kMacroDelete, "&Delete"), MenuSeparator(),
                        MenuCommand(cmd::kMacroMoveUp, "Move &Up"),
                        MenuCommand(cmd::kMacroMoveDown, "Move &Down"), MenuSeparator(),
                        MenuCommand(cmd::kMacroMoveFirst, "Move &First"),
                        MenuCommand(cmd::kMacroMoveLast, "Move &Last")}),
             VorrinOperationPopup(Window::kMacro), VorrinMaintenancePopup(Window::kMacro),
             VorrinSetupPopup(Window::kMacro), MenuPopup("Op&tions", {EditPreferencesItem()}),
             MenuPopup("&View", {StatusBarItem()}), WindowPopup(), HelpPopup()}};
}

MenuResource VorrinMenu() {
    // The Vorrin popups must be built for kReceiver here. With kMacro the menu would lose the live
    // commands and still look complete.
    return {menu::kVorrin,
            WithReceiverTail({ReceiverFilePopup(), VorrinOperationPopup(Window::kReceiver),
                              VorrinMaintenancePopup(Window::kReceiver),
                              VorrinSetupPopup(Window::kReceiver)})};
}

MenuResource OstrelMenu() {
    // The Manual item under Remote Sites Output sends kRemoteSitesOutput, the command that is a
    // direct item in the Vorrin and later Zemba menus. Auto has an id of its own.
    MenuItemResource operation = MenuPopup(
        "&Operation",
        // The Ostrel's mode is not set from this menu: the popup stays unavailable.
        {Grayed(MenuPopup("&Mode", {ModeHpItem(), ModeRtcmItem(), ModeRawItem(), ModeOffItem()})),
         MenuPopup("&Port Settings",
                   {MenuCommand(cmd::kRtcmOutputPort, "&RTCM Output"),
                    MenuCommand(cmd::kNmeaInputPort, "&NMEA Input"),
                    MenuCommand(cmd::kDiagnosticOutputPort, "&Diagnostic Output")}),
         MenuSeparator(),
         MenuPopup("&Channel Selection",
                   {MenuCommand(cmd::kAutomaticChannelSelection, "&Automatic"), ByFrequencyItem(),
                    ByServiceNameItem()}),
         ExternalRtcmSourcePopup(),
         MenuPopup("Remote &Sites Output", {MenuCommand(cmd::kRemoteSitesAuto, "&Auto"),
                                            MenuCommand(cmd::kRemoteSitesOutput, "&Manual")}),
         MenuSeparator(), PlayMacroItem(), ToolkitLoggingItem()});
    MenuItemResource maintenance =
        MenuPopup("&Maintenance", {DownloadNewSoftwareItem(), MenuSeparator(), RunTerminalItem()});
    return {menu::kOstrel,
            WithReceiverTail({ReceiverFilePopup(), std::move(operation), std::move(maintenance)})};
}

MenuItemResource ZembaMaintenancePopup() {
    // Shared by both Zemba menus, so a change here shows up in each of them.
    return MenuPopup("&Maintenance", {DownloadNewSoftwareItem(), MenuSeparator(),
                                      FactoryDefaultsItem(), MenuSeparator(), RunTerminalItem()});
}

// The ids of the three mode items don't match their texts here: kModeVbs is shown as RTCM on the
// data port, and kModeOff as RTCM on the data port with RAW on the command port. Elsewhere the
// same ids stand for VBS and OFF, so code that handles them has to know which menu the choice came
// from.
MenuResource ZembaBefore12004Menu() {
    // No mnemonics here; the blanks before the dashes line the texts up.
    MenuItemResource operation = MenuPopup(
        "&Operation",
        {MenuPopup("&Mode", {MenuCommand(cmd::kModeRaw, "RAW   - Data Port Only"),
                             MenuCommand(cmd::kModeVbs, "RTCM  - Data Port Only"),
                             MenuCommand(cmd::kModeOff, "RTCM  - Data Port, RAW Cmd Port")}),
         ZembaPortSettingsPopup(), MenuSeparator(), ChannelSelectionPopup(), MenuSeparator(),
         PlayMacroItem(), ToolkitLoggingItem()});
    return {menu::kZembaBefore12004,
            WithReceiverTail({ReceiverFilePopup(), std::move(operation), ZembaMaintenancePopup()})};
}

MenuResource ZembaMenu() {
    // Mode is a single command here, not a popup of modes as in the other receiver menus.
    MenuItemResource operation = MenuPopup(
        "&Operation",
        {MenuCommand(cmd::kZembaOutputConfiguration, "&Mode"), ZembaPortSettingsPopup(),
         MenuSeparator(), ChannelSelectionPopup(),
         MenuPopup("Glonass Sites &Output", {MenuCommand(cmd::kGlonassSitesAuto, "&Auto"),
                                             MenuCommand(cmd::kGlonassSitesManual, "&Manual")}),
         MenuCommand(cmd::kRemoteSitesOutput, "Remote &Sites Output"), MenuSeparator(),
         MenuCommand(cmd::kManualVbsPosition, "Manual &VBS Position"), MenuSeparator(),
         PlayMacroItem(), ToolkitLoggingItem()});
    return {menu::kZemba,
            WithReceiverTail({ReceiverFilePopup(), std::move(operation), ZembaMaintenancePopup()})};
}

const std::vector<MenuResource>& AllMenus() {
    // Built on the first call, which C++ guarantees happens once even with several threads, and
    // never changed afterwards, so pointers into it stay valid. A new menu has to be added to this
    // list, or FindMenu returns nullptr for its id.
    static const std::vector<MenuResource> menus{NoReceiverMenu(),       MacroMenu(),
                                                 VorrinMenu(),           OstrelMenu(),
                                                 ZembaBefore12004Menu(), ZembaMenu()};
    return menus;
}

}  // namespace

const MenuResource* FindMenu(int id) {
    const auto& menus = AllMenus();
    // A linear search is enough for six menus. If two menus had the same id, the earlier one in
    // AllMenus would be found.
    auto it = std::find_if(menus.begin(), menus.end(),
                           [id](const MenuResource& m) { return m.id == id; });
    return it != menus.end() ? &*it : nullptr;
}

const std::vector<Accelerator>& AcceleratorTable(int id) {
    // Several combinations may share a command: Ctrl+C and Ctrl+Insert both send kEditCopy. The
    // pane and edit commands stand in none of the menus above, so removing a row here can take
    // away their only shortcut. Ctrl+S and Ctrl+P are listed whichever menu is showing, though
    // only the macro menu has Save and Print.
    static const std::vector<Accelerator> kMain{
        {"Ctrl+N", cmd::kFileNew},
        {"Ctrl+O", cmd::kFileOpen},
        {"Ctrl+S", cmd::kFileSave},
        {"Ctrl+P", cmd::kFilePrint},
        {"F5", cmd::kRefresh},
        {"F6", cmd::kNextPane},
        {"Shift+F6", cmd::kPreviousPane},
        {"Ctrl+C", cmd::kEditCopy},
        {"Ctrl+Insert", cmd::kEditCopy},
        {"Ctrl+X", cmd::kEditCut},
        {"Shift+Delete", cmd::kEditCut},
        {"Ctrl+V", cmd::kEditPaste},
        {"Shift+Insert", cmd::kEditPaste},
        {"Ctrl+Z", cmd::kEditUndo},
        {"Alt+Backspace", cmd::kEditUndo},
    };
    // A static empty table, because the function returns a reference and a temporary would be gone
    // by the time the caller reads it.
    static const std::vector<Accelerator> kNone;
    return id == menu::kMainAccelerators ? kMain : kNone;
}

}  // namespace vadoreru
