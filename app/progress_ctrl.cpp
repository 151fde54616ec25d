/*
 * Keeps a progress bar's range, position, text and remainder colour, and passes all but the colour
 * on to the dialog's controls.
 */
#include "app/progress_ctrl.h"

namespace vadoreru {

CVrnTKProgressCtrl::CVrnTKProgressCtrl(DialogModel& controls, int controlId)
    : controls_(controls), id_(controlId) {}

void CVrnTKProgressCtrl::SetRange(std::int32_t range) {
    range_ = range;
    // A zero or negative range is remembered but not passed on, so the control keeps its earlier
    // one.
    if (range_ > 0) controls_.SetProgressRange(id_, 0, range_);
}

void CVrnTKProgressCtrl::SetPos(std::int32_t position, bool repaint) {
    position_ = position;
    if (repaint) controls_.SetProgressPos(id_, position_);
}

void CVrnTKProgressCtrl::SetText(std::string text) {
    text_ = std::move(text);
    controls_.SetText(id_, text_);
}

CVrnTKProgressCtrl::Colour CVrnTKProgressCtrl::SetRemainderColour(Colour colour) {
    const Colour previous = remainderColour_;
    remainderColour_ = colour;
    return previous;
}

}  // namespace vadoreru
