/*
 * Maps a command line to the handler that answers it. FindCommand searches one constant table for
 * the longest mnemonic that starts the line and ends at a word boundary, and gives back the table
 * entry without running it. Many mnemonics share the handler Setting, and the answers Y, N, YES
 * and NO all lead to Confirm.
 */
#include "simulator/vorrin/vorrin_commands.h"

#include <array>

#include "simulator/vorrin/vorrin_handlers.h"

namespace vadoreru::sim::vorrin {

namespace {

// The order of the entries does not matter for the search unless a mnemonic is listed twice, when
// the first one wins. Mnemonics may contain a blank, as "MTVBS RESET" does. The search does not
// look at the version text in the third column; the caller gets it with the entry.
constexpr auto kCommands = std::to_array<Command>({
    {"AF", ActualFrequency, ""},
    {"AR", Setting, ""},
    {"AS", Setting, ""},
    {"ASDELAY", Setting, ""},
    {"CE", Setting, ""},
    {"CR", Setting, ""},
    {"DM", Setting, ""},
    {"DO", Setting, ""},
    {"DR", Setting, ""},
    {"EO", Echo, ""},
    {"FD", FactoryDefaults, ""},
    {"Y", Confirm, ""},
    {"FM", Setting, ""},
    {"FR", Setting, ""},
    {"MAINT", Maintenance, ""},
    {"MTANGLE", Setting, ""},
    {"MTATV", AntennaVoltage, ""},
    {"MTBFE", TestFrequencyError, ""},
    {"MTCANBUS", Setting, "01.02.13"},
    {"MTCFE", ChannelFrequencyError, ""},
    {"MTFACTORY TEST", SelfTest, ""},
    {"MTGPS1", Setting, ""},
    {"MTGPS2", Setting, ""},
    {"MTGPS3", Setting, ""},
    {"MTGPS4", Setting, ""},
    {"MTHEIGHT", Setting, ""},
    {"MTLOG", InternalLog, ""},
    {"MTMODEL", Model, ""},
    {"MTOPTIONS", Options, ""},
    {"MTREACDELAY", Setting, ""},
    {"MTRESET", Reset, ""},
    {"MTRTCM3", Setting, ""},
    {"MTSERVICE", ServiceTable, ""},
    {"MTSRVID", ServiceIdTable, ""},
    {"MTSWAP", Setting, ""},
    {"MTTEMP", Temperature, ""},
    {"MTVBS RESET", ClearVbsTables, ""},
    {"PM", ProgramMode, ""},
    {"PR", SignalPower, ""},
    {"PW", AccessCode, ""},
    {"RE", Setting, ""},
    {"RT", Setting, ""},
    {"SD", AreaTable, ""},
    {"SI", ServiceIdentifier, ""},
    {"SN", SerialNumber, ""},
    {"SQ", SignalQuality, ""},
    {"SR", Setting, ""},
    {"SS", SoftwareSwitch, ""},
    {"SV", Services, ""},
    {"TI", Time, ""},
    {"UP", Setting, ""},
    {"VBSPOS", Setting, ""},
    {"VR", Version, ""},
    {"VRC", CellTable, ""},
    {"VS", VbsStatus, ""},
    {"MTWRITE", MemoryWrite, ""},
    {"IR", Setting, ""},
    {"AO", Setting, ""},
    {"ALMANAC", Almanac, ""},
    {"SITES", Sites, ""},
    {"CONFIG", Configuration, ""},
    {"MTGPSTYPE", Setting, "01.02.29"},
    {"FIXRATE", Setting, ""},
    {"VASBUFFER", Setting, ""},
    {"VASCLIENT", Setting, ""},
    {"VASRATE", Setting, ""},
    {"VASSTATUS", VasStatus, ""},
    {"VASCLEAR", VasClear, ""},
    {"VASMASK", Setting, ""},
    {"LG", Setting, ""},
    {"GLSITES", GlonassSites, ""},
    {"VBSEXPONENT", Setting, "02.04.04"},
    {"VBSDISTANCE", Setting, "02.04.04"},
    {"VBSMAXSITES", Setting, "02.04.04"},
    {"FANCONTROL", Setting, "02.07.04"},
    {"FANSETPOINT", Setting, "02.07.04"},
    {"MOC", Setting, "02.13.03"},
    {"OA", PassThrough, ""},
    {"OS", PassThrough, ""},
    {"OD", PassThrough, ""},
    {"DISPPOSFMT", Setting, "02.13.03"},
    {"FMTIMEOUT", Setting, ""},
    {"HPRCVR", Setting, "02.13.03"},
    {"HPRCVRRATE", Setting, "02.13.03"},
    {"HPRATE", Setting, "02.13.03"},
    {"HPOUTPUT", Setting, "02.13.03"},
    {"HPRESETGPS", HpReset, "02.13.03"},
    {"HPVERSION", HpVersion, "02.13.03"},
    {"HPOUTPUTQ5ASQ2", Setting, "02.13.03"},
    // Codes 52, 53, 62 and 66 have no mnemonic: their payloads arrive as lines of their own.
    {"N", Confirm, ""},
    {"YES", Confirm, ""},
    {"NO", Confirm, ""},
});

// A mnemonic has to be followed by the end of the line, "=" or a blank. This keeps "VRC" from
// being taken for VR and "YES" for Y. The index may be equal to the length but not beyond it, and
// the length is tested first so that the character is read only when there is one.
bool IsBoundary(std::string_view line, std::size_t at) {
    return at == line.size() || line[at] == '=' || line[at] == ' ';
}

}  // namespace

// "MTANGLE=15" matches MTANGLE, because the character at index 7 is "=". "MTFACTORY" alone matches
// nothing, as the entry includes " TEST". The result points into the constant table, so it stays
// valid and is not to be freed; it is nullptr for an unknown command.
const Command* FindCommand(std::string_view line) {
    const Command* best = nullptr;
    for (const Command& command : kCommands) {
        const std::size_t n = command.mnemonic.size();
        // Only a longer mnemonic can replace the one found, so an entry with a blank in it would
        // win over an entry for its first word alone.
        if (best && n <= best->mnemonic.size()) continue;
        // The prefix test has to come first: it ensures that the line is at least n characters
        // long, which IsBoundary relies on.
        if (StartsWithNoCase(line, command.mnemonic) && IsBoundary(line, n)) best = &command;
    }
    return best;
}

}  // namespace vadoreru::sim::vorrin
