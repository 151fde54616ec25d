#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/painted_widgets.h"
#include "tests/qt/qt_environment.h"

namespace vadoreru {
namespace {

constexpr int kWidth = 101;  // an inner width of 100 pixels
constexpr int kHeight = 24;

QImage Paint(std::int32_t position, const std::string& text, const std::string& name) {
    ProgressBarWidget bar;
    bar.resize(kWidth, kHeight);
    bar.SetRange(100);
    bar.SetPos(position, false);
    bar.SetText(text);
    return testing::SaveScreenshot(bar, name).convertToFormat(QImage::Format_RGB32);
}

TEST(ProgressBarPixels, RangeHundredAtThirtySevenFillsThirtySevenPercent) {
    const QImage image = Paint(37, "", "progress_37");
    ASSERT_EQ(image.width(), kWidth);
    ASSERT_EQ(image.height(), kHeight);
    const QRgb black = qRgb(0, 0, 0), green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
    // The frame's left and top lines only.
    for (int y = 0; y < kHeight; ++y)
        EXPECT_EQ(image.pixel(0, y), black) << y;
    for (int x = 0; x < kWidth; ++x)
        EXPECT_EQ(image.pixel(x, 0), black) << x;
    // Row 1 lies above any label: columns 1 … 37 done, 38 … 100 remaining.
    for (int x = 1; x < kWidth; ++x) {
        EXPECT_EQ(image.pixel(x, 1), x <= 37 ? green : red) << x;
    }
    EXPECT_EQ(image.pixel(kWidth - 1, kHeight - 1), red);  // no frame at the right or bottom
}

TEST(ProgressBarPixels, LabelIsThePercentageOrTheFirstNineteenCharactersOfTheText) {
    const QImage percent = Paint(37, "", "progress_percent");
    const QImage typed37 = [] {
        // "37%" as a text paints exactly what the percentage paints.
        return Paint(37, "37%", "progress_text_37");
    }();
    EXPECT_EQ(percent, typed37);

    const QImage checking = Paint(37, "Checking File", "progress_checking_file");
    EXPECT_NE(checking, percent);

    const QImage longText = Paint(37, "Downloading area 03 of 11", "progress_long_text");
    const QImage first19 = Paint(37, "Downloading area 03", "progress_first_19");
    EXPECT_EQ(longText, first19);

    // A label is drawn at all: the middle row is not a plain fill.
    const QImage bare = [] {
        ProgressBarWidget bar;
        bar.resize(kWidth, kHeight);
        bar.SetRange(100);
        bar.SetPos(37, false);
        bar.SetText(std::string(1, ' '));
        return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }();
    EXPECT_NE(bare, percent);
}

TEST(ProgressBarPixels, RemainderColourIsReplacedWithoutRepaintAndReturned) {
    ProgressBarWidget bar;
    EXPECT_EQ(bar.SetRemainderColour(QColor(0, 0, 255)), QColor(255, 0, 0));
    EXPECT_EQ(bar.RemainderColour(), QColor(0, 0, 255));
    EXPECT_EQ(bar.DoneColour(), QColor(0, 255, 0));
    EXPECT_EQ(bar.FrameColour(), QColor(0, 0, 0));
}

}  // namespace
}  // namespace vadoreru
