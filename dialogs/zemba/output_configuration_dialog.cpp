// Zemba Output Configuration: the COMMAND/DATA port grid. It reads both ports when it opens and
// writes them on "Apply" (the OK button), staying open so that several changes can be applied in
// one visit; "Exit" (Cancel) ends it at any time, a reply still on its way is then dropped with
// the window.
#include <array>
#include <string>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "dialogs/vrn_receiver.h"
#include "dialogs/zemba/output_ports.h"
#include "dialogs/zemba/zemba_outputs.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

// The two ports in the order they are queried and set.
constexpr std::array<char, 2> kPorts{kZembaCommandPort, kZembaDataPort};

struct OutputControls {
    int label;
    std::array<int, 2> boxes;  // COMMAND port, DATA port
};
constexpr std::array<OutputControls, kZembaOutputCount> kRows{{
    {ctl::kZembaHpCaption, {ctl::kZembaCommandHp, ctl::kZembaDataHp}},
    {ctl::kZembaVbsCaption, {ctl::kZembaCommandVbs, ctl::kZembaDataVbs}},
    {ctl::kZembaRtcmCaption, {ctl::kZembaCommandRtcm, ctl::kZembaDataRtcm}},
    {ctl::kZembaGlonassCaption, {ctl::kZembaCommandGlonass, ctl::kZembaDataGlonass}},
    {ctl::kZembaRawCaption, {ctl::kZembaCommandRaw, ctl::kZembaDataRaw}},
}};

class COutputConfiguration final : public CVrnReceiver {
  public:
    explicit COutputConfiguration(CVrnRecBaseView& owner)
        : CVrnReceiver(owner, dlg::kZembaOutputConfiguration) {}

    bool StaysOpenOnOk() const override { return true; }
    // The last apply was answered (a failure since counts against it).
    bool Applied() const { return applied_; }

  protected:
    bool OnInitDialog() override {
        SendBuilt(
            [&] {
                auto group = NewGroup();
                for (char port : kPorts)
                    group->Add(
                        Command(family::kZemba, zemba::kOutputFormat, std::string(",") + port));
                return group;
            },
            group_tag::kDialogQuery, false);
        return true;
    }

    void OnReply(int result, CVrnCmdArray& group) override {
        if (IsFailure(result)) {
            applied_ = false;
            return FailWith(str::kCouldNotGetSetZembaOutputs);
        }
        if (group.tag == group_tag::kDialogQuery) {
            for (std::size_t p = 0; p < kPorts.size() && static_cast<int>(p) < group.GetCount();
                 ++p) {
                const std::string reply = group.GetAt(static_cast<int>(p)).reply.Text();
                outputs_[p] = PortOutputsOfReply(reply);
                read_[p] = !reply.empty();
            }
            for (const OutputControls& row : kRows) {
                Controls().Enable(row.label, true);
                for (int box : row.boxes)
                    Controls().Enable(box, true);
            }
        } else {
            applied_ = true;
            // What was applied is known from now on.
            for (std::size_t p = 0; p < kPorts.size(); ++p)
                read_[p] = read_[p] || changed_[p];
        }
        changed_ = {};
        Controls().Enable(kIdCancel, true);
        Show();
    }

    // Apply: the ports that were read or changed; a port the receiver did not report and the
    // user left alone keeps what it carries instead of being switched off.
    void OnOK() override {
        ReadControls();
        std::array<std::string, 2> payloads;
        int count = 0;
        for (std::size_t p = 0; p < kPorts.size(); ++p) {
            if (read_[p] || changed_[p])
                payloads[count++] = PortOutputsPayload(kPorts[p], outputs_[p]);
        }
        if (count == 0) return;
        Controls().Enable(kIdOk, false);
        SendBuilt(
            [&] {
                auto group = NewGroup();
                for (int i = 0; i < count; ++i)
                    group->Add(Command(family::kZemba, zemba::kSetOutputFormat, payloads[i]));
                return group;
            },
            group_tag::kDialogSet, false);
    }

    void OnControl(int id, ControlEvent event) override {
        if (event != ControlEvent::kClicked) return;
        for (std::size_t r = 0; r < kRows.size(); ++r) {
            for (std::size_t p = 0; p < kPorts.size(); ++p) {
                if (kRows[r].boxes[p] != id) continue;
                ReadControls();
                changed_[p] = true;
                if (KeepPortRule(outputs_[p], static_cast<ZembaOutput>(r))) Show();
                Controls().Enable(kIdOk, true);
                return;
            }
        }
    }

  private:
    void ReadControls() {
        for (std::size_t r = 0; r < kRows.size(); ++r) {
            for (std::size_t p = 0; p < kPorts.size(); ++p)
                outputs_[p][r] = Controls().GetCheck(kRows[r].boxes[p]);
        }
    }

    void Show() {
        for (std::size_t r = 0; r < kRows.size(); ++r) {
            for (std::size_t p = 0; p < kPorts.size(); ++p)
                Controls().SetCheck(kRows[r].boxes[p], outputs_[p][r]);
        }
    }

    std::array<PortOutputs, 2> outputs_{};
    std::array<bool, 2> read_{};     // the receiver reported the port
    std::array<bool, 2> changed_{};  // the user clicked one of its boxes since the last reply
    bool applied_ = false;
};

}  // namespace

int RunZembaOutputConfiguration(CVrnRecBaseView& view, int /*command*/) {
    COutputConfiguration dialog(view);
    const int result = view.RunDialog(dialog);
    // "Exit" is the only way out: the visit counts as OK when something was applied.
    return dialog.Applied() ? modal_result::kOk : result;
}

}  // namespace vadoreru
