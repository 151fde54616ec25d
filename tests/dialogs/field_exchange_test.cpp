// The field exchanges the receiver dialogs share: what each accepts, what it refuses with which
// message, and where the focus goes after a refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "dialogs/field_exchange.h"
#include "platform/core/dialog.h"
#include "platform/headless/scripted_user.h"
#include "platform/headless/virtual_time_driver.h"
#include "resources/string_ids.h"

namespace vadoreru {
namespace {

// Runs the shared field readers inside a modal dialog, worked by a scripted user on a virtual
// clock, and checks the value read, the refusal shown and the focus left behind. Exchange is the
// path for this: it scripts the typing and OK, opens a ProbeDialog whose OnOK calls the given
// read, and returns a Told. The value itself comes back through a variable the read lambda
// captures. Angle texts mostly go straight to ParseAngle, and the formatters are called directly,
// as neither needs a dialog.
constexpr int kProbeDialog = 64990;
constexpr int kField = 3001;

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

DialogTemplate ProbeTemplate() {
    DialogTemplate t;
    t.id = kProbeDialog;
    t.title = "Probe";
    // The buttons give the focus somewhere else to be: pressing OK moves it off the edit, so
    // finding it on kField afterwards shows that the read put it back.
    t.body = Column({Edit(kField), Buttons({OkButton(), CancelButton()})});
    return t;
}

// A dialog whose OK runs one field exchange.
class ProbeDialog final : public Dialog {
  public:
    ProbeDialog(EventLoop& loop, const DialogTemplate& tmpl, std::function<void(Dialog&)> read)
        : Dialog(loop, tmpl, kNoWindow), read_(std::move(read)) {}
    void OnOK() override {
        read_(*this);
        // Ends the dialog even when the read refused, so DoModal returns without a further
        // scripted step. The kOk result therefore says nothing about the read.
        EndDialog(modal_result::kOk);
    }

