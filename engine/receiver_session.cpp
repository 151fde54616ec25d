/*
 * Builds the engine over the session's own link, random source and question relay, and connects
 * the relay back to it.
 */
#include "engine/receiver_session.h"

namespace vadoreru {

ReceiverSession::ReceiverSession(EventLoop& loop, CVrnRecDoc& doc, EngineHost& host,
                                 EngineQuestions& questions, int updateRateMs, GroupLedger* ledger)
    : link_(doc), random_(loop.GetClock()), questions_(loop, questions) {
    engine_ = std::make_unique<CommandEngine>(loop, doc, link_, host, questions_, random_,
                                              updateRateMs, ledger);
    engine_->SetStatusParser(&statusParser_);
    questions_.SetEngine(engine_.get());
}

ReceiverSession::~ReceiverSession() {
    Detach();
}

void ReceiverSession::Detach() {
    // The relay lets go of the engine before it is destroyed, so it keeps no dangling pointer.
    questions_.SetEngine(nullptr);
    engine_.reset();
}

}  // namespace vadoreru
