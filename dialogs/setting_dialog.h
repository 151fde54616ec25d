#pragma once

#include <span>
#include <string_view>

#include "dialogs/field_exchange.h"
#include "dialogs/query_set_dialog.h"

namespace vadoreru {

// Most receiver setting dialogs have one shape: read one command's value when they open, show it
// in one control, validate it on OK and write it back with the same command. Each such dialog is
// one row of this table, run by SettingDialog.
struct SettingRow {
    enum class Query {
        kPlain,        // a plain query
        kMaintenance,  // SendMaintCommand: plain from 02.05.09, a maintenance group below
    };
    enum class Set {
        kPlain,
        kMaintenance,             // always a maintenance group
        kPlainFromQueryFirmware,  // plain from 02.05.09, a maintenance group below and when
                                  // recording
    };
    enum class Field {
        kInteger,  // an edit holding a whole number
        kRadio,    // a radio group: one keyword per button
        kCheck,    // a check box: on when the reply equals onWord
    };

    int command = 0;      // the menu command that opens it
    int dialog = 0;       // its template
    int errorString = 0;  // "An error occurred, could not get/set the …"
    int code = 0;         // the receiver command read and written
    Query query = Query::kPlain;
    Set set = Set::kPlain;
    Field field = Field::kInteger;
    int control = 0;  // the edit, the first radio button or the check box

    // kInteger: the default, the limits and the payload's format ("=%lld").
    long long defaultValue = 0;
    IntegerField limits;
    const char* payloadFormat = "=%lld";

    // kRadio: the reply matched against each button's keyword (exactly or ignoring case, over the
    // reply's length); the payload is "=" and the chosen button's word. fallback is the button a
    // reply that matches nothing selects (-1: none).
    std::span<const std::string_view> keywords;
    std::span<const std::string_view> words;  // empty: the keywords
    bool ignoreCase = false;
    int fallback = -1;
    int defaultButton = 0;

    // kCheck: on when the reply equals onWord; the payload is "=" onWord or offWord.
    std::string_view onWord = "ON";
    std::string_view offWord = "OFF";
    bool defaultChecked = false;

    // After a successful live set the receiver's status is read again from the start.
    bool readsStatusAgain = false;
};

// Every row, and the one for a menu command (nullptr: none).
std::span<const SettingRow> SettingRows();
const SettingRow* FindSettingRow(int command);

// Runs a row: query (tag 8) → show → validate → set (tag 9).
class SettingDialog final : public QuerySetDialog {
  public:
    SettingDialog(CVrnRecBaseView& owner, const SettingRow& row);

  protected:
    void ShowDefaults() override;
    void SendQuery() override;
    bool ShowQueried(const CVrnCmdArray& group) override;
    void SendSet() override;
    void AfterLiveSet() override;

  private:
    // Shows the value read from a reply; false when the reply cannot be read.
    bool ShowReply(const CVrnCmd& queried);
    std::optional<std::string> ReadPayload();

    const SettingRow& row_;
};

// Opens the row's dialog in the view and returns its result.
int RunSettingDialog(CVrnRecBaseView& view, int command);

}  // namespace vadoreru
