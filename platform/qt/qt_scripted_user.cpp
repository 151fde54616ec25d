#include "platform/qt/qt_scripted_user.h"

#include <QWidget>

namespace vadoreru {

QtScriptedUser::QtScriptedUser(EventLoop& loop, QtPresenter& presenter, ScriptedUser& user)
    : loop_(loop), presenter_(presenter), user_(user) {
    poll_.setInterval(5);
    connect(&poll_, &QTimer::timeout, this, &QtScriptedUser::Poll);
    poll_.start();
}

void QtScriptedUser::Poll() {
    if (acting_ || !refused_.empty()) return;
    ModalEntry* top = loop_.TopModal();
    if (!top) return;
    QWidget* window = presenter_.WindowOf(*top);
    if (!window || !window->isVisible()) return;
    // The step runs from a timer of its own: it may open a nested modal, and Qt does not fire
    // this polling timer again while its handler is on the stack.
    acting_ = true;
    QTimer::singleShot(0, this, [this] {
        acting_ = false;
        ModalEntry* current = loop_.TopModal();
        if (!current) return;
        if (user_.Act(loop_, current) == ScriptedUser::Outcome::kRefused) {
            refused_ = user_.RefusedStep();
        }
    });
}

}  // namespace vadoreru
