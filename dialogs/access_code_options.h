#pragma once

#include <cstdint>
#include <optional>

#include "link/maint_access_code.h"
#include "platform/core/dialog.h"

namespace vadoreru {

// Options > Maintenance Access Code: keeps a new code for the identified receiver or as the
// default for every receiver without its own, or forgets the receiver's own code so that the
// default applies again. It tells whether codes are stored, never what they are. OK writes
// through MaintAccessCode and ends the dialog only when the settings took the change; otherwise
// the store's reason is shown and the dialog stays.
class AccessCodeOptionsDialog final : public Dialog {
  public:
    // serialNumber: the identified receiver's, or nothing (only the default can be set then).
    AccessCodeOptionsDialog(EventLoop& loop, WindowId owner, MaintAccessCode& codes,
                            std::optional<std::int32_t> serialNumber);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnControl(int id, ControlEvent event) override;

  private:
    bool ForReceiver() const;
    // Forgetting needs the receiver's own code; forgetting takes no new code.
    void FollowChoice();
    // Shows the store's reason when the change was not kept.
    bool Kept(bool written);

    MaintAccessCode& codes_;
    std::optional<std::int32_t> serialNumber_;
};

}  // namespace vadoreru
