#include "dialogs/panels/panel_list.h"

#include <algorithm>

namespace vadoreru {

int AppendStreamLine(DialogModel& form, int list, std::string line, int cap) {
    const int count = form.GetCount(list);
    const int firstInView = form.GetTopIndex(list);
    // A list whose backend has not said how many lines fit counts as showing one.
    const int fit = std::max(1, form.GetVisibleRows(list));
    const bool lastInView = firstInView + fit >= count;

    form.InsertString(list, count, std::move(line));
    int index = count;
    if (count >= cap) {
        for (int i = 0; i < count - (cap - 1); ++i)
            form.DeleteString(list, 0);
        index = cap - 1;
    }
    if (lastInView) form.SetTopIndex(list, std::max(0, index - fit + 1));
    return index;
}

}  // namespace vadoreru
