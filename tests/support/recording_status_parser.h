#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commands/vrn_cmd_array.h"
#include "engine/status_parser.h"
#include "platform/core/clock.h"

namespace vadoreru::testing {

// Hands every group to a status parser (the families' own unless told otherwise) and writes down
// what each reading told the engine, for tests that watch the status passes run.
class RecordingStatusParser final : public StatusParser {
  public:
    struct Read {
        int tag;
        std::int64_t atMs;  // on the clock given; 0 without one
        int pollPhase;
        int postPass;
        int hint;
        bool abandoned;
        std::int64_t receiverClock;  // the document's, after the reading
        std::vector<int> codes;      // of the group's commands
    };

    RecordingStatusParser() = default;
    explicit RecordingStatusParser(const Clock& clock) : clock_(&clock) {}
    // Records another parser's readings, such as the engine's default that builds no passes.
    RecordingStatusParser(StatusParser& inner, const Clock& clock)
        : inner_(&inner), clock_(&clock) {}

    std::unique_ptr<CVrnCmdArray> BuildPass(int pass, StatusContext& ctx) override {
        return Inner().BuildPass(pass, ctx);
    }
    StatusOutcome ReadGroup(const CVrnCmdArray& group, StatusContext& ctx) override {
        StatusOutcome outcome = Inner().ReadGroup(group, ctx);
        Read read{group.tag,
                  clock_ ? clock_->NowMs() : 0,
                  outcome.pollPhase,
                  outcome.postPass,
                  outcome.hint,
                  outcome.abandoned,
                  ctx.doc.receiverClock,
                  {}};
        for (int i = 0; i < group.GetCount(); ++i)
            read.codes.push_back(group.GetAt(i).code);
        reads.push_back(std::move(read));
        gpsSentences.insert(gpsSentences.end(), outcome.gpsSentences.begin(),
                            outcome.gpsSentences.end());
        debugMessages.insert(debugMessages.end(), outcome.debugMessages.begin(),
                             outcome.debugMessages.end());
        followUps += static_cast<int>(outcome.followUps.size());
        return outcome;
    }
    void Reset() override {
        ++resets;
        Inner().Reset();
    }

    int Count(int tag) const {
        return static_cast<int>(std::count_if(reads.begin(), reads.end(),
                                              [tag](const Read& r) { return r.tag == tag; }));
    }
    int Abandoned() const {
        return static_cast<int>(
            std::count_if(reads.begin(), reads.end(), [](const Read& r) { return r.abandoned; }));
    }
    std::vector<int> Tags() const {
        std::vector<int> tags;
        for (const Read& r : reads)
            tags.push_back(r.tag);
        return tags;
    }
    const Read* LastOfTag(int tag) const {
        const auto it = std::find_if(reads.rbegin(), reads.rend(),
                                     [tag](const Read& r) { return r.tag == tag; });
        return it == reads.rend() ? nullptr : &*it;
    }
    // The codes of the listener commands that caught a line, in order.
    std::vector<int> Caught() const {
        std::vector<int> caught;
        for (const Read& r : reads) {
            if (r.tag == group_tag::kListenerNotification)
                caught.insert(caught.end(), r.codes.begin(), r.codes.end());
        }
        return caught;
    }

    std::vector<Read> reads;
    std::vector<std::string> gpsSentences;
    std::vector<std::string> debugMessages;
    int followUps = 0;
    int resets = 0;

  private:
    StatusParser& Inner() { return inner_ ? *inner_ : family_; }

    FamilyStatusParser family_;
    StatusParser* inner_ = nullptr;
    const Clock* clock_ = nullptr;
};

}  // namespace vadoreru::testing
