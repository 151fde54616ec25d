#pragma once

#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/event_loop.h"
#include "platform/core/modal.h"

namespace vadoreru {

class TemplateWidgets;

// Shows the modals of the core on screen, without blocking: the core's nested loop runs while a
// dialog, message box or file chooser is open, and what the user does goes back to the core
// (the dialog's model, EndModal, OfferFileChoice), which alone decides when the modal ends.
class QtPresenter final : public ModalPresenter {
  public:
    // parentWindow gives the window that modals are shown over (the main window), or nullptr.
    QtPresenter(EventLoop& loop, std::function<QWidget*()> parentWindow);
    ~QtPresenter() override;

    void Present(ModalEntry& entry) override;
    void Dismiss(ModalEntry& entry) override;
    void SetClipboardText(const std::string& text) override;
    // The printer dialogs run Qt's own modal loop; the core's timers go on meanwhile.
    bool PrintText(const TextPrintJob& job, bool preview, WindowId owner) override;
    void PrintSetup(WindowId owner) override;

    // The window showing a modal that is open now (tests take screenshots of it).
    QWidget* WindowOf(const ModalEntry& entry) const;
    // The widgets of an open dialog; nullptr for other modals.
    TemplateWidgets* WidgetsOf(const ModalEntry& entry) const;

  private:
    struct Shown {
        std::unique_ptr<QWidget> window;
        std::unique_ptr<TemplateWidgets> widgets;
    };

    QWidget* Parent() const;
    Shown PresentDialog(ModalEntry& entry);
    Shown PresentMessageBox(ModalEntry& entry);
    Shown PresentFileChooser(ModalEntry& entry);

    QPrinter& Printer();

    EventLoop& loop_;
    std::function<QWidget*()> parentWindow_;
    // Made on first use (it asks the system for printers); Print Setup's choice stays in it.
    std::unique_ptr<QPrinter> printer_;
    std::map<std::uint64_t, Shown> shown_;  // by the entry's serial
};

}  // namespace vadoreru
