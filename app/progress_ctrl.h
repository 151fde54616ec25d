#pragma once

#include <cstdint>
#include <string>

#include "platform/core/dialog_model.h"
#include "platform/qt/progress_plan.h"

namespace vadoreru {

// The toolkit's progress bar as the dialogs that own one use it (macro playback, table
// transfer, downloads): it keeps the values and drives the progress-bar control of the dialog's
// model, which the screen paints (the done part, the rest, and the percentage or a text).
class CVrnTKProgressCtrl {
  public:
    struct Colour {
        std::uint8_t red = 0, green = 0, blue = 0;
        friend bool operator==(const Colour&, const Colour&) = default;
    };

    CVrnTKProgressCtrl(DialogModel& controls, int controlId);

    // Stores the position that means complete (the lower end is always 0).
    void SetRange(std::int32_t range);
    // Stores the position; shown at once when repaint is set.
    void SetPos(std::int32_t position, bool repaint);
    // Shown instead of the percentage; an empty text brings the percentage back.
    void SetText(std::string text);
    // Replaces the colour of the part still to do; returns the previous one.
    Colour SetRemainderColour(Colour colour);

    std::int32_t Range() const { return range_; }
    std::int32_t Position() const { return position_; }
    const std::string& Text() const { return text_; }
    Colour DoneColour() const { return doneColour_; }
    Colour RemainderColour() const { return remainderColour_; }
    Colour FrameColour() const { return frameColour_; }

    // How a control of this size is painted now.
    ProgressPlan Plan(int width, int height) const {
        return PlanProgress(width, height, range_, position_, text_);
    }

  private:
    DialogModel& controls_;
    int id_;
    Colour doneColour_{0, 255, 0};
    Colour remainderColour_{255, 0, 0};
    Colour frameColour_{0, 0, 0};
    std::int32_t range_ = 0;
    std::int32_t position_ = 0;
    std::string text_;
};

}  // namespace vadoreru
