#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/vrn_cmd_array.h"
#include "link/maint_access_code.h"
#include "link/vrn_rec_doc.h"

namespace vadoreru {

// Refresh hints of the status window: a bit set of what changed, or one of the named events.
namespace status_hint {
inline constexpr int kAll = 0;
inline constexpr int kDynamic = 1;   // frequency, service identifier, signal power and quality
inline constexpr int kVersions = 2;  // detector mode, versions, second version line
inline constexpr int kClock = 4;     // date and time, data status
inline constexpr int kStatic = 8;    // memory, model, options, GPS type, serial number
inline constexpr int kWriteDone = 68;
inline constexpr int kLineEvent = 69;
inline constexpr int kGpsData = 1351;
inline constexpr int kDiagnosticData = 1352;
}  // namespace status_hint

// What a status pass needs besides the document.
struct StatusContext {
    CVrnRecDoc& doc;
    std::int64_t nowMs;       // the event loop's clock (for intervals)
    std::int64_t utcSeconds;  // the PC's time, seconds since 1970 UTC
    int updateRateMs;
    // Where the maintenance access codes come from; nullptr: the default code.
    MaintAccessCode* accessCodes = nullptr;
};

// What reading a finished group asks of the engine and the view. The parsers only fill this; the
// engine applies the poll phase and the pass, the view does the rest.
struct StatusOutcome {
    int groupTag = -1;           // set by the engine: the tag of the group that was read
    int pollPhase = -1;          // the poll phase to continue with; -1 leaves it
    int postPass = -1;           // a status pass to run at once (1 or 2); -1 none
    int hint = -1;               // the status window's refresh hint; -1 no refresh
    bool abandoned = false;      // the group's data did not fit
    bool reidentify = false;     // another receiver answers: forget the identity and identify again
    bool askAccessCode = false;  // ask the user for the receiver's access code before pass 2
    bool accessCodeRefused =
        false;  // the receiver refused the access code of its maintenance group
    bool hideDiagnosticPanel = false;
    bool menuChanged = false;         // the family's menu depends on what was read (Zemba 8 or 9)
    bool diagnosticsChanged = false;  // DDX report stored: hint 1352
    std::vector<std::string> gpsSentences;   // GGA sentences for the GPS data panel (hint 1351)
    std::vector<std::string> debugMessages;  // lines for the "Debug Messages" panel
    // Groups the view posts to the engine as its own (a Zemba "LBR,GGA,B,ONCE", tag 4).
    std::vector<std::unique_ptr<CVrnCmdArray>> followUps;
};

// One family's status passes: which queries each pass sends and what the answers mean.
class FamilyStatus {
  public:
    virtual ~FamilyStatus() = default;
    // The group of status pass 1, 2 or 3, or nullptr for none. The engine sets the tag and the
    // reply window.
    virtual std::unique_ptr<CVrnCmdArray> BuildPass(int pass, StatusContext& ctx) = 0;
    // A group of the view's own has completed with result 1: the identification group (tag 0),
    // a status pass (1 .. 3), a mode group (5), a listener notification (99) or any other.
    virtual StatusOutcome Read(const CVrnCmdArray& group, StatusContext& ctx) = 0;
    // The identity was forgotten: per-receiver state (timers, counters) starts again.
    virtual void Reset() {}
};

// A family's status passes told by their steps: the pass numbers and group tags are dispatched
// here once, so each family only says what its steps send and read.
class PassStatus : public FamilyStatus {
  public:
    std::unique_ptr<CVrnCmdArray> BuildPass(int pass, StatusContext& ctx) final;
    StatusOutcome Read(const CVrnCmdArray& group, StatusContext& ctx) final;

  protected:
    virtual std::unique_ptr<CVrnCmdArray> Pass1Group(StatusContext& ctx) = 0;
    virtual std::unique_ptr<CVrnCmdArray> Pass2Group(StatusContext& ctx) = 0;
    virtual std::unique_ptr<CVrnCmdArray> Pass3Group(StatusContext& ctx) = 0;
    // The identification group (tag 0); nothing to read beyond the family by default.
    virtual StatusOutcome OnIdentification(const CVrnCmdArray& group, StatusContext& ctx);
    virtual StatusOutcome OnPass1(const CVrnCmdArray& group, StatusContext& ctx) = 0;
    virtual StatusOutcome OnPass2(const CVrnCmdArray& group, StatusContext& ctx) = 0;
    virtual StatusOutcome OnPass3(const CVrnCmdArray& group, StatusContext& ctx) = 0;
    // A receiver mode group (tag 5) and a listener notification (tag 99); nothing by default.
    virtual StatusOutcome OnModeGroup(const CVrnCmdArray& group, StatusContext& ctx);
    virtual StatusOutcome OnNotification(const CVrnCmdArray& group, StatusContext& ctx);
};

// The engine's view of the status passes; the default builds no groups and reads nothing, so the
// engine identifies and stays in pass 1.
class StatusParser {
  public:
    virtual ~StatusParser() = default;
    virtual std::unique_ptr<CVrnCmdArray> BuildPass(int pass, StatusContext& ctx) {
        (void)pass;
        (void)ctx;
        return nullptr;
    }
    virtual StatusOutcome ReadGroup(const CVrnCmdArray& group, StatusContext& ctx) {
        (void)group;
        (void)ctx;
        return {};
    }
    virtual void Reset() {}
};

// Hands each group to the status parser of the document's family (its row of the family table).
// Rows that share a parser maker (Ostrel MkIV and MkV) share one parser.
class FamilyStatusParser final : public StatusParser {
  public:
    FamilyStatusParser();
    ~FamilyStatusParser() override;
    std::unique_ptr<CVrnCmdArray> BuildPass(int pass, StatusContext& ctx) override;
    StatusOutcome ReadGroup(const CVrnCmdArray& group, StatusContext& ctx) override;
    void Reset() override;

  private:
    using Maker = std::unique_ptr<FamilyStatus> (*)();
    FamilyStatus* For(int familyCode);
    std::vector<std::pair<Maker, std::unique_ptr<FamilyStatus>>> parsers_;
};

}  // namespace vadoreru
