#pragma once

#include <string>

#include "platform/core/dialog.h"

namespace vadoreru {

// "Macro Command:": a command of the macro command list chosen by name, and the text that follows
// its mnemonic ("=ON"). Sends nothing; the macro window reads the choice after OK.
class CVrnMacroCmdDlg final : public Dialog {
  public:
    // selection: a position in the macro command list, -1 for none.
    CVrnMacroCmdDlg(EventLoop& loop, WindowId owner, int selection = -1,
                    std::string parameters = {});

    int Selection() const { return selection_; }
    const std::string& Parameters() const { return parameters_; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    int selection_;
    std::string parameters_;
};

}  // namespace vadoreru
