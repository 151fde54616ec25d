#pragma once

#include <memory>
#include <vector>

#include "commands/vrn_cmd_array.h"
#include "dialogs/rec_base_view.h"
#include "platform/core/window.h"

namespace vadoreru {

// A macro view's recording side without its window: the dialogs opened in it read nothing and
// start from their defaults; each group they post is copied into the recording and answered at
// once with result 1. The command-line tool records macros with it.
class RecordingView final : public Window, public CVrnRecBaseView {
  public:
    RecordingView(EventLoop& loop, int macroFamily) : Window(loop), family_(macroFamily) {}

    EventLoop& ViewLoop() const override { return Loop(); }
    WindowId ViewWindow() const override { return Id(); }
    CVrnRecDoc* GetRecDoc() override { return nullptr; }
    bool IsMacroView() const override { return true; }
    int MacroFamily() const override { return family_; }
    // Where the toolkit's own tables (the VAS type names) are read from; none by default.
    SettingsStore* GetSettingsStore() override { return settings_; }
    void SetSettingsStore(SettingsStore* store) { settings_ = store; }

    void OnMessage(Message& message) override;

    // The groups recorded, in order.
    const std::vector<std::unique_ptr<CVrnCmdArray>>& Recorded() const { return recorded_; }

  private:
    int family_;
    SettingsStore* settings_ = nullptr;
    std::vector<std::unique_ptr<CVrnCmdArray>> recorded_;
};

}  // namespace vadoreru
