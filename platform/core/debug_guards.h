#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vadoreru {

struct ModalEntry;

// Marks code of the layers below the features (commands, link, engine), which must never open a
// dialog or a message box: they post a request that the view shows at the top level. Entry points
// of those layers hold one of these for as long as they run.
class BelowFeaturesScope {
  public:
    BelowFeaturesScope();
    ~BelowFeaturesScope();
    BelowFeaturesScope(const BelowFeaturesScope&) = delete;
    BelowFeaturesScope& operator=(const BelowFeaturesScope&) = delete;

    static bool Active();
};

// Throws std::logic_error when a modal is opened below the features.
void CheckModalAllowed(const ModalEntry& entry);

// Keeps the books on command groups: every group posted to a view gets exactly one reply, or is
// deleted with its view. Scenario tests check the books at the end.
class GroupLedger {
  public:
    void Posted(std::uint64_t group);
    void Answered(std::uint64_t group);
    void Discarded(std::uint64_t group);

    // Every group posted and not yet answered or discarded.
    std::vector<std::uint64_t> Outstanding() const;
    // What went wrong: duplicate replies, replies to groups never posted; empty when all is well.
    const std::vector<std::string>& Problems() const { return problems_; }
    // Outstanding groups and problems in words; empty when the books balance.
    std::string Audit() const;

  private:
    enum class State { kPosted, kAnswered, kDiscarded };
    std::map<std::uint64_t, State> groups_;
    std::vector<std::string> problems_;
};

}  // namespace vadoreru