  private:
    std::function<void(Dialog&)> read_;
};

// What a read made of a text: the message shown (empty for none) and where the focus went.
struct Told {
    std::string message;
    // Stays 0 if the read never ran.
    int focus = 0;
};

// Types the text into the field, presses OK (which takes the focus) and runs the read; answers the
// message box when one is expected.
Told Exchange(const std::string& text, const std::function<void(Dialog&)>& read,
              int expectedMessage) {
    // The order matters: the loop is built on the clock and the driver on the loop, clock and
    // user, so each must outlive what is declared after it.
    VirtualClock clock;
    EventLoop loop{clock};
    ScriptedUser user;
    VirtualTimeDriver driver{loop, clock, &user};
    const DialogTemplate tmpl = ProbeTemplate();
    user.InDialog(kProbeDialog).Type(kField, text).Press(kIdOk);
    // An expectedMessage of 0 means no box, so no answer is scripted.
    if (expectedMessage != 0) user.AnswerMessageBox(expectedMessage, modal_result::kOk);
    Told told;
    bool done = false;
    // DoModal blocks until the dialog ends, so it runs as a loop task while RunUntil drives the
    // loop. The task refers to locals of this function, which waiting for done keeps alive for it.
    loop.PostIdleTask([&] {
        ProbeDialog dialog(loop, tmpl, [&](Dialog& d) {
            read(d);
            // Taken between the read and EndDialog, while the controls still exist and nothing
            // else has moved the focus.
            told.focus = d.Controls().Focus();
        });
        dialog.DoModal();
        done = true;
    });
    driver.RunUntil([&] { return done; });
    // A step left over means the dialog did not go as scripted, for instance that an expected
    // message box never came.
    EXPECT_TRUE(user.Finished()) << user.NextStep();
    if (!user.MessageBoxesSeen().empty()) told.message = user.MessageBoxesSeen().back().text;
    return told;
}

// The texts are compared exactly, so the two spaces before the lower limit belong to the
// expectation.
constexpr const char* kWordRange =
    "The value entered for this field is out of range.  The value must be between  0x0000 and "
    "0xFFFF.";
constexpr const char* kByteRange =
    "The value entered for this field is out of range.  The value must be between  0x00 and "
    "0xFF.";
constexpr const char* kNotHex =
    "The value entered for this field must be a hexadecimal number beginning with a 0x.";

// Accepted rows stop after the value and take the defaults, which mean no box and no text.
struct HexCase {
    const char* text;
    bool byte;                      // a byte field, else a word
    std::optional<unsigned> value;  // what is read, or nothing
    int message = 0;                // the refusal
    const char* messageText = "";
};

// Outer blanks and leading zeros do not count: 0x000000000001 reads as 1. Size never turns a
// well-formed number into a form error, as 0x10000000000000000, which needs 65 bits, is still out
// of range. A wrong character outweighs size, so 0x1234567890abcdefZ is refused for its form.
TEST(FieldExchange, HexadecimalFieldsTakeDigitsOnlyAndTellRangeFromForm) {
    const HexCase cases[] = {
        {"0x1234", false, 0x1234},
        {" 0X00ff ", false, 0xFF},
        {"FFFF", false, 0xFFFF},  // the "0x" may be left out
        {"0x000000000001", false, 0x1},
        {"0x12345", false, std::nullopt, str::kValueOutOfRange, kWordRange},
        {"123456789", false, std::nullopt, str::kValueOutOfRange, kWordRange},
        {"0x10000000000000000", false, std::nullopt, str::kValueOutOfRange, kWordRange},
        {"0x", false, std::nullopt, str::kHexNumberRequired, kNotHex},
        {"", false, std::nullopt, str::kHexNumberRequired, kNotHex},
        {"0x12 zz", false, std::nullopt, str::kHexNumberRequired, kNotHex},
        {"0x12zz", false, std::nullopt, str::kHexNumberRequired, kNotHex},
        {"0x1234567890abcdefZ", false, std::nullopt, str::kHexNumberRequired, kNotHex},
        {"-0x1", false, std::nullopt, str::kHexNumberRequired, kNotHex},
        {"0xFF", true, 0xFF},
        {"0x0", true, 0x0},
        {"0x100", true, std::nullopt, str::kValueOutOfRange, kByteRange},
        {"0xG", true, std::nullopt, str::kHexNumberRequired, kNotHex},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(std::string(c.byte ? "byte " : "word ") + c.text);
        std::optional<unsigned> read;
        const Told told = Exchange(
            c.text,
            [&](Dialog& d) { read = c.byte ? ReadHexByte(d, kField) : ReadHexWord(d, kField); },
            c.message);
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(told.message, c.messageText);
        if (c.message != 0) {
            EXPECT_EQ(told.focus, kField);
        }
    }
    // The formatters pad with zeros to the full width, four digits for a word and two for a byte.
    EXPECT_EQ(HexWordText(0xAB), "0x00AB");
    EXPECT_EQ(HexByteText(0xA), "0x0A");
}

struct IntegerCase {
    const char* text;
    IntegerField field;
    std::optional<long long> value;
    int box = 0;
    const char* message = "";
};

// A whole number of the field's type within its limits; anything else names the type's range
// (or the limits, for a number of the type outside them).
TEST(FieldExchange, IntegersNameTheTypesRangeOrTheFieldsLimits) {
    // The first pair is the field's limits, the second the type's range. 91 fits 0 to 255 but not
    // 0 to 90, so its message names 90; 256 does not fit the type, so its message names 255.
    const IntegerField angle{0, 90, 0, 255};
    // With no type range to name, text that is not a number gets the plain message, while 33 still
    // names the limits 1 and 32.
    const IntegerField untyped{1, 32, std::nullopt, std::nullopt};
    // Both kinds of range refusal share this id, so only the message text tells them apart.
    constexpr int kInRange = str::kEnterIntegerInRange;
    const IntegerCase cases[] = {
        {"15", angle, 15},
        {" 0 ", angle, 0},
        {"90", angle, 90},
        {"+7", angle, 7},
        {"91", angle, std::nullopt, kInRange, "Enter an integer between 0 and 90."},
        {"256", angle, std::nullopt, kInRange, "Enter an integer between 0 and 255."},
        {"-1", angle, std::nullopt, kInRange, "Enter an integer between 0 and 255."},
        {"1x", angle, std::nullopt, kInRange, "Enter an integer between 0 and 255."},
        {"1 2", angle, std::nullopt, kInRange, "Enter an integer between 0 and 255."},
        {"", angle, std::nullopt, kInRange, "Enter an integer between 0 and 255."},
        {"99999999999999999999", angle, std::nullopt, kInRange,
         "Enter an integer between 0 and 255."},
        {"32", untyped, 32},
        {"abc", untyped, std::nullopt, str::kEnterInteger, "Enter an integer."},
        {"33", untyped, std::nullopt, kInRange, "Enter an integer between 1 and 32."},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<long long> read;
        const Told told = Exchange(
            c.text, [&](Dialog& d) { read = ReadInteger(d, kField, c.field); }, c.box);
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(told.message, c.message);
        if (c.box != 0) {
            EXPECT_EQ(told.focus, kField);
        }
    }
}

// Both limits are included: 80 reads and 80.01 does not. NaN needs a check of its own, because it
// compares false with either limit and would pass a test for being below 0 or above 80.
TEST(FieldExchange, DecimalNumbersMustBeFiniteAndWithinTheLimits) {
    struct Case {
        const char* text;
        std::optional<double> value;
        int box;
        const char* message;
    };
    const Case cases[] = {
        {"65.5", 65.5, 0, ""},
        {" 0 ", 0.0, 0, ""},
        {"80", 80.0, 0, ""},
        {"80.01", std::nullopt, str::kEnterNumberInRange, "Enter a number between 0 and 80."},
        {"-0.5", std::nullopt, str::kEnterNumberInRange, "Enter a number between 0 and 80."},
        {"warm", std::nullopt, str::kEnterNumber, "Enter a number."},
        {"nan", std::nullopt, str::kEnterNumber, "Enter a number."},
        {"5,5", std::nullopt, str::kEnterNumber, "Enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<double> read;
        const Told told = Exchange(
            c.text, [&](Dialog& d) { read = ReadNumber(d, kField, 0, 80); }, c.box);
        // Exact comparison works here because 65.5, 0 and 80 have exact binary forms.
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(told.message, c.message);
        if (c.box != 0) {
            EXPECT_EQ(told.focus, kField);
        }
    }
}

struct AngleCase {
    const char* text;
    std::optional<double> degrees;
};

// A "-" makes the angle negative and must come first, with all three numbers after it; minutes and
// seconds stay below 60; after the seconds only their mark.
TEST(FieldExchange, AnglesNeedDegreesMinutesAndSecondsInRange) {
    // The sign covers the whole angle, so -5* 30' 0" is -5.5 and not -4.5. In 5* 30' 36 the
    // seconds add 36 / 3600 = 0.01 to 5.5, giving 5.51.
    const AngleCase cases[] = {
        {"5* 30' 0\"", 5.5},
        {"-5* 30' 0\"", -5.5},
        {"- 5* 30' 0.00\"", -5.5},
        {" 51*28'40.44\" ", 51 + 28 / 60.0 + 40.44 / 3600},
        {"5* 30' 36", 5.51},  // the seconds' mark may be left out
        {"0* 59' 59.99\"", 59 / 60.0 + 59.99 / 3600},
        {"-5* 30'", std::nullopt},
        {"5* 30'", std::nullopt},
        {"5 30 0", std::nullopt},
        {"5* 60' 0\"", std::nullopt},
        {"5* 0' 60\"", std::nullopt},
        {"5* -1' 0\"", std::nullopt},
        {"-5* -1' 0\"", std::nullopt},
        {"--5* 1' 0\"", std::nullopt},
        {"5* 30' 0\"-", std::nullopt},
        {"5* 30' 0\" 7", std::nullopt},
        {"5* nan' 0\"", std::nullopt},
        {"5* 0' nan\"", std::nullopt},
        {"inf* 0' 0\"", std::nullopt},
        {"", std::nullopt},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<double> read = ParseAngle(c.text);
        // Stops the test on a mismatch, so that degrees is dereferenced below only when it holds a
        // value.
        ASSERT_EQ(read.has_value(), c.degrees.has_value());
        if (read) {
            EXPECT_NEAR(*read, Radians(*c.degrees), 1e-12);
        }
    }
    // One refused text goes through the dialog as well, to cover the message box and the focus,
    // which ParseAngle has no part in.
    const Told told = Exchange(
        "-5* 30'", [](Dialog& d) { EXPECT_FALSE(ReadAngle(d, kField)); },
        str::kGeographicPositionRequired);
    EXPECT_EQ(told.focus, kField);
}

// Cutting keeps the text readable: rounding 59.999 seconds would show 60.00, which ParseAngle
// refuses. Yet 6 degrees must not come out as 5* 59' 59.99" through a tiny error in the conversion
// to radians and back.
TEST(FieldExchange, AnglesShowCutToHundredthsOfASecondAndReadBackWithinOne) {
    EXPECT_EQ(AngleText(Radians(5.5)), "5* 30' 0.00\"");
    EXPECT_EQ(AngleText(Radians(-(51 + 28 / 60.0 + 40.44 / 3600))), "-51* 28' 40.44\"");
    EXPECT_EQ(AngleText(Radians(6)), "6* 0' 0.00\"");
    EXPECT_EQ(AngleText(Radians(10 + 3599.999 / 3600)), "10* 59' 59.99\"");  // cut, not rounded
    EXPECT_EQ(AngleText(0), "0* 0' 0.00\"");
    const double hundredthOfASecond = Radians(0.01 / 3600);
    // 1e-7 degrees is 0.00036 seconds and may vanish in the text. -0.0015 degrees is -5.4 seconds,
    // so the minus sign has to survive although the whole degrees are 0.
    for (const double degrees :
         {0.0, 1e-7, 5.5, -5.5, 51.477916, -0.0015, 89.999999, -179.99999, 180.0, 12.3456789}) {
        SCOPED_TRACE(degrees);
        const std::string text = AngleText(Radians(degrees));
        const std::optional<double> back = ParseAngle(text);
        ASSERT_TRUE(back) << text;
        EXPECT_NEAR(*back, Radians(degrees), hundredthOfASecond) << text;
    }
}

TEST(FieldExchange, RequiredTextAndRadioSelectionRefuseNothingChosen) {
    const Told empty = Exchange(
        "", [](Dialog& d) { EXPECT_FALSE(ReadRequiredText(d, kField)); },
        str::kValueMustBeSelected);
    EXPECT_EQ(empty.message, "A value must be selected for this field.");
    EXPECT_EQ(empty.focus, kField);
    // An accepted text comes back as typed and shows no box.
    const Told typed = Exchange(
        "AB", [](Dialog& d) { EXPECT_EQ(ReadRequiredText(d, kField, 2), "AB"); }, 0);
    EXPECT_EQ(typed.message, "");
}

}  // namespace
}  // namespace vadoreru
