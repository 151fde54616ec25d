#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/status_parser.h"
#include "platform/core/dialog_model.h"
#include "platform/core/document.h"

namespace vadoreru {

// Hint to the receiver document's views: a list panel has a pending line.
inline constexpr int kPendingLineHint = status_hint::kGpsData;

// The "GPS Data" and "Debug Messages" panels: a list that follows what the receiver sends, capped
// at kPanelListCap lines. The receiver view hands a line over as the pending line and sends the
// hint to all the document's views; each panel takes only its own pending line, so two of them
// can live side by side. Beyond the list: the last fix decoded above it (GPS data), each line's
// UTC arrival time in a column that can be hidden, and Pause, Clear and Save.
class CKvGpsData final : public View, private DialogModel::Sink {
  public:
    enum class Kind { kGpsData, kDebugMessages };

    CKvGpsData(EventLoop& loop, Document& document);

    DialogModel* Form() override { return &form_; }
    // Which panel the view is in: the decoded fix is shown only for GPS data.
    void SetKind(Kind kind);
    Kind PanelKind() const { return kind_; }

    // The next line to show, arriving now; shown on the next kPendingLineHint.
    void SetPendingLine(std::string line);
    const std::string& PendingLine() const { return pending_; }

    void OnUpdate(View* sender, int hint, const Payload* info) override;

    // The lines as shown (with their time when the time column is on).
    int LineCount() const { return static_cast<int>(lines_.size()); }

  private:
    struct Line {
        std::int64_t utcSeconds;
        std::string text;
    };

    void OnControlEvent(int id, ControlEvent event) override;
    void OnCloseRequested() override {}

    std::string Shown(const Line& line) const;
    void ShowAllLines();
    void ShowFix(const std::string& sentence);
    void Save();
    void Copy();

    Kind kind_ = Kind::kGpsData;
    DialogModel form_;
    std::string pending_;
    std::int64_t pendingUtc_ = 0;
    std::deque<Line> lines_;  // the same lines as the list, with their arrival times
};

}  // namespace vadoreru
