#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialogs/common/port_lines.h"
#include "dialogs/vrn_receiver.h"
#include "platform/core/serial_port.h"

namespace vadoreru {

// Reads and changes the line settings of one of the receiver's own ports. For the port the PC
// talks through (withLine), the PC's port follows: the document takes the new line settings
// before the group goes (the engine reopens the port with them once the change has been written),
// the stored "CmdPort" settings only once the receiver has taken the change, and the port is
// opened again half a second later. A refused change puts the PC back on its old settings.
class CVrnPortConfigDlg final : public CVrnReceiver {
  public:
    struct Arguments {
        std::string portName;
        bool newFirmware = true;
        bool swapped = false;
        int code = 0;
        bool withLine = false;
    };
    CVrnPortConfigDlg(CVrnRecBaseView& owner, Arguments arguments);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnControl(int id, ControlEvent event) override;
    void OnReply(int result, CVrnCmdArray& group) override;
    void OnTimer(int timerId) override;

  private:
    enum class Form { kVorrin, kOstrel, kZemba };
    void FillList(int id, const std::vector<std::string>& items);
    void Show(const PortChoices& choices);
    void EnableOutputs();
    std::optional<PortChoices> ReadChoices();
    std::string Payload(const PortChoices& choices) const;
    int SetCode() const;
    OstrelPort Ostrel() const;
    ZembaPort Zemba() const;
    LineSettings LineOf(const PortChoices& choices) const;
    void StorePcPort();
    void PutPcPortBack();
    void SendPortQuery();
    std::optional<PortChoices> ReadAnswer(const CVrnCmdArray& group) const;
    // After the PC's port moved: the receiver's answer at the new settings says it took them.
    void CheckMovedPort(int result, const CVrnCmdArray& group);

    Arguments args_;
    Form form_ = Form::kVorrin;
    int familyMask_ = 0;
    std::vector<std::string> baudItems_;
    std::vector<std::string> parityItems_;
    LineSettings oldLine_;
    LineSettings newLine_;
    bool lineChanged_ = false;
    int chosenBaud_ = -1;  // the rate asked for, as a position in baudItems_
    bool checkingMove_ = false;
};

}  // namespace vadoreru
