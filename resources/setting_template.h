#pragma once

#include <string>
#include <vector>

#include "platform/core/dialog_template.h"

namespace vadoreru {

// A dialog's template from its number, title and body.
inline DialogTemplate TitledTemplate(int id, std::string title, LayoutItem body) {
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.body = std::move(body);
    return d;
}

// A setting dialog's template: its body in a column, then OK (disabled until the receiver has
// answered, or a macro's defaults are shown) and Cancel.
inline DialogTemplate SettingTemplate(int id, std::string title, std::vector<LayoutItem> body) {
    body.push_back(Buttons({OkButton().Disabled(), CancelButton()}));
    DialogTemplate d;
    d.id = id;
    d.title = std::move(title);
    d.body = Column(std::move(body));
    return d;
}

// The buttons of one radio group, the first starting the group.
inline std::vector<LayoutItem> RadioButtons(const std::vector<int>& ids,
                                            const std::vector<std::string>& texts) {
    std::vector<LayoutItem> buttons;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ControlTemplate button = Radio(ids[i], texts[i]);
        if (i == 0) button.GroupStart();
        buttons.emplace_back(std::move(button));
    }
    return buttons;
}

}  // namespace vadoreru
