#include "platform/core/recent_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/settings_store.h"
#include "platform/core/string_util.h"

namespace vadoreru {

namespace {

// Recent entries with the same file name are told apart by their paths, cut to this length.
constexpr std::size_t kMaxShownPath = 40;

std::string KeyOf(std::size_t index) {
    return "File" + std::to_string(index + 1);
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string CutMiddle(const std::string& text, std::size_t maxChars) {
    static constexpr std::string_view kEllipsis = "...";
    if (text.size() <= maxChars) return text;
    if (maxChars <= kEllipsis.size()) return text.substr(0, maxChars);
    const std::size_t keep = maxChars - kEllipsis.size();
    const std::size_t front = keep / 2;
    const std::size_t back = keep - front;
    return text.substr(0, front) + std::string(kEllipsis) + text.substr(text.size() - back);
}

}  // namespace

std::string ShortenPath(const std::string& text, std::size_t maxChars) {
    if (text.size() <= maxChars) return text;
    const std::filesystem::path path(text);
    const std::string name = path.filename().string();
    const std::string root = path.root_path().string();
    const std::string sep(1, std::filesystem::path::preferred_separator);
    const std::string head = root + "..." + sep;
    if (head.size() + name.size() > maxChars) return CutMiddle(name, maxChars);
    // Add the nearest folders while they fit.
    std::string tail = name;
    for (std::filesystem::path folder = path.parent_path().relative_path(); !folder.empty();
         folder = folder.parent_path()) {
        const std::string candidate = folder.filename().string() + sep + tail;
        if (head.size() + candidate.size() > maxChars) break;
        tail = candidate;
    }
    return head + tail;
}

RecentFileList::RecentFileList(SettingsStore* store, int firstCommand)
    : store_(store), firstCommand_(firstCommand) {}

void RecentFileList::Load() {
    paths_.clear();
    if (!store_) return;
    for (std::size_t i = 0; i < kCapacity; ++i) {
        std::string path = store_->GetText(kSection, KeyOf(i));
        if (path.empty() || std::find(paths_.begin(), paths_.end(), path) != paths_.end()) continue;
        paths_.push_back(std::move(path));
    }
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), path);
    if (paths_.size() > kCapacity) paths_.resize(kCapacity);
    Save();
}

bool RecentFileList::Remove(const std::string& path) {
    if (std::erase(paths_, path) == 0) return false;
    Save();
    return true;
}

std::optional<std::size_t> RecentFileList::IndexOfCommand(int command) const {
    const int index = command - firstCommand_;
    if (index < 0 || static_cast<std::size_t>(index) >= paths_.size()) return std::nullopt;
    return static_cast<std::size_t>(index);
}

std::string RecentFileList::DisplayText(std::size_t index) const {
    if (index >= paths_.size()) return {};
    const std::string name = FileNameOf(paths_[index]);
    const bool shared = std::any_of(paths_.begin(), paths_.end(), [&](const std::string& other) {
        return &other != &paths_[index] && FileNameOf(other) == name;
    });
    const std::string shown = shared ? ShortenPath(paths_[index], kMaxShownPath) : name;
    return "&" + std::to_string(index + 1) + " " + ReplaceAll(shown, "&", "&&");
}

void RecentFileList::Save() const {
    if (!store_) return;
    // Unused keys are written empty, so a shorter list does not bring old entries back. Only
    // changed keys are written: a file-backed store rewrites its file for each. A value the store
    // cannot keep costs only the list's memory across runs, so it is not reported.
    for (std::size_t i = 0; i < kCapacity; ++i) {
        const std::string value = i < paths_.size() ? paths_[i] : std::string();
        if (store_->GetText(kSection, KeyOf(i)) != value)
            store_->SetText(kSection, KeyOf(i), value);
    }
}

}  // namespace vadoreru
