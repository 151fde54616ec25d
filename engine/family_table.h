#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "commands/vrn_cmd_array.h"
#include "engine/line_dialect.h"
#include "engine/status_parser.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/window_id.h"

namespace vadoreru {

// How the status window's form shows a family, on top of the form's no-receiver state.
struct FamilyLayout {
    struct Relabel {
        int labelId;
        int stringId;                     // the label's text in the string table …
        std::string_view identifierName;  // … or this name when the table has none
    };
    // The group box title is the prefix, the form's own title, then the suffix.
    std::string_view titlePrefix;
    std::string_view titleSuffix;
    std::span<const Relabel> relabels;
    std::span<const int> shownValues;  // value controls of lines the family shows
    bool showsGpsType = false;         // the GPS type line shows the GPS type, not the channel
    bool channelLabels = false;        // the channel and stations labels follow their prefixes
    bool outputFormatAsSecondVersion = false;  // the second version line shows the output format
};

// Everything the engine knows about one receiver family, one row per family in probe order (the
// way gpsd keeps a table of drivers). A family's row lives in its folder (engine/<family>/
// family.cpp); adding a family is one folder and one entry in Families().
struct FamilyRow {
    int mask;                        // the document's family code and its commands' family mask
    std::string_view key;            // its name on the command line and in JSON: "ostrel-mkiv"
    std::string_view alias;          // another name the command line accepts, or empty
    std::string_view probeName;      // "Testing for %s Receiver ...": "MkIV"
    std::string_view displayName;    // "Ostrel MkIV"
    std::string_view macroName;      // what a macro made for it is called: "Ostrel"
    std::int32_t macroFamilyNumber;  // the macro file's family number (divided by 100000)
    const LineDialect& dialect;
    // The family's status passes; rows that share a maker (MkIV and MkV) share one parser.
    std::unique_ptr<FamilyStatus> (*makeStatus)();
    // Appends the identification probe; rows that share it are probed once, where the first of
    // them stands in the table.
    void (*addProbe)(CVrnCmdArray& group);
    // The family an answered probe command identifies, or 0.
    int (*identifiedBy)(const CVrnCmd& answered);
    // The listeners a receiver of this family needs (it streams sentences); nullptr for none.
    std::unique_ptr<CVrnCmdArray> (*buildListeners)(WindowId replyWindow) = nullptr;
    // A new update rate reads pass 1 at once and polls this slowly afterwards; 0: the rate.
    int pollMsAfterRateChange = 0;
    // The "Automatic" channel selection (command 32882); nullptr where there is none.
    std::unique_ptr<CVrnCmdArray> (*buildAutomaticChannel)(const CVrnRecDoc& doc,
                                                           WindowId replyWindow) = nullptr;
    FamilyLayout layout;
};

// Every family, in probe order.
std::span<const FamilyRow* const> Families();

// The row of a family mask (1, 2, 4, 8); nullptr for none or an unknown one.
const FamilyRow* FindFamily(int mask);

// The row named by a command-line key or alias; nullptr for none.
const FamilyRow* FindFamilyByKey(std::string_view key);

}  // namespace vadoreru
