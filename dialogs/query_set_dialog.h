#pragma once

#include <span>

#include "dialogs/vrn_receiver.h"

namespace vadoreru {

// The life most setting dialogs share: read the receiver's values when they open (tag 8), show
// them, validate them on OK and write them back (tag 9). Recording into a macro skips the query
// and starts from the defaults. A failed group, or a query whose answer cannot be read, shows the
// dialog's error message and ends it with Cancel; a completed set ends it with OK.
class QuerySetDialog : public CVrnReceiver {
  public:
    QuerySetDialog(CVrnRecBaseView& owner, int templateId, int errorString);

  protected:
    // The built-in defaults, shown at the start (all a recording dialog shows).
    virtual void ShowDefaults() = 0;
    // Live only, before the query: what the connected receiver allows (firmware, GPS type).
    virtual void PrepareLive() {}
    // Posts the query group (tag 8, buttons locked).
    virtual void SendQuery() = 0;
    // Shows the values of the completed query; false when the answer cannot be read.
    virtual bool ShowQueried(const CVrnCmdArray& group) = 0;
    // Reads and checks the controls and posts the set group (tag 9, buttons locked); a check that
    // fails has told the user and leaves the dialog as it is.
    virtual void SendSet() = 0;
    // After a completed set in live mode (the receiver view re-reading its status).
    virtual void AfterLiveSet() {}

    int ErrorString() const { return errorString_; }

    // One Vorrin command of a group a dialog builds itself.
    struct GroupCommand {
        int code = 0;
        Payload payload;
    };
    // Posts the commands as one group with the tag, buttons locked: alone, or between maintenance
    // on and off. Memory running out shows message 22 and ends the dialog with Cancel (false).
    bool SendOwnGroup(std::span<const GroupCommand> commands, bool maintenance, int tag);
    bool SendOwnGroup(std::initializer_list<GroupCommand> commands, bool maintenance, int tag) {
        return SendOwnGroup(std::span(commands.begin(), commands.size()), maintenance, tag);
    }

    bool OnInitDialog() final;
    void OnOK() final;
    void OnReply(int result, CVrnCmdArray& group) final;

  private:
    int errorString_;
};

}  // namespace vadoreru
