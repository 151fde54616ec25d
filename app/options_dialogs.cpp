/*
 * Holds the logic of three small dialogs: confirmation preferences, status update rate and program
 * information. Each keeps its value in a member, shows it in OnInitDialog and, where it can be
 * edited, writes it back in OnOK, so the caller reads the result after the dialog ends with OK.
 */
#include "app/options_dialogs.h"

#include <charconv>
#include <optional>
#include <string>

#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/dialogs.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"

namespace vadoreru {
namespace {

struct PreferenceBox {
    int control;
    std::uint32_t bit;
};
// Both loading and storing walk this table, so a further check box needs only a row here, its bit
// and its control.
constexpr PreferenceBox kPreferenceBoxes[] = {
    {ctl::kConfirmSoftwareSwitch, preference::kConfirmSoftwareSwitch},
    {ctl::kConfirmSoftwareDownload, preference::kConfirmSoftwareDownload},
    {ctl::kConfirmPortSwap, preference::kConfirmPortSwap},
};

// A whole number with optional blanks around it, as an edit box holds one.
std::optional<int> ParseInteger(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    int value = 0;
    auto [ptr, error] = std::from_chars(begin, end, value);
    // The number must fill the whole trimmed text: " 12 " gives 12, while "12s" stops early and
    // "99999999999" is out of range for int, so both give nullopt.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

CPreferenceDlg::CPreferenceDlg(EventLoop& loop, WindowId owner, std::uint32_t preferenceWord)
    : Dialog(loop, *FindDialogTemplate(dlg::kPreferences), owner), word_(preferenceWord) {}

bool CPreferenceDlg::OnInitDialog() {
    for (const PreferenceBox& box : kPreferenceBoxes) {
        Controls().SetCheck(box.control, (word_ & box.bit) != 0);
    }
    return true;
}

void CPreferenceDlg::OnOK() {
    for (const PreferenceBox& box : kPreferenceBoxes) {
        if (Controls().GetCheck(box.control)) {
            word_ |= box.bit;
        } else {
            // Only the bits in the table change: a word of 0x9 with just the port swap box checked
            // becomes 0xC, keeping 0x8.
            word_ &= ~box.bit;
        }
    }
    EndDialog(modal_result::kOk);
}

CUpdateRateDlg::CUpdateRateDlg(EventLoop& loop, WindowId owner, int updateRateMs)
    : Dialog(loop, *FindDialogTemplate(dlg::kUpdateRate), owner), rateMs_(updateRateMs) {}

bool CUpdateRateDlg::OnInitDialog() {
    // Whole seconds only: 2500 ms shows as 2, and pressing OK then stores 2000.
    Controls().SetText(ctl::kUpdateRateEdit, std::to_string(rateMs_ / 1000));
    return true;
}

void CUpdateRateDlg::OnOK() {
    using Icon = MessageBoxRequest::Icon;
    using Buttons = MessageBoxRequest::Buttons;
    const std::optional<int> seconds = ParseInteger(Controls().GetText(ctl::kUpdateRateEdit));
    // The range check comes before the multiplication, so the product is at most 65000. A rejected
    // entry leaves rateMs_ as it was and the dialog open.
    if (!seconds || *seconds < kMinSeconds || *seconds > kMaxSeconds) {
        ShowStringMessage(Loop(), Id(), str::kEnterIntegerInRange, Icon::kWarning, Buttons::kOk,
                          std::to_string(kMinSeconds), std::to_string(kMaxSeconds));
        Controls().SetFocus(ctl::kUpdateRateEdit);
        return;
    }
    rateMs_ = *seconds * 1000;
    EndDialog(modal_result::kOk);
}

CAboutDlg::CAboutDlg(EventLoop& loop, WindowId owner, VersionTexts versions)
    : Dialog(loop, *FindDialogTemplate(dlg::kAbout), owner), versions_(std::move(versions)) {}

bool CAboutDlg::OnInitDialog() {
    Controls().SetText(ctl::kAboutName, "Vadoreru");
    Controls().SetText(ctl::kAboutProductVersion, versions_.productVersion);
    Controls().SetText(ctl::kAboutAuthor, versions_.author);
    Controls().SetText(ctl::kAboutLegalNotice, versions_.legalNotice);
    return true;
}

}  // namespace vadoreru
