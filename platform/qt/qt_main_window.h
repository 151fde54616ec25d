#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/dialog_model.h"
#include "platform/core/menu_bar.h"

class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

namespace vadoreru {

class TemplateWidgets;

// The main window on screen: child windows in a QMdiArea, the menu bar built from the MenuBar
// model (its update handlers run when a popup opens, and a chosen item is checked again before
// it runs), the accelerators, bars built from form templates along the top, and a status bar with
// a message pane (prompts while a menu item is highlighted) and the caps, num and scroll panes.
// It decides nothing: closing asks the owner, which may close the program or not.
class QtMainWindow final : public QMainWindow {
    Q_OBJECT
  public:
    QtMainWindow(MenuBar& menu, const std::vector<Accelerator>& accelerators);
    ~QtMainWindow() override;

    // A bar along the top edge built from a form template; its controls mirror model.
    TemplateWidgets& AddTopBar(DialogModel& model);

    // Shows text in the message pane and repaints it before returning.
    void SetMessageText(const std::string& text);
    std::string MessageText() const;

    // What the close box does (the window never closes by itself).
    void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }

    QMdiArea& ChildArea() const { return *childArea_; }
    QLabel& LockPane(int index) const { return *lockPanes_.at(static_cast<std::size_t>(index)); }

    // Builds the menu bar again from the model's installed menu.
    void RebuildMenuBar();
    // The popup of the bar titled title (with its "&"), for tests; nullptr when there is none.
    QMenu* Popup(const std::string& title) const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FillMenu(QMenu& qtMenu, const std::vector<MenuItemResource>& items);
    void RefreshPopup(QMenu& qtMenu);
    void PopupShown();
    void PopupHidden();

    MenuBar& menu_;
    QMdiArea* childArea_ = nullptr;
    QLabel* messagePane_ = nullptr;
    std::vector<QLabel*> lockPanes_;
    std::vector<std::unique_ptr<TemplateWidgets>> bars_;
    std::map<QMenu*, const MenuItemResource*> subPopups_;
    int openPopups_ = 0;
    std::function<void()> onClose_;
};

}  // namespace vadoreru
