#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// Starts the receiver's self-test and lists its results, one line each in the receiver's order,
// in a fixed-pitch list. Done is locked until they have come; afterwards the receiver's identity
// is read again (it needs a power cycle).
class CVrnSelfTestDlg final : public CVrnReceiver {
  public:
    // The list scrolls sideways over 600 pixels: 75 characters of its fixed-pitch font.
    static constexpr int kListExtentCharacters = 75;

    explicit CVrnSelfTestDlg(CVrnRecBaseView& owner);

  protected:
    bool OnInitDialog() override;
    void OnReply(int result, CVrnCmdArray& group) override;

  private:
    int testAt_ = 0;  // where the group holds the test command
};

// The results as the list shows them: the reply cut at each CR; text after the last CR loses its
// last character.
std::vector<std::string> SelfTestLines(std::string_view reply);

}  // namespace vadoreru
