/*
 * Enforces two rules while the program runs: no modal opens while the current thread is inside a
 * below-features scope, and a posted command group gets one outcome. The modal check throws on the
 * spot, whereas the ledger only records a problem and carries on, so that a single audit can list
 * them together.
 */
#include "platform/core/debug_guards.h"

#include <stdexcept>

#include "platform/core/modal.h"

namespace vadoreru {

namespace {
// A depth rather than a flag, so that leaving an inner scope does not lift the ban of the outer
// one; each thread has its own.
thread_local int belowFeaturesDepth = 0;
}

BelowFeaturesScope::BelowFeaturesScope() {
    ++belowFeaturesDepth;
}
BelowFeaturesScope::~BelowFeaturesScope() {
    --belowFeaturesDepth;
}
bool BelowFeaturesScope::Active() {
    return belowFeaturesDepth > 0;
}

void CheckModalAllowed(const ModalEntry& entry) {
    if (BelowFeaturesScope::Active()) {
        throw std::logic_error(
            "a " + entry.Describe() +
            " was opened below the features; post a request to the view instead");
    }
}

void GroupLedger::Posted(std::uint64_t group) {
    // An existing entry is left alone, so posting a finished group again records a problem without
    // making it outstanding.
    auto [it, fresh] = groups_.try_emplace(group, State::kPosted);
    if (!fresh) problems_.push_back("group " + std::to_string(group) + " was posted twice");
}

void GroupLedger::Answered(std::uint64_t group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) {
        problems_.push_back("group " + std::to_string(group) + " was answered but never posted");
    } else if (it->second != State::kPosted) {
        problems_.push_back("group " + std::to_string(group) + " was answered twice");
    } else {
        it->second = State::kAnswered;
    }
}

void GroupLedger::Discarded(std::uint64_t group) {
    auto it = groups_.find(group);
    if (it == groups_.end()) {
        problems_.push_back("group " + std::to_string(group) + " was discarded but never posted");
    } else if (it->second != State::kPosted) {
        problems_.push_back("group " + std::to_string(group) + " was discarded after its reply");
    } else {
        it->second = State::kDiscarded;
    }
}

std::vector<std::uint64_t> GroupLedger::Outstanding() const {
    std::vector<std::uint64_t> out;
    for (const auto& [group, state] : groups_) {
        // The map is ordered by key, so the groups come out in ascending number.
        if (state == State::kPosted) out.push_back(group);
    }
    return out;
}

std::string GroupLedger::Audit() const {
    std::string out;
    for (std::uint64_t group : Outstanding()) {
        out += "group " + std::to_string(group) + " was never answered\n";
    }
    for (const std::string& p : problems_)
        out += p + "\n";
    return out;
}

}  // namespace vadoreru
