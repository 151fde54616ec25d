#include "commands/command_table.h"

#include <array>
#include <stdexcept>

namespace vadoreru {

namespace {

using namespace std::string_view_literals;

struct Entry {
    int code;
    std::string_view bytes;
};

// Only codes with an entry are listed; every other code up to 300 has none.
constexpr Entry kEntries[] = {
    // Vorrin: plain mnemonics, "=value" appended for a set.
    {0, "AF"},
    {1, "AR"},
    {2, "AS"},
    {3, "ASDELAY"},
    {4, "CE"},
    {6, "CR"},
    {9, "DM"},
    {10, "DO"},
    {11, "DR"},
    {12, "EO"},
    {14, "FD"},
    {15, "Y"},
    {16, "FM"},
    {17, "FR"},
    {19, "MAINT"},
    {20, "MTANGLE"},
    {21, "MTATV"},
    {22, "MTBFE"},
    {23, "MTCANBUS"},
    {24, "MTCFE"},
    {28, "MTFACTORY TEST"},
    {29, "MTGPS1"},
    {30, "MTGPS2"},
    {31, "MTGPS3"},
    {32, "MTGPS4"},
    {33, "MTHEIGHT"},
    {34, "MTLOG"},
    {36, "MTMODEL"},
    {37, "MTOPTIONS"},
    {38, "MTREACDELAY"},
    {39, "MTRESET"},
    {40, "MTRTCM3"},
    {41, "MTSERVICE"},
    {42, "MTSRVID"},
    {43, "MTSWAP"},
    {44, "MTTEMP"},
    {45, "MTVBS RESET"},
    {46, "PM"},
    {47, "PR"},
    {48, "PW"},
    {49, "RE"},
    {50, "RT"},
    {51, "SD"},
    {52, ""},
    {53, ""},
    {54, "Y"},
    {56, "SI"},
    {58, "SN"},
    {59, "SQ"},
    {60, "SR"},
    {61, "SS"},
    {62, ""},
    {63, "SV"},
    {64, "TI"},
    {65, "UP"},
    {66, ""},
    {67, "VBSPOS"},
    {68, "VR"},
    {69, "VRC"},
    {70, "VS"},
    {71, "MTWRITE"},
    {72, "IR"},
    {73, "AO"},
    {74, "ALMANAC"},
    {75, "SITES"},
    {76, "CONFIG"},
    {78, "MTGPSTYPE"},
    {79, "FIXRATE"},
    {80, "VASBUFFER"},
    {81, "VASCLIENT"},
    {82, "VASRATE"},
    {83, "VASSTATUS"},
    {84, "VASCLEAR"},
    {85, "VASMASK"},
    {86, "LG"},
    {87, "GLSITES"},
    {88, "VBSEXPONENT"},
    {89, "VBSDISTANCE"},
    {90, "VBSMAXSITES"},
    {91, "FANCONTROL"},
    {92, "FANSETPOINT"},
    {95, "MOC"},
    {97, "OA"},
    {98, "OS"},
    {99, "OD"},
    {100, "DISPPOSFMT"},
    {101, "FMTIMEOUT"},
    {102, "HPRCVR"},
    {103, "HPRCVRRATE"},
    {104, "HPRATE"},
    {105, "HPOUTPUT"},
    {106, "HPRESETGPS"},
    {107, "HPVERSION"},
    {108, "HPOUTPUTQ5ASQ2"},

    // Ostrel MkIV/MkV: "$PRPS" sentences; "QRY" marks a query.
    {200, "$PRPS,QRY,DDV"},
    {201, "$PRPS,QRY,DDD"},
    {202, "$PRPS,QRY,DDD"},
    {203, "$PRPS,DDD,"},
    {204, "$PRPS,QRY,DDC,"},
    {205, "$PRPS,DDC,"},
    {206, "$PRPS,QRY,DDS"},
    {207, "$PRPS,QRY,DDL"},
    {208, "$PRPS,QRY,DDR"},
    {209, "$PRPS,DDR,"},
    {210, "$PRPS,QRY,DDR,0"},
    {211, "$PRPS,DDR,"},
    {212, "$PRPS,QRY,DDP,"},
    {213, "$PRPS,DDP,"},
    {218, "$PRPS,QRY,GGA"},
    {221, "$PRPS,QRY,DDX"},
    {226, "$PRPS,DPM,"},
    {227, "$PRPS,DPD,"},
    {228, "$PRPS,QRY,DPC"},
    {229, "$PRPS,QRY,DPT"},
    {230, ""},

    // Zemba: "$PSLIQ" queries, "$PSLIS" sets, and the boot loader's messages.
    {250, "$PSLIQ,RID"},
    {251, ""},
    {252, ""},
    {253, "$PSLIQ,LBR,DDC,"},
    {254, "$PSLIQ,LBR,SITES"},
    {255, "$PSLIS,LBR,SITES,"},
    {256, "$PSLIQ,LBR,GLONASS"},
    {257, "$PSLIS,LBR,GLONASS,"},
    {258, "$PSLIS,MSG,"},
    {259, "$PSLIQ,LBR,FMT"},
    {260, "$PSLIS,LBR,FMT,"},
    {261, "$PSLIQ,SPD,"},
    {262, "$PSLIS,SPD,"},
    {263, "$PSLIQ,LBR,TNS"},
    {264, "$PSLIS,LBR,TNS,"},
    {267, "$PSLIS,RESTART"},
    {268, ""},
    {269, "$GPGGA,010101,"},
    {270, "$PSLIS,DBG,"},
    {271, "$PSLIS,LBR,FACTORYDEFAULTS"},
    {272, "\x02\x7F\x00\x04\x83\x03"sv},
    {273, "\x00\x08\x00\x00\x00\x00\x00\x00"sv},
    {274, "$"},
    {275, "\x00\x08\x00\x00"sv},
    {276, ""},
    {277, ""},
    {278, ""},

    {300, ""},
};

using Table = std::array<std::string_view, kHighestTableCode + 1>;

constexpr Table BuildTable() {
    Table table{};
    for (const Entry& e : kEntries)
        table[static_cast<std::size_t>(e.code)] = e.bytes;
    return table;
}

constexpr Table kTable = BuildTable();

constexpr MacroCommand kMacroCommands[] = {
    {84, "Clear VAS Data Buffer"},
    {45, "Clear VBS Tables"},
    {87, "Modify Glonass Sites Table"},
    {42, "Modify Service Table"},
    {41, "Modify Uplink Service Table"},
    {69, "Modify VRC Table"},
    {39, "Reset Receiver"},
    {44, "Reset Temperature Log"},
    {14, "Restore Factory Defaults"},
    {15, "Restore Factory Defaults Confirmation"},
    {48, "Send Password"},
    {66, "Send User Command"},
    {97, "Send to Auxiliary or internal GPS port"},
    {99, "Send to Data port"},
    {98, "Send to Spare port"},
    {3, "Set Autoscan Delay"},
    {2, "Set Autoscan On/Off"},
    {1, "Set Auxiliary Port Rate"},
    {23, "Set Canbus Output"},
    {10, "Set Data Port Output Mode"},
    {11, "Set Data Port Rate"},
    {9, "Set Detector Mode"},
    {100, "Set Display Position Format"},
    {12, "Set Echo Mode"},
    {4, "Set Enabled VRC Cell"},
    {16, "Set ES/FM Operation Mode"},
    {101, "Set ES/FM Timeout"},
    {17, "Set Frequency"},
    {29, "Set GPS Control Line 1"},
    {30, "Set GPS Control Line 2"},
    {31, "Set GPS Control Line 3"},
    {32, "Set GPS Control Line 4"},
    {79, "Set Allstar GPS Position Fix Rate"},
    {78, "Set GPS Type"},
    {33, "Set Height Display"},
    {102, "Set HP Receiver"},
    {103, "Set HP Receiver Rate"},
    {104, "Set HP Rate"},
    {105, "Set HP Output Messages"},
    {106, "Send HP settings to device"},
    {108, "Set HP to Output Q5 as Q2"},
    {107, "Request HP Version from Device"},
    {72, "Set Internal GPS Rate"},
    {19, "Set Maintenance Mode"},
    {67, "Set Manual VBS/VRC Position"},
    {38, "Set Reacquisition Delay"},
    {49, "Set RTCM Remote Sites Enabled"},
    {50, "Set RTCM Terminators"},
    {40, "Set RTCM Type 3 Output"},
    {20, "Set Site Reference Mask Angle"},
    {60, "Set Symbol Rate"},
    {65, "Set Uplink"},
    {80, "Set VAS Buffering On/Off"},
    {81, "Set VAS Client Delay"},
    {85, "Set VAS Data Mask"},
    {82, "Set VAS Expected Data Rate"},
    {88, "Set VBS Exponent"},
    {89, "Set VBS Minimum Distance"},
    {90, "Set VBS Maximum Sites"},
    {1000, "VBS Tables Download"},
};

static_assert(std::size(kMacroCommands) == 60);

}  // namespace

std::string_view MnemonicOf(int code) {
    if (code < 0 || code > kHighestTableCode) return {};
    return kTable[static_cast<std::size_t>(code)];
}

int MacroCommandCount() {
    return static_cast<int>(std::size(kMacroCommands));
}

MacroCommand MacroCommandAt(int position) {
    if (position < 0 || position >= MacroCommandCount()) {
        throw std::invalid_argument("macro command position out of range");
    }
    return kMacroCommands[position];
}

std::optional<int> FindMacroCommand(int code) {
    for (int i = 0; i < MacroCommandCount(); ++i) {
        if (kMacroCommands[i].code == code) return i;
    }
    return std::nullopt;
}

}  // namespace vadoreru
