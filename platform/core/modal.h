#pragma once

#include <cstdint>
#include <string>

#include "platform/core/text_print.h"
#include "platform/core/window_id.h"

namespace vadoreru {

class DialogModel;

// Answers of modal dialogs and message boxes.
namespace modal_result {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kAbort = 3;
inline constexpr int kRetry = 4;
inline constexpr int kIgnore = 5;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace modal_result

// A message box: a text from the string table (or a text of its own), an icon and a button set.
struct MessageBoxRequest {
    enum class Icon { kNone, kInformation, kWarning, kError, kQuestion };
    enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };

    int stringId = 0;  // 0 for a text without a string number
    std::string text;  // the final text, arguments inserted
    Icon icon = Icon::kNone;
    Buttons buttons = Buttons::kOk;
    std::string title;
};

// One entry of the modal stack: a dialog, a message box or a file chooser that runs its own loop.
struct ModalEntry {
    enum class Kind { kDialog, kMessageBox, kFileChooser };

    Kind kind = Kind::kDialog;
    WindowId window;  // the dialog's own window (none for message boxes and file choosers)
    WindowId owner;   // the window that opened it
    int templateId = 0;
    DialogModel* dialog = nullptr;           // for dialogs
    const MessageBoxRequest* box = nullptr;  // for message boxes
    void* chooser = nullptr;                 // for file choosers (see file_chooser.h)
    std::int64_t openedAtMs = 0;
    std::uint64_t serial = 0;  // counts every modal the loop has run, so each opening is told apart

    bool ended = false;
    int result = 0;
    bool ownerDied = false;  // ended because its owner was destroyed

    // "dialog 136", "message box 55 \"An error occurred…\"" — for failure reports.
    std::string Describe() const;
};

// Shows and hides modals on a real screen. The headless backend has none: its scripted user works
// on the models directly.
class ModalPresenter {
  public:
    virtual ~ModalPresenter() = default;
    virtual void Present(ModalEntry& entry) = 0;
    virtual void Dismiss(ModalEntry& entry) = 0;
    // The system clipboard, where the screen has one.
    virtual void SetClipboardText(const std::string& text) { (void)text; }
    // Print (after the printer dialog) or Print Preview of a text document; true when it was
    // printed or previewed, false when the user cancelled or nothing can print.
    virtual bool PrintText(const TextPrintJob& job, bool preview, WindowId owner) {
        (void)job;
        (void)preview;
        (void)owner;
        return false;
    }
    // The printer set-up dialog; what it chooses is used by the next Print.
    virtual void PrintSetup(WindowId owner) { (void)owner; }
};

}  // namespace vadoreru
