/*
 * Checks the typed link options and turns them into a family code and line settings.
 * CheckLinkOptions serves commands that talk to a receiver, CheckRecordOptions those that write a
 * macro; both share the family and time-out check and return the first problem found, as text for
 * the user.
 */
#include "cli/link_options.h"

#include <array>

#include "commands/vrn_cmd.h"
#include "commands/wire_text.h"
#include "engine/family_table.h"
#include "link/maint_access_code.h"
#include "link/port_settings.h"

namespace vadoreru {

namespace {

// The baud choice whose rate is rate (the automatic sequence is choice 10), or nullopt.
std::optional<int> BaudChoiceOf(int rate) {
    // Stops before the automatic choice, so a typed rate selects a fixed choice and never the
    // automatic sequence.
    for (int choice = 0; choice < kAutoBaudChoice; ++choice) {
        if (BaudRateOfChoice(choice) == rate) return choice;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> FamilyChoiceCode(std::string_view name) {
    if (name == "auto") return family::kNone;
    if (const FamilyRow* row = FindFamilyByKey(name)) return row->mask;
    return std::nullopt;
}

std::string_view FamilyDisplayName(int familyCode) {
    const FamilyRow* row = FindFamily(familyCode);
    return row ? row->displayName : "none";
}

std::optional<LineSettings> LineSettingsFor(const LinkOptions& options, std::string& error) {
    // The simulator is addressed as a port too, its name being "SIM:" and the family. A given port
    // wins over simulate.
    LineSettings line =
        FactoryLineSettings(options.port.empty() ? "SIM:" + options.simulate : options.port);
    if (options.baud == "auto") {
        line.baudChoice = kAutoBaudChoice;
        line.baudRate = *BaudRateOfChoice(kAutoBaudChoice);
        return line;
    }
    int rate = 0;
    char extra = 0;
    // The extra %c catches trailing characters: "9600" converts one item and is accepted, "9600x"
    // converts two and is refused.
    const std::optional<int> choice =
        ScanC(options.baud, "%d%c", &rate, &extra) == 1 ? BaudChoiceOf(rate) : std::nullopt;
    if (!choice) {
        error = "--baud: \"" + options.baud +
                "\" is not one of 150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600 or "
                "auto";
        return std::nullopt;
    }
    line.baudChoice = *choice;
    line.baudRate = rate;
    return line;
}

namespace {

std::string CheckFamilyAndTimeout(const LinkOptions& options) {
    if (!FamilyChoiceCode(options.family))
        return "--family: \"" + options.family +
               "\" is not one of auto, vorrin, zemba, ostrel-mkiii, ostrel-mkiv, ostrel-mkv";
    // Written as a negated range so that a NaN, which fails every comparison, is refused as well.
    if (!(options.timeoutS > 0 && options.timeoutS <= 3600))
        return "--timeout: give seconds from more than 0 to 3600";
    return {};
}

}  // namespace

std::string CheckRecordOptions(const LinkOptions& options) {
    if (!options.port.empty() || !options.simulate.empty())
        return "--record writes a macro and talks to no receiver: leave out --port and --simulate";
    return CheckFamilyAndTimeout(options);
}

std::string CheckLinkOptions(const LinkOptions& options) {
    // The two are equal when both are empty or both are given, so this one test refuses either
    // case.
    if (options.port.empty() == options.simulate.empty())
        return "give either --port NAME or --simulate FAMILY";
    if (std::string problem = CheckFamilyAndTimeout(options); !problem.empty()) return problem;
    if (options.updateRateMs < 100 || options.updateRateMs > 60000)
        return "--update-rate: give milliseconds from 100 to 60000";
    // The code itself is never repeated in a message.
    if (!options.accessCode.empty() && !ParseAccessCode(options.accessCode))
        return "--access-code (or VADORERU_ACCESS_CODE): give a 32-bit decimal number";
    std::string error;
    // Run here just for its message about a bad rate; the settings are dropped, and a caller gets
    // them by calling LineSettingsFor itself.
    if (!LineSettingsFor(options, error)) return error;
    return {};
}

}  // namespace vadoreru
