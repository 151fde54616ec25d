// Glonass Sites: which of the Vorrin's Glonass reference sites it puts out. The receiver lists its
// sites one a line; a box stands for each index of that list.
#include <cstdint>
#include <string_view>

#include "commands/codes.h"
#include "commands/group_messages.h"
#include "commands/wire_text.h"
#include "dialogs/query_set_dialog.h"
#include "dialogs/vbs_sites.h"
#include "resources/control_ids.h"
#include "resources/dialog_ids.h"
#include "resources/string_ids.h"

namespace vadoreru {

namespace {

constexpr int kBoxes = ctl::kGlonassSiteBoxCount;
constexpr int kActions[] = {ctl::kGlonassSitesAllOn, ctl::kGlonassSitesAllOff,
                            ctl::kGlonassSitesClosest};

// Valid for index 0 to 31, so kBoxes must not exceed 32. The unsigned type keeps the shift into
// bit 31 well defined.
std::uint32_t Bit(int index) {
    return std::uint32_t{1} << static_cast<unsigned>(index);
}

class CVrnGLSitesDlg final : public QuerySetDialog {
  public:
    explicit CVrnGLSitesDlg(CVrnRecBaseView& owner)
        : QuerySetDialog(owner, dlg::kGlonassSites, str::kCouldNotGetSetGlonassSites) {}

  protected:
    void ShowDefaults() override {
        // On a live receiver the boxes are left for ShowQueried to enable from the site list; a
        // recording offers every box and action at once.
        if (!Recording()) return;
        for (int i = 0; i < kBoxes; ++i)
            Controls().Enable(ctl::kFirstGlonassSiteBox + i, true);
        EnableActions(true);
    }

    void SendQuery() override {
        SendCommand(family::kVorrin, vorrin::kGlonassSites, kQuery, group_tag::kDialogQuery, true);
    }

    bool ShowQueried(const CVrnCmdArray& group) override {
        if (group.GetCount() < 1) return false;
        // Starts with all boxes disabled, so an index missing from the list stays that way;
        // ShowLine enables the ones it finds.
        for (int i = 0; i < kBoxes; ++i)
            Controls().Enable(ctl::kFirstGlonassSiteBox + i, false);
        std::string_view rest = group.GetAt(0).reply.View();
        while (!rest.empty()) {
            const std::size_t end = rest.find('\r');
            // A line the receiver did not finish.
            if (end == std::string_view::npos) return false;
            if (!ShowLine(rest.substr(0, end))) return false;
            rest.remove_prefix(end + 1);
        }
        // Check marks are set only once the whole list has been parsed. A bad line returns earlier
        // and leaves them as they were, though boxes from the lines before it are already enabled
        // and labelled.
        ShowMask();
        EnableActions(true);
        return true;
    }

    void SendSet() override {
        // The mask is taken afresh from the boxes, so the set carries the user's choices and not
        // the last reading. Boxes 0 and 3 checked give 0x9, sent as "=0x00000009".
        ReadMask();
        EnableActions(false);
        SendCommand(family::kVorrin, vorrin::kGlonassSites,
                    FormatC("=0x%.8lx", static_cast<unsigned long>(mask_)), group_tag::kDialogSet,
                    true);
    }

    // "All On", "All Off" and "Closest" are the receiver's own choices, sent as words.
    void OnControl(int id, ControlEvent event) override {
        if (event != ControlEvent::kClicked) return;
        const char* word = id == ctl::kGlonassSitesAllOn     ? "=ALLON"
                           : id == ctl::kGlonassSitesAllOff  ? "=ALLOFF"
                           : id == ctl::kGlonassSitesClosest ? "=CLOSEST"
                                                             : nullptr;
        if (word == nullptr) return;
        ReadMask();
        // The actions stay disabled until ShowQueried has read a complete list again.
        EnableActions(false);
        SendCommand(family::kVorrin, vorrin::kGlonassSites, word, group_tag::kDialogSet, true);
    }

  private:
    // " index site state …": the box of the index is enabled, labelled with the site and checked
    // by its state; a deleted site leaves its box disabled.
    bool ShowLine(std::string_view line) {
        int index = 0;
        int site = 0;
        char state[16] = {};
        // A line " 3 21 ON" gives index 3 and site 21: bit 3 (0x8) is set and the box is labelled
        // "  21". The width 15 leaves room in state for the closing null.
        if (ScanC(line, " %d %d %15s", &index, &site, state) < 3) return false;
        // Must come before Bit and the box id are worked out, as both take the index unchecked.
        if (index < 0 || index >= kBoxes || site < 0) return false;
        // The bit of a deleted site keeps its value, since this returns before the state is looked
        // at.
        if (line.find("<deleted>") != std::string_view::npos) return true;
        const std::string_view word = state;
        if (word.starts_with("OFF")) {
            mask_ &= ~Bit(index);
        } else if (word.starts_with("ON")) {
            mask_ |= Bit(index);
        } else {
            return false;
        }
        const int box = ctl::kFirstGlonassSiteBox + index;
        Controls().Enable(box, true);
        Controls().SetText(box, FormatC("%4d", site));
        return true;
    }

    void ShowMask() {
        for (int i = 0; i < kBoxes; ++i)
            Controls().SetCheck(ctl::kFirstGlonassSiteBox + i, (mask_ & Bit(i)) != 0);
    }

    void ReadMask() {
        mask_ = 0;
        for (int i = 0; i < kBoxes; ++i) {
            if (Controls().GetCheck(ctl::kFirstGlonassSiteBox + i)) mask_ |= Bit(i);
        }
    }

    void EnableActions(bool enabled) {
        for (const int id : kActions)
            Controls().Enable(id, enabled);
    }

    // Bit i stands for box i. ShowLine changes single bits; ReadMask rebuilds the whole value from
    // the boxes.
    std::uint32_t mask_ = 0;
};

}  // namespace

int RunGlonassSitesTable(CVrnRecBaseView& view, int /*command*/) {
    CVrnGLSitesDlg dialog(view);
    return view.RunDialog(dialog);
}

}  // namespace vadoreru
