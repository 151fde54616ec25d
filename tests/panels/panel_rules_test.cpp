// The panels' rules on their own: the diagnostic report's decoding, the GGA fix, and the list that
// follows a stream (its cap and when it scrolls).
#include <gtest/gtest.h>

#include <string>

#include "dialogs/panels/diagnostic_report.h"
#include "dialogs/panels/gga_fix.h"
#include "dialogs/panels/panel_list.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"

namespace vadoreru {
namespace {

// 2026-12-16 13:07:59 UTC.
constexpr std::int64_t k130759 = 1797426479;

TEST(DiagnosticReport, FieldsUnitsFlagsAndTime) {
    const DiagnosticReport full =
        DecodeDiagnosticReport("12,3,4,7,0.001,0.002,0.010,1.20,1.25,1.31,-120,10101,5", k130759);
    DiagnosticReport want;
    want.quality = "12";
    want.syncErrors = "3";
    want.decodeErrors = "4";
    want.region = "7";
    want.bitErrorRateMin = "0.001";
    want.bitErrorRateAverage = "0.002";
    want.bitErrorRateMax = "0.010";
    want.signalMin = "1.20V";
    want.signalAverage = "1.25V";
    want.signalMax = "1.31V";
    want.tuningOffset = "-120Hz";
    want.status = "R - S - F";
    want.service = "5";
    want.lastUpdated = "13:07";  // whatever the PC's time zone
    EXPECT_EQ(full, want);

    // Fewer fields leave the rest empty, units and flags included.
    const DiagnosticReport shortOne = DecodeDiagnosticReport("12,3", k130759);
    EXPECT_EQ(shortOne.syncErrors, "3");
    EXPECT_EQ(shortOne.decodeErrors, "");
    EXPECT_EQ(shortOne.signalMin, "");
    EXPECT_EQ(shortOne.tuningOffset, "");
    EXPECT_EQ(shortOne.status, "");
    EXPECT_EQ(shortOne.service, "");
    EXPECT_EQ(DecodeDiagnosticReport("", 0).lastUpdated, "00:00");
}

TEST(DiagnosticReport, StatusFlagLetters) {
    const struct {
        const char* flags;
        const char* shown;
    } cases[] = {
        {"10101", "R - S - F"}, {"00000", "- - - - -"}, {"1", "- - - - F"},
        {"11111", "R C S L F"}, {"01", "- - - L -"},    {"2X1", "- - S - -"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusFlagLetters(c.flags), c.shown) << c.flags;
}

TEST(GgaFix, ReadsTheSentenceFormsOfBothFamilies) {
    const std::optional<GgaFix> ostrel =
        ReadGgaFix("$GPGGA,130759.00,5128.6740,N,00000.0900,W,2,09,0.9,45.2,M,47.0,M,3.0,0101*4A");
    ASSERT_TRUE(ostrel);
    EXPECT_EQ(ostrel->utcTime, "130759.00");
    EXPECT_NEAR(*ostrel->latitude, 51.4779, 1e-4);
    EXPECT_NEAR(*ostrel->longitude, -0.0015, 1e-4);
    EXPECT_EQ(ostrel->quality, 2);
    EXPECT_EQ(ostrel->satellites, 9);
    EXPECT_DOUBLE_EQ(*ostrel->hdop, 0.9);
    EXPECT_DOUBLE_EQ(*ostrel->altitude, 45.2);
    EXPECT_EQ(GgaFixText(*ostrel),
              "51\xC2\xB0"
              "28.674'N 0\xC2\xB0"
              "00.090'W  DGPS  9 sats  HDOP 0.9  45.2 m");

    // Without its checksum, as a Zemba's sentence is shown; the southern hemisphere.
    const std::optional<GgaFix> zemba =
        ReadGgaFix("$GPGGA,000001.00,3352.0000,S,15112.0000,E,1,05,2.5,12.0,M,,M,,");
    ASSERT_TRUE(zemba);
    EXPECT_NEAR(*zemba->latitude, -33.8667, 1e-4);
    EXPECT_NEAR(*zemba->longitude, 151.2, 1e-4);

    // No fix yet: empty fields.
    const std::optional<GgaFix> none = ReadGgaFix("$GPGGA,,,,,,0,00,,,M,,M,,*66");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->latitude);
    EXPECT_EQ(GgaFixText(*none), "No fix");

    for (const char* bad : {"", "$GPGSV,1,2", "$GPGGA,1,2", "$GPGGA,,,,,,x,00,,,M,,M,,",
                            "$GPGGA,1,9100.0,N,00000.0,E,1,05,1,1,M,,M,,"}) {
        const std::optional<GgaFix> fix = ReadGgaFix(bad);
        EXPECT_TRUE(!fix || !fix->latitude) << bad;
    }
}

class StreamList : public ::testing::Test {
  protected:
    StreamList() : form(*FindDialogTemplate(dlg::kGpsDataForm)) { form.SetVisibleRows(kList, 10); }
    void Append(int n) {
        for (int i = 0; i < n; ++i)
            AppendStreamLine(form, kList, "line " + std::to_string(next++));
    }
    static constexpr int kList = ctl::kGpsDataList;
    DialogModel form;
    int next = 0;
};

TEST_F(StreamList, KeepsTheLast360Lines) {
    Append(360);
    EXPECT_EQ(form.GetCount(kList), 360);
    EXPECT_EQ(form.GetItemText(kList, 0), "line 0");
    Append(1);  // the 361st removes the oldest
    EXPECT_EQ(form.GetCount(kList), 360);
    EXPECT_EQ(form.GetItemText(kList, 0), "line 1");
    EXPECT_EQ(form.GetItemText(kList, 359), "line 360");
}

TEST_F(StreamList, FollowsOnlyWhileTheLastLineIsInView) {
    Append(25);
    EXPECT_EQ(form.GetTopIndex(kList), 15);  // the new line at the bottom of the view
    // The user scrolls up: new lines do not move the view.
    ASSERT_TRUE(form.UserScroll(kList, 3));
    Append(5);
    EXPECT_EQ(form.GetTopIndex(kList), 3);
    // Back at the end, the list follows again.
    ASSERT_TRUE(form.UserScroll(kList, 20));
    Append(1);
    EXPECT_EQ(form.GetTopIndex(kList), 21);
}

TEST_F(StreamList, AFullListKeepsTheLinesInViewWhenTheOldestGo) {
    Append(360);
    ASSERT_TRUE(form.UserScroll(kList, 100));
    const std::string shown = form.GetItemText(kList, 100);
    Append(2);
    EXPECT_EQ(form.GetTopIndex(kList), 98);
    EXPECT_EQ(form.GetItemText(kList, 98), shown);
    // Following at the end of a full list: the new line stays the last in view.
    ASSERT_TRUE(form.UserScroll(kList, 350));
    Append(1);
    EXPECT_EQ(form.GetTopIndex(kList), 350);
    EXPECT_EQ(form.GetItemText(kList, 359), "line 362");
}

}  // namespace
}  // namespace vadoreru
