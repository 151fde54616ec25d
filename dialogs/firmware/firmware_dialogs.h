#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace vadoreru {

class CVrnRecBaseView;

// What a download shows while it runs.
struct DownloadProgress {
    int percent = 0;
    std::uint64_t bytesSent = 0;
    std::uint64_t fileLength = 0;
    std::string rateText;      // "12.3 Kb/s"
    std::string timeLeftText;  // "01:05"
    bool kernelPass = false;   // the kernel goes in first
};

// How a download ended, for the front ends that report it.
struct DownloadReport {
    enum class Result { kDone, kFailed, kCancelled };
    Result result = Result::kFailed;
    std::string file;
    std::optional<int> area;
    std::uint64_t bytes = 0;
    double seconds = 0;
    std::optional<std::string> message;  // the first message shown
    bool anythingSent = false;           // the transfer had begun
};

// One download without its settings dialog: the file and the switch flag as chosen, a watcher of
// its progress, and a question polled at every reply whether the user wants it cancelled (as a
// confirmed Cancel does).
struct DownloadRequest {
    std::string path;
    bool autoSwitch = true;
    std::function<void(const DownloadProgress&)> onProgress;
    std::function<bool()> cancelRequested;
    // Ends the window once the download is done, instead of waiting for "Done" to be pressed.
    bool closeWhenDone = false;
};

// "Download New Software": the settings dialog, then the download with the longer reply
// time-out, then the receiver identified afresh.
int RunDownloadNewSoftware(CVrnRecBaseView& view, int command);
// The Tools menu's "Zemba Software Download" and "Ostrel Software Download": for a receiver
// nobody identified (one in its boot loader, or silent at this speed). After a Yes to the
// question the family is forced, whatever the engine was waiting for is given up, and the
// download runs as the menu's, without the family's preparation commands.
int RunForcedSoftwareDownload(CVrnRecBaseView& view, int command);
// What those commands do after the question: whatever the engine was waiting for is given up
// and the document's family becomes the forced Zemba (16) or Ostrel (32) value.
void ForceDownloadFamily(CVrnRecBaseView& view, bool zemba);
// The family codes the Tools menu's forced downloads leave in the receiver document until the
// download window takes them for the families they stand for.
inline constexpr int kForcedZembaFamily = 16;
inline constexpr int kForcedOstrelFamily = 32;
// The download of an already chosen file, followed by the same fresh identification; report
// says how it ended.
int RunSoftwareDownload(CVrnRecBaseView& view, const DownloadRequest& request,
                        DownloadReport* report = nullptr);
// "Switch Software Version".
int RunSwitchSoftwareVersion(CVrnRecBaseView& view, int command);

// The rate and time-left texts of the download window: whole seconds since the first line.
struct RateTexts {
    std::string rate;
    std::string timeLeft;
};
RateTexts RateDisplayTexts(std::uint64_t bytesSent, std::uint64_t fileLength,
                           std::int64_t elapsedSeconds);

}  // namespace vadoreru
