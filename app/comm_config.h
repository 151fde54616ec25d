#pragma once

#include <string>
#include <vector>

#include "link/port_settings.h"
#include "platform/core/dialog.h"

namespace vadoreru {

// A port the list offers, with the system's description of it.
struct PortChoice {
    std::string name;
    std::string description;
};

// "Communications Port Configuration": the port and its line settings. The port list is what
// the system reports (never found by opening ports: that toggles modem lines), plus the port the
// program holds itself; any other path may be typed.
class CCommConfig final : public Dialog {
  public:
    CCommConfig(EventLoop& loop, WindowId owner, PortSettings initial,
                std::vector<PortChoice> systemPorts, std::string ownPort = {});

    // The settings chosen; valid after OK.
    const PortSettings& Result() const { return settings_; }
    // The port names in list order.
    const std::vector<PortChoice>& Ports() const { return ports_; }

    // How a port shows in the list: its name and, when the system gives one, its description.
    static std::string EntryText(const PortChoice& port);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string ChosenPort() const;

    PortSettings settings_;
    std::vector<PortChoice> ports_;
};

}  // namespace vadoreru
