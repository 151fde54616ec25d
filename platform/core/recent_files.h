#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vadoreru {

class SettingsStore;

// The File menu's list of the last documents opened or saved: most recent first, at most four,
// each path once (paths are compared exactly, letter case included). Its entries send the commands
// firstCommand … firstCommand + 3. The list lives in the settings store (section "Recent File
// List", keys "File1" … "File4") and is written there at every change.
class RecentFileList {
  public:
    static constexpr int kCapacity = 4;
    static constexpr const char* kSection = "Recent File List";

    // store may be null: the list then lives only as long as the program.
    RecentFileList(SettingsStore* store, int firstCommand);

    // Reads the list from the store; empty and repeated entries are skipped.
    void Load();

    // Puts path at the top, removing an older entry of the same path and the oldest entry when
    // the list is full.
    void Add(const std::string& path);
    // Removes path when it is in the list; true when it was.
    bool Remove(const std::string& path);

    const std::vector<std::string>& Paths() const { return paths_; }
    std::size_t Size() const { return paths_.size(); }
    bool Empty() const { return paths_.empty(); }

    int FirstCommand() const { return firstCommand_; }
    // The entry a command opens, or none when the command is not one of the list's or its entry is
    // empty.
    std::optional<std::size_t> IndexOfCommand(int command) const;

    // The menu text of entry index: "&1 macro.mac". The file name alone, unless two entries share
    // it; then the path, shortened in its middle. An "&" in a name is doubled so that it shows.
    std::string DisplayText(std::size_t index) const;

  private:
    void Save() const;

    SettingsStore* store_;
    int firstCommand_;
    std::vector<std::string> paths_;
};

// A path cut to at most maxChars characters where it can be: the folders in its middle give way to
// "...", the file name stays whole unless it alone is too long, in which case its middle goes.
std::string ShortenPath(const std::string& path, std::size_t maxChars);

}  // namespace vadoreru
