/*
 * Checks the table that turns a number into a message text, and the step that fills %1 and %2 into
 * such a text. One group reads texts through LoadString and compares them with literals kept here,
 * so a change to one of those texts has to be made in both places. The other group runs
 * InsertArguments, first on literals alone and then on texts loaded from the table, which joins
 * the two steps. The tests share no state, so they can run in any order.
 */
#include "resources/string_table.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "resources/string_ids.h"

namespace vadoreru {
namespace {

using namespace std::string_view_literals;

// The text is a view of a string literal, which lives for the whole run, so rows can sit in
// constexpr tables without owning anything.
struct ExactText {
    int id;
    std::string_view text;
};

// Texts whose bytes are easy to get wrong: doubled blanks, line breaks, embedded quotes,
// apostrophes, a missing final full stop, a printf placeholder that is not %1.
constexpr ExactText kExactTexts[] = {
    {str::kTimeout, "A timeout error has occurred.  Operation aborted."},
    {str::kValueOutOfRange,
     "The value entered for this field is out of range.  The value must be between  %1 and %2."},
    {str::kChangeCablesReconfigurePort,
     "Please change the communications cables around so that this programs port connects to "
     "the logical Command Port.\nDo you want to reconfigure the PC's port parameters?"},
    {str::kGeographicPositionRequired,
     "The value entered into this field must be a valid geographical position in the form:\n"
     "Deg* Min' Secs\"\nwith the Southern and Western Hemispheres as negative values."},
    {str::kInvalidH86FileName,
     "Invalid file, please select a file with the format:\nmmnnbbaa.h86\nMM is the major version "
     "(00-99)\nnn is the minor version (00-99)\nbb is the build number (00-99) and\naa is the "
     "download area."},
    {str::kCouldNotGetSetFixRate,
     "An error occurred, could not get/set the Marconi Allstar GPS Position Fix Rate"},
    {str::kCouldNotOpenPort,
     "Could not open port \"%1\".  Please make sure that no other applications are using it.  "
     "Would you like to edit the port configuration?"},
    {str::kCouldNotGetSetHpBitRate, "An error occurred, could not get set the HP GPS Bit Rate."},
    {str::kConfirmDownloadFirmware,
     "About to download the firmware selected (%s).  Are you sure you want to continue?"},
    {str::kMayBeIncompatibleWithKernel,
     "Warning: Version %1 may be incompatible with the kernel version %2. Do you wish to "
     "continue with the download?"},
    {str::kMacroDocumentStrings, "\nMacro\nVorrin Macro\nMacro Files (*.mac)\n.mac\n\n"},
    {str::kFilterCsvFiles, "Comma Delimited Files (*.csv)|*.csv|All Files|*.*||"},
    {str::kPromptCanbusMode, "Set's the Vorrin Receiver's CANBUS mode."},
    {str::kReady, "Ready"},
};

TEST(StringTableTest, TrickyTextsAreExact) {
    for (const auto& c : kExactTexts) {
        SCOPED_TRACE(c.id);
        // The comparison covers length and bytes, so a single blank too few fails. EXPECT lets the
        // loop go on after a wrong row, and the trace above tells which id it was.
        EXPECT_EQ(LoadString(c.id), c.text);
    }
}

TEST(StringTableTest, LineBreaksAndQuotesAreSingleBytes) {
    // The view is read after the call has returned, so the text behind it has to outlive the call.
    const std::string_view position = LoadString(str::kGeographicPositionRequired);
    // The match runs across the quote and the line break, so it succeeds only if each is stored as
    // one character. An escape copied into the table as two characters would also leave a
    // backslash for the next check to find.
    EXPECT_NE(position.find("Secs\"\nwith"), std::string_view::npos);
    EXPECT_EQ(position.find('\\'), std::string_view::npos);
    const std::string_view h86 = LoadString(str::kInvalidH86FileName);
    // The breaks follow the introduction, the file pattern, the major, the minor and the build
    // line. The last line has none, which makes five for six lines.
    EXPECT_EQ(std::count(h86.begin(), h86.end(), '\n'), 5);
}

// The numbers are checked by static_assert, so a renumbered constant stops the build instead of
// failing a run. Only the two checks at the end read the table.
TEST(StringTableTest, ConstantsCarryTheirNumbers) {
    static_assert(str::kTimeout == 19);
    static_assert(str::kMemoryLow == 22);
    static_assert(str::kCommsInitFailed == 98);
    static_assert(str::kCouldNotLoadMacro == 118);
    static_assert(str::kBadCrc == 142);
    static_assert(str::kCouldNotOpenPort == 169);
    static_assert(str::kAutodownloadMode == 137);
    static_assert(str::kPromptRefresh == 1580);
    EXPECT_EQ(LoadString(str::kValueMustBeSelected), "A value must be selected for this field."sv);
    EXPECT_EQ(LoadString(str::kCommsError),
              "A communications error has occurred.  Operation aborted."sv);
}

TEST(StringTableTest, WindowTitleAndApplicationTitleAgree) {
    EXPECT_EQ(LoadString(str::kMainFrameTitle), "Quelm Receiver User's Toolkit"sv);
    // The titles are looked up under two constants, so changing the wording of one alone is caught
    // here.
    EXPECT_EQ(LoadString(str::kAppTitle), LoadString(str::kMainFrameTitle));
}

TEST(StringTableTest, UnknownNumbersGiveEmptyText) {
    // A number without a text gives an empty result rather than an error, also for negative
    // numbers and zero. 61799 is the last number of the toolkit's own block, so putting a text
    // there would break this test.
    for (int id : {-1, 0, 1, 5, 17, 5013, 57346, 61799, 99999}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(LoadString(id).empty());
    }
}

// The toolkit's own texts, kept under numbers of ours so that the dialogs' field checks, the save
// question and the file chooser read them from the table like every other message.
TEST(StringTableTest, ToolkitTextsLieInTheirOwnBlock) {
    constexpr ExactText kToolkit[] = {
        {str::kEnterInteger, "Enter an integer."},
        {str::kEnterIntegerInRange, "Enter an integer between %1 and %2."},
        {str::kEnterNumber, "Enter a number."},
        {str::kEnterNumberInRange, "Enter a number between %1 and %2."},
        {str::kEnterAtMostCharacters, "Enter no more than %1 characters."},
        {str::kSaveChangesQuestion, "Save changes to %1?"},
        {str::kCouldNotOpenDocumentFile, "Could not open the file \"%1\"."},
        {str::kFileExistsReplace, "%1 already exists.\nDo you want to replace it?"},
        {str::kFileNotFound, "%1\nFile not found.\nCheck the file name and try again."},
        {str::kFileDoesNotExistCreate, "%1\nThis file does not exist.\nDo you want to create it?"},
    };
    for (const auto& c : kToolkit) {
        SCOPED_TRACE(c.text);
        // Both ends belong to the block, which leaves room for 100 numbers. A text numbered
        // outside it fails even if its wording is right.
        EXPECT_GE(c.id, 61700);
        EXPECT_LE(c.id, 61799);
        EXPECT_EQ(LoadString(c.id), c.text);
    }
}

// One call of InsertArguments and its result. An empty arg2 is used where the text has no %2.
struct Insertion {
    std::string_view text;
    std::string_view arg1;
    std::string_view arg2;
    std::string_view expected;
};

TEST(InsertArgumentsTest, ReplacesPlaceholdersAndNothingElse) {
    // Arguments are chosen by number, not by position, and a repeated placeholder is filled each
    // time. Replacing %1 throughout and then %2 throughout would turn "[%1]" with the arguments
    // "%2" and "no" into "[no]"; the expected "[%2]" needs inserted text to be left out of the
    // search.
    constexpr Insertion kCases[] = {
        {"Could not open File %1.", "C:\\t\\a.tbl", "", "Could not open File C:\\t\\a.tbl."},
        {"switch to software version %1 in area %2?", "02.06.01", "2",
         "switch to software version 02.06.01 in area 2?"},
        {"%2 before %1", "one", "two", "two before one"},
        {"%1%1", "ab", "", "abab"},
        // A printf placeholder, a lone % and %3 are not arguments.
        {"firmware (%s) 100% %3", "x", "y", "firmware (%s) 100% %3"},
        {"ends with %", "x", "", "ends with %"},
        // An argument is inserted as it is, never expanded again.
        {"[%1]", "%2", "no", "[%2]"},
        {"", "x", "y", ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(InsertArguments(c.text, c.arg1, c.arg2), c.expected);
    }
}

TEST(InsertArgumentsTest, FillsMessagesFromTheTable) {
    // One argument is enough for a text that holds only %1. The quotes around the port name come
    // from the table, not from the argument.
    EXPECT_EQ(InsertArguments(LoadString(str::kCouldNotOpenPort), "COM3"),
              "Could not open port \"COM3\".  Please make sure that no other applications are "
              "using it.  Would you like to edit the port configuration?"sv);
    // The two blanks before %1 are part of the table's text and must survive the insertion.
    // Arguments are plain text, so the hexadecimal form stays as given.
    EXPECT_EQ(InsertArguments(LoadString(str::kValueOutOfRange), "0x00", "0xFF"),
              "The value entered for this field is out of range.  The value must be between  "
              "0x00 and 0xFF."sv);
    EXPECT_EQ(InsertArguments(LoadString(str::kEnterIntegerInRange), "0", "90"),
              "Enter an integer between 0 and 90."sv);
    EXPECT_EQ(InsertArguments(LoadString(str::kConfirmOverwriteActiveArea), "1", "02.05.09"),
              "About to overwrite the ACTIVE code in area 1 (version 02.05.09) with the firmware "
              "selected.  Are you sure you want to continue?"sv);
}

}  // namespace
}  // namespace vadoreru
