#pragma once

#include <QObject>
#include <QTimer>
#include <string>

#include "platform/core/event_loop.h"
#include "platform/headless/scripted_user.h"
#include "platform/qt/qt_presenter.h"

namespace vadoreru {

// Runs a scripted user's steps against the modals on screen, so a scenario written for the
// headless backend runs unchanged on the Qt backend: whenever the top modal's window is shown,
// the script acts on it (through its model, which the widgets mirror at once).
class QtScriptedUser final : public QObject {
    Q_OBJECT
  public:
    QtScriptedUser(EventLoop& loop, QtPresenter& presenter, ScriptedUser& user);

    // The step a user could not have done, if any; the script stops acting then.
    const std::string& Refused() const { return refused_; }

  private:
    void Poll();

    EventLoop& loop_;
    QtPresenter& presenter_;
    ScriptedUser& user_;
    QTimer poll_;
    bool acting_ = false;
    std::string refused_;
};

}  // namespace vadoreru
