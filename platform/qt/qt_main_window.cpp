#include "platform/qt/qt_main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include "platform/qt/qt_owned.h"
#include "platform/qt/template_widgets.h"

namespace vadoreru {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr const char* kLockPaneTexts[] = {"CAP", "NUM", "SCRL"};

}  // namespace

QtMainWindow::QtMainWindow(MenuBar& menu, const std::vector<Accelerator>& accelerators)
    : menu_(menu) {
    childArea_ = MakeQtChild<QMdiArea>(this);
    setCentralWidget(childArea_);

    messagePane_ = MakeQtChild<QLabel>(this);
    statusBar()->addWidget(messagePane_, 1);
    for (const char* text : kLockPaneTexts) {
        auto* pane = MakeQtChild<QLabel>(text, this);
        pane->setAlignment(Qt::AlignCenter);
        pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance("SCRL") + 8);
        statusBar()->addPermanentWidget(pane);
        // Qt has no portable way to read the lock keys; the panes show greyed, as for a key
        // that is off.
        pane->setEnabled(false);
        lockPanes_.push_back(pane);
    }
    messagePane_->setText(Q(menu_.ReadyPrompt()));

    for (const Accelerator& accelerator : accelerators) {
        auto* shortcut = MakeQtChild<QShortcut>(
            QKeySequence(QString::fromLatin1(accelerator.keys.data(),
                                             static_cast<qsizetype>(accelerator.keys.size()))),
            this);
        const std::string keys(accelerator.keys);
        // The model checks the command's gate again: a shortcut cannot run what is unavailable.
        connect(shortcut, &QShortcut::activated, this, [this, keys] { menu_.InvokeKeys(keys); });
    }
    menu_.SetRebuildObserver([this] { RebuildMenuBar(); });
    RebuildMenuBar();
}

QtMainWindow::~QtMainWindow() {
    menu_.SetRebuildObserver(nullptr);
}

TemplateWidgets& QtMainWindow::AddTopBar(DialogModel& model) {
    auto* bar = MakeQtChild<QToolBar>(Q(model.Template().title), this);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setObjectName(QString("bar%1").arg(model.Template().id));
    addToolBar(Qt::TopToolBarArea, bar);
    auto* host = MakeQtChild<QWidget>(bar);
    bars_.push_back(std::make_unique<TemplateWidgets>(model, *host));
    bar->addWidget(host);
    return *bars_.back();
}

void QtMainWindow::SetMessageText(const std::string& text) {
    messagePane_->setText(Q(text));
    // Visible at once, even while the program stays busy before it returns to the event loop.
    messagePane_->repaint();
}

std::string QtMainWindow::MessageText() const {
    return messagePane_->text().toStdString();
}

QMenu* QtMainWindow::Popup(const std::string& title) const {
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() && action->text() == Q(title)) return action->menu();
    }
    return nullptr;
}

void QtMainWindow::RebuildMenuBar() {
    // The bar's popups belong to the window, not to the bar: clearing the bar alone would keep
    // every old popup alive. Sub-popups go with their parents.
    for (QAction* action : menuBar()->actions()) {
        if (QMenu* popup = action->menu()) popup->deleteLater();
    }
    menuBar()->clear();
    subPopups_.clear();
    for (const MenuItemResource& popup : menu_.Installed().popups) {
        QMenu* qtMenu = menuBar()->addMenu(Q(popup.text));
        subPopups_[qtMenu] = &popup;
        FillMenu(*qtMenu, popup.items);
    }
    // A popup opening refreshes the state of the bar's own titles too.
    for (auto [qtMenu, resource] : subPopups_)
        qtMenu->menuAction()->setEnabled(menu_.PopupEnabled(*resource));
}

void QtMainWindow::FillMenu(QMenu& qtMenu, const std::vector<MenuItemResource>& items) {
    connect(&qtMenu, &QMenu::aboutToShow, this, [this, &qtMenu] {
        PopupShown();
        RefreshPopup(qtMenu);
    });
    connect(&qtMenu, &QMenu::aboutToHide, this, &QtMainWindow::PopupHidden);
    connect(&qtMenu, &QMenu::hovered, this, [this](QAction* action) {
        const int command = action->data().toInt();
        SetMessageText(command != 0 ? menu_.PromptFor(command) : std::string());
    });
    for (const MenuItemResource& item : items) {
        switch (item.kind) {
            case MenuItemResource::Kind::Separator:
                qtMenu.addSeparator();
                break;
            case MenuItemResource::Kind::Popup: {
                QMenu* sub = qtMenu.addMenu(Q(item.text));
                subPopups_[sub] = &item;
                FillMenu(*sub, item.items);
                break;
            }
            case MenuItemResource::Kind::RecentFiles: {
                // Filled from the recent-file list once documents are opened from files.
                QAction* action = qtMenu.addAction("Recent File");
                action->setEnabled(false);
                break;
            }
            case MenuItemResource::Kind::Command: {
                // The text after the tab is shown as the accelerator; the shortcuts themselves
                // are the window's, so each key runs its command once.
                QAction* action = qtMenu.addAction(Q(item.text));
                action->setData(item.command);
                action->setEnabled(!item.grayed);
                const int command = item.command;
                connect(action, &QAction::triggered, this,
                        [this, command] { menu_.Invoke(command); });
                break;
            }
        }
    }
}

void QtMainWindow::RefreshPopup(QMenu& qtMenu) {
    for (QAction* action : qtMenu.actions()) {
        if (QMenu* sub = action->menu()) {
            auto it = subPopups_.find(sub);
            if (it != subPopups_.end()) action->setEnabled(menu_.PopupEnabled(*it->second));
            continue;
        }
        const int command = action->data().toInt();
        if (command == 0) continue;
        const CommandState state = menu_.QueryState(command);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
        if (state.text) action->setText(Q(*state.text));
    }
}

void QtMainWindow::PopupShown() {
    if (openPopups_++ == 0) menu_.SetPopupOpen(true);
}

void QtMainWindow::PopupHidden() {
    if (openPopups_ > 0 && --openPopups_ == 0) {
        SetMessageText(menu_.ReadyPrompt());
        // A rebuild kept while the popup was open may happen here; it must not delete the menu
        // whose signal is running, so it waits for the event loop.
        QMetaObject::invokeMethod(
            this, [this] { menu_.SetPopupOpen(openPopups_ > 0); }, Qt::QueuedConnection);
    }
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (onClose_) onClose_();
}

}  // namespace vadoreru
