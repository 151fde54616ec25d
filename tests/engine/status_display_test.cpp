// The status window's texts and family layouts, from the receiver document.
#include "engine/status_display.h"

#include <gtest/gtest.h>

#include "commands/vrn_cmd.h"
#include "resources/control_ids.h"
#include "tests/support/null_serial_port.h"

namespace vadoreru {
namespace {

// Returns "(absent)" when no entry has the id, which keeps a text that was left out apart from one
// that is present but empty.
std::string TextOf(const std::vector<StatusText>& texts, int id) {
    for (const StatusText& t : texts)
        if (t.id == id) return t.text;
    return "(absent)";
}

// Input is seconds since the start of 1970 in UTC, and -1 gives an empty text. The leading number
// is the three-digit day of the year: 23 December 2026 is 365 - 8 = 357. The two rows from 2000
// are 86401 seconds apart and step from day 059 to 061, across the whole leap day.
TEST(StatusDisplay, ReceiverClockIsDayOfYearFirstInEnglishUtc) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {-1, ""},
        {1104537600, "001 Jan 01 00:00:00 2005 UTC"},
        {915148800, "001 Jan 01 00:00:00 1999 UTC"},
        {1798025076, "357 Dec 23 11:24:36 2026 UTC"},
        {951782399, "059 Feb 28 23:59:59 2000 UTC"},
        {951868800, "061 Mar 01 00:00:00 2000 UTC"},  // a leap year's day 60 is 29 February
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatReceiverClock(c.seconds), c.text) << c.seconds;
}

// Each row samples a layout: its title, one label's text, one value line that must be visible and
// one that must be hidden.
TEST(StatusDisplay, EachFamilyHasItsTitleLabelsAndLines) {
    struct Case {
        int family;
        const char* title;
        int label;
        const char* labelText;
        int shown;
        int hidden;
    };
    const Case cases[] = {
        {family::kNone, "Receiver Configuration:", ctl::kSignalPowerLabel,
         "Signal Power:", ctl::kSerialNumberText, ctl::kModelText},
        {family::kVorrin, "Vorrin Receiver Configuration:", ctl::kDataMemoryLabel,
         "Data Memory:", ctl::kModelText, ctl::kSoftwareVersionText},
        {family::kOstrelMkIV, "Ostrel Receiver Configuration: MkIV", ctl::kDataStatusLabel,
         "Alarm Status:", ctl::kDataMemoryText, ctl::kModelText},
        {family::kOstrelMkV, "Ostrel Receiver Configuration: MkV", ctl::kGpsTypeLabel,
         "Channel:", ctl::kDetectorModeText, ctl::kModelOptionsText},
        {family::kZemba, "Zemba Receiver Configuration:", ctl::kSignalPowerLabel,
         "Signal Status:", ctl::kSoftwareVersionText, ctl::kDetectorModeText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The second argument is the title expected back unchanged for kNone; the other families
        // are expected to give their own.
        const StatusLayout layout = LayoutForFamily(c.family, "Receiver Configuration:");
        EXPECT_EQ(layout.groupTitle, c.title);
        // Starts false so that a layout without the label fails, just as one with the wrong text
        // does.
        bool labelled = false;
        for (const auto& label : layout.labels)
            if (label.id == c.label) labelled = label.text == c.labelText;
        EXPECT_TRUE(labelled) << c.labelText;
        for (const auto& line : layout.lines) {
            if (line.valueId == c.shown) {
                EXPECT_TRUE(line.visible);
            }
            if (line.valueId == c.hidden) {
                EXPECT_FALSE(line.visible);
            }
        }
    }
}

TEST(StatusDisplay, HintsSelectTheirPartsAndTheFamilyDecidesTheChannelLine) {
    // Declared before the document, so it is destroyed after the document that was built on it.
    testing::NullSerialPort port;
    CVrnRecDoc doc(port);
    // With this family the GPS type line carries the channel text, so "01 AORE" is expected below
    // and not "G12". Its label joins the prefix and the name: "Auto " and "Channel:" give "Auto
    // Channel:".
    doc.familyCode = family::kOstrelMkV;
    doc.serialNumber = 2102345;
    doc.gpsType = "G12";
    doc.status.channelText = "01 AORE";
    doc.status.channelLabelPrefix = "Auto ";
    doc.status.signalPowerText = "+3.5 V";
    // Hint 8 brings the serial number and the GPS type line but leaves out the signal power, which
    // hint 1 brings.
    const auto statics = StatusTexts(doc, 8);
    EXPECT_EQ(TextOf(statics, ctl::kSerialNumberText), "2102345");
    EXPECT_EQ(TextOf(statics, ctl::kGpsTypeText), "01 AORE");
    EXPECT_EQ(TextOf(statics, ctl::kGpsTypeLabel), "Auto Channel:");
    EXPECT_EQ(TextOf(statics, ctl::kSignalPowerText), "(absent)");
    EXPECT_EQ(TextOf(StatusTexts(doc, 1), ctl::kSignalPowerText), "+3.5 V");
    doc.familyCode = family::kVorrin;
    // Drops the serial number and GPS type set above, so the texts built next must not show the
    // earlier receiver's values.
    doc.ForgetIdentity();
    // Hint 0 yields all four texts checked here. They must be present and empty, since TextOf
    // would return "(absent)" for a missing one.
    const auto all = StatusTexts(doc, 0);
    EXPECT_EQ(TextOf(all, ctl::kSerialNumberText), "");
    EXPECT_EQ(TextOf(all, ctl::kGpsTypeText), "");
    EXPECT_EQ(TextOf(all, ctl::kSignalPowerText), "");
    EXPECT_EQ(TextOf(all, ctl::kReceiverClockText), "");
}

}  // namespace
}  // namespace vadoreru
