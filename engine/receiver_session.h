#pragma once

#include <memory>

#include "engine/command_engine.h"
#include "engine/engine_host.h"
#include "engine/engine_questions.h"
#include "engine/status_parser.h"
#include "link/receiver_link.h"
#include "link/vrn_rec_doc.h"
#include "platform/core/debug_guards.h"
#include "platform/core/event_loop.h"
#include "platform/core/random_source.h"

namespace vadoreru {

// Everything that talks to one receiver, put together in one place for every front end: the link
// routines on the document's port, the command engine with its timers, the status passes of every
// family, and the relay that carries the engine's questions to the front end at the top of the
// loop. The desktop program's status window and each receiver verb of the command-line tool make
// one; the front end supplies the document, the host (what the engine tells the view) and the
// answers to its questions.
class ReceiverSession {
  public:
    ReceiverSession(EventLoop& loop, CVrnRecDoc& doc, EngineHost& host, EngineQuestions& questions,
                    int updateRateMs, GroupLedger* ledger = nullptr);
    ~ReceiverSession();
    ReceiverSession(const ReceiverSession&) = delete;
    ReceiverSession& operator=(const ReceiverSession&) = delete;

    // The engine; nullptr once the session was detached.
    CommandEngine* Engine() { return engine_.get(); }
    ReceiverLink& Link() { return link_; }

    // The document and its port are going: the engine stops using them now. Questions already on
    // their way are still put, but their answers reach no engine.
    void Detach();

  private:
    ReceiverLink link_;
    RandomSource random_;
    FamilyStatusParser statusParser_;
    QuestionRelay questions_;
    std::unique_ptr<CommandEngine> engine_;
};

}  // namespace vadoreru
