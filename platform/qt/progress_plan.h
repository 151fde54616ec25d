#pragma once

#include <cstdint>
#include <string>

namespace vadoreru {

// Where the toolkit's progress bar splits its inner area and what it writes there. Plain integer
// arithmetic, so the painting can be checked without a screen. The inner area is the control less
// its left column and top row (the frame line); the label goes centred in it.
struct ProgressPlan {
    int innerLeft = 1, innerTop = 1, innerRight = 0, innerBottom = 0;
    int split = 1;  // done colour from innerLeft up to split, the rest in the remainder colour
    std::string label;
};

inline constexpr std::size_t kProgressLabelCharacters = 19;

// range must be above 0; a range of 0 (no owner yet) paints the whole inner area as remaining.
inline ProgressPlan PlanProgress(int width, int height, std::int32_t range, std::int32_t position,
                                 const std::string& text) {
    ProgressPlan plan;
    plan.innerRight = width;
    plan.innerBottom = height;
    if (range <= 0) {
        plan.split = plan.innerLeft;
        plan.label = text.substr(0, kProgressLabelCharacters);
        return plan;
    }
    // 64-bit products: position × width must not overflow for large ranges.
    const std::int64_t percent = static_cast<std::int64_t>(position) * 100 / range;
    plan.split = plan.innerLeft + static_cast<int>(static_cast<std::int64_t>(position) *
                                                   (plan.innerRight - plan.innerLeft) / range);
    plan.label =
        text.empty() ? std::to_string(percent) + "%" : text.substr(0, kProgressLabelCharacters);
    return plan;
}

}  // namespace vadoreru
