// The value-added services' settings: buffering, data rate and time-out read when they open and
// written on OK; clearing the buffer after a question; the buffered amount shown once.
#include <array>
#include <cstdint>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vorrin/vas.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::string QueriedText(const CVrnCmdArray& group) {
    return group.GetCount() > 0 ? group.GetAt(0).reply.Text() : std::string();
}

// Buffering on or off. Turning it off also acknowledges the client, so that the receiver stops
// waiting for one.
class CVrnVasEnableDlg final : public QuerySetDialog {
  public:
    explicit CVrnVasEnableDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kVasBuffering, str::kCouldNotGetSetVasBuffering) {}

  protected:
    void ShowDefaults() override { Controls().SetRadioIndex(ctl::kVasBufferingOff, 0); }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kVasBuffer, kQuery, group_tag::kDialogQuery, true);
    }

    // The whole value decides: "NONE" or "ONLINE" is no "ON".
    bool ShowQueried(const CVrnCmdArray& group) override {
        const int on = Trimmed(QueriedText(group)) == "ON" ? 1 : 0;
        Controls().SetRadioIndex(ctl::kVasBufferingOff, on);
        FocusRadio(*this, ctl::kVasBufferingOff, on);
        return true;
    }

    void SendSet() override {
        if (Controls().GetRadioIndex(ctl::kVasBufferingOff) == 1) {
            SendOwnGroup({{vorrin::kVasBuffer, "=ON"}}, false, group_tag::kDialogSet);
            return;
        }
        SendOwnGroup({{vorrin::kVasBuffer, "=OFF"}, {vorrin::kVasClientDelay, "=ACK"}}, false,
                     group_tag::kDialogSet);
    }
};

constexpr std::array<int, 4> kRateButtons = {ctl::kVasRate300, ctl::kVasRate600, ctl::kVasRate1200,
                                             ctl::kVasRate2400};
constexpr std::array<std::string_view, 4> kRates = {"300", "600", "1200", "2400"};

class CVrnVasRateDlg final : public QuerySetDialog {
  public:
    explicit CVrnVasRateDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kVasDataRate, str::kCouldNotGetSetVasDataRate) {}

  protected:
    void ShowDefaults() override { Check(0); }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kVasRate, kQuery, group_tag::kDialogQuery, true);
    }

    // Only an exact rate is checked; anything else leaves the choice to the user.
    bool ShowQueried(const CVrnCmdArray& group) override {
        const std::string text = QueriedText(group);
        int checked = -1;
        for (std::size_t i = 0; i < kRates.size(); ++i) {
            if (text == kRates[i]) checked = static_cast<int>(i);
        }
        Check(checked);
        if (checked >= 0) FocusRadio(*this, ctl::kVasRate300, checked);
        return true;
    }

    void SendSet() override {
        const std::optional<int> at = ReadRadio(*this, ctl::kVasRate300);
        if (!at) return;
        const std::string payload = "=" + std::string(kRates.at(static_cast<std::size_t>(*at)));
        SendCommand(family::kVorrin, vorrin::kVasRate, payload, group_tag::kDialogSet, true);
    }

  private:
    void Check(int position) {
        for (std::size_t i = 0; i < kRateButtons.size(); ++i)
            Controls().SetCheck(kRateButtons[i], static_cast<int>(i) == position);
    }
};

// Seconds, a signed 32-bit number on the receiver; 0 turns the time-out off.
constexpr IntegerField kTimeoutSeconds{0, 2147483646, INT32_MIN, INT32_MAX};

class CVrnVasClientDlg final : public QuerySetDialog {
  public:
    explicit CVrnVasClientDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kVasTimeout, str::kCouldNotGetSetVasTimeout) {}

  protected:
    void ShowDefaults() override { Controls().SetText(ctl::kVasTimeoutEdit, "60"); }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kVasClientDelay, kQuery, group_tag::kDialogQuery,
                    true);
    }

    // An answer without a number shows nothing rather than 0, which OK would write as "off".
    bool ShowQueried(const CVrnCmdArray& group) override {
        long seconds = 0;
        const bool read = ScanC(QueriedText(group), "%ld", &seconds) == 1;
        Controls().SetText(ctl::kVasTimeoutEdit, read ? FormatC("%ld", seconds) : "");
        return true;
    }

    void SendSet() override {
        const std::optional<long long> seconds =
            ReadInteger(*this, ctl::kVasTimeoutEdit, kTimeoutSeconds);
        if (!seconds) return;
        SendCommand(family::kVorrin, vorrin::kVasClientDelay,
                    FormatC("=%ld", static_cast<long>(*seconds)), group_tag::kDialogSet, true);
    }
};

// "Yes" clears the buffer; "No" closes without sending.
class CVrnVasClearDlg final : public CVrnReceiver {
  public:
    explicit CVrnVasClearDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kVasClear) {}

  protected:
    void OnOK() override {
        SendCommand(family::kVorrin, vorrin::kVasClear, kQuery, group_tag::kDialogSet, true);
    }

    void OnReply(int result, CVrnCmdArray& /*group*/) override {
        if (IsFailure(result)) return FailWith(str::kCouldNotClearVasBuffer);
        EndDialog(modal_result::kOk);
    }
};

// The buffered amount, read once; "Done" closes.
class CVrnVasStatusDlg final : public CVrnReceiver {
  public:
    explicit CVrnVasStatusDlg(CVrnRecBaseView& owner) : CVrnReceiver(owner, dlg::kVasStatus) {}

  protected:
    bool OnInitDialog() override {
        if (!Recording()) {
            SendCommand(family::kVorrin, vorrin::kVasStatus, kQuery, group_tag::kDialogQuery, true);
        }
        return true;
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        // The status shares the data rate's message.
        if (IsFailure(result)) return FailWith(str::kCouldNotGetSetVasDataRate);
        Controls().SetText(ctl::kVasStatusText, QueriedText(group) + " bytes");
        LockButtons(false);
    }
};

template <typename D>
int RunOne(CVrnRecBaseView& view) {
    D dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace

int RunVasBuffering(CVrnRecBaseView& view, int /*command*/) {
    return RunOne<CVrnVasEnableDlg>(view);
}

int RunVasDataRate(CVrnRecBaseView& view, int /*command*/) {
    return RunOne<CVrnVasRateDlg>(view);
}

int RunVasTimeout(CVrnRecBaseView& view, int /*command*/) {
    return RunOne<CVrnVasClientDlg>(view);
}

int RunVasClear(CVrnRecBaseView& view, int /*command*/) {
    return RunOne<CVrnVasClearDlg>(view);
}

int RunVasStatus(CVrnRecBaseView& view, int /*command*/) {
    return RunOne<CVrnVasStatusDlg>(view);
}

}  // namespace vadoreru
