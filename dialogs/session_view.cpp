/*
 * Joins a receiver session to the dialogs opened on it by passing their requests on to the
 * session's engine. Replies do not come back through this view.
 */
#include "dialogs/session_view.h"

#include "commands/group_messages.h"

namespace vadoreru {

SessionReceiverView::SessionReceiverView(EventLoop& loop, CVrnRecDoc& doc, EngineHost& host,
                                         EngineQuestions& questions, MaintAccessCode& accessCodes,
                                         int updateRateMs, GroupLedger* ledger)
    : Window(loop),
      doc_(doc),
      accessCodes_(accessCodes),
      session_(loop, doc, host, questions, updateRateMs, ledger) {
    if (session_.Engine()) session_.Engine()->SetAccessCodes(&accessCodes_);
}

void SessionReceiverView::OnMessage(Message& message) {
    // The dialogs' groups go to the engine, which answers each to its reply window.
    if (message.number == msg::kCommandRequest && session_.Engine()) {
        // Number and wParam go on unchanged, and the payload is moved, so the group then belongs
        // to the posted message.
        Loop().Post(session_.Engine()->Id(), message.number, message.wParam,
                    std::move(message.payload));
    }
}

}  // namespace vadoreru
