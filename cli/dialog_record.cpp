// `dialog COMMAND --record FILE.mac`: the dialog in recording mode, its groups appended to a
// macro file.
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <system_error>

#include "cli/dialog_outcome.h"
#include "cli/dialog_user.h"
#include "cli/dialog_verbs.h"
#include "cli/exit_status.h"
#include "cli/macro_verbs.h"
#include "dialogs/dialog_routes.h"
#include "dialogs/recording_view.h"
#include "engine/family_table.h"
#include "macros/macro_document.h"
#include "platform/core/settings_store.h"

namespace vadoreru {

namespace {

// A macro's family number names its family by its quotient by this.
constexpr int kFamilyNumberUnit = 100000;

// The macro to append to: the file as it is, or a new one for the chosen family. The family the
// dialogs record for is the file's; a family named on the command line must be the same.
struct MacroTarget {
    CVrnMacDoc macro;
    int family = family::kVorrin;
};

std::optional<MacroTarget> OpenTarget(const std::filesystem::path& path, const FamilyRow* chosen,
                                      std::ostream& err) {
    MacroTarget target;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing) && !missing) {
        const FamilyRow* row = chosen ? chosen : FindFamily(family::kVorrin);
        target.macro.familyNumber = row->macroFamilyNumber;
        target.family = row->mask;
        return target;
    }
    if (const MacroLoadResult loaded = LoadMacroFile(path, target.macro); !loaded) {
        err << "vadoreru-cli: " << EscapeForTerminal(loaded.message) << "\n";
        return std::nullopt;
    }
    const int fileFamily = FamilyMaskOf(target.macro.familyNumber);
    if (chosen && chosen->macroFamilyNumber / kFamilyNumberUnit !=
                      target.macro.familyNumber / kFamilyNumberUnit) {
        err << "vadoreru-cli: " << EscapeForTerminal(path.string()) << " is a macro for "
            << FamilyDisplayName(fileFamily) << " receivers, not for "
            << FamilyDisplayName(chosen->mask) << " ones\n";
        return std::nullopt;
    }
    target.family =
        chosen ? chosen->mask : (fileFamily == family::kAny ? family::kVorrin : fileFamily);
    return target;
}

}  // namespace

int RecordDialog(EventLoop& loop, const LinkOptions& options, const DialogRequest& request,
                 ScriptedUser& user, std::ostream& out, std::ostream& err) {
    std::string error;
    const DialogRoute* route = ResolveDialogRoute(request.command, error);
    if (route == nullptr) {
        err << "vadoreru-cli: " << error << "\n";
        return kExitCliUsage;
    }
    const FamilyRow* chosen = options.family == "auto" ? nullptr : FindFamilyByKey(options.family);
    if (options.family != "auto" && chosen == nullptr) {
        err << "vadoreru-cli: --family: \"" << EscapeForTerminal(options.family)
            << "\" is not one of auto, vorrin, zemba, ostrel-mkiii, ostrel-mkiv, ostrel-mkv\n";
        return kExitCliUsage;
    }
    // A damaged file is said before anything runs, and stays as it is.
    std::optional<MacroTarget> target = OpenTarget(request.recordFile, chosen, err);
    if (!target) return kExitCancelled;

    RecordingView view(loop, target->family);
    // The toolkit's own tables (the VAS type names) come from the settings file, when one is named.
    std::unique_ptr<IniSettingsStore> settings;
    if (!options.settingsFile.empty())
        settings = std::make_unique<IniSettingsStore>(options.settingsFile);
    view.SetSettingsStore(settings.get());
    if (!ViewHandles(view, *route)) {
        err << "vadoreru-cli: '" << route->name
            << "' cannot be recorded in a macro: it works on a receiver only\n";
        return kExitCancelled;
    }
    const auto stallMs = static_cast<std::int64_t>(options.timeoutS * 1000);
    DialogUser player(loop, user, request, stallMs, err);
    std::optional<int> result;
    loop.PostIdleTask(
        [&] { result = RunRoute(view, route->command).value_or(modal_result::kCancel); });
    loop.RunUntil([&] { return result.has_value(); });
    // A handler without a dialog posts its group and returns at once: it is recorded when the
    // loop has nothing else to do.
    bool settled = false;
    loop.PostIdleTask([&] { settled = true; });
    loop.RunUntil([&] { return settled; });

    DialogOutcome outcome = OutcomeOf(*route, player, *result);
    if (player.UsageError() || player.Unanswered() || player.StepFailure() || !outcome.ok) {
        if (!player.UsageError()) PrintDialogOutcome(outcome, options.json, request.show, out);
        if (const std::optional<int> status = UserStatus(player, err)) return *status;
        return ResultStatus(*route, outcome, err);
    }
    if (view.Recorded().empty()) {
        err << "vadoreru-cli: '" << route->name << "' recorded nothing; "
            << EscapeForTerminal(request.recordFile) << " is left as it was\n";
        return kExitCancelled;
    }
    std::vector<std::string> lines;
    for (const auto& group : view.Recorded()) {
        target->macro.commands.AppendCopies(*group);
        for (int i = 0; i < group->GetCount(); ++i)
            lines.push_back(MacroDisplayLine(group->GetAt(i)));
    }
    if (std::optional<std::string> failed = SaveMacroFile(request.recordFile, target->macro)) {
        err << "vadoreru-cli: " << EscapeForTerminal(*failed) << "\n";
        return kExitCancelled;
    }
    outcome.recorded = std::move(lines);
    PrintDialogOutcome(outcome, options.json, request.show, out);
    return kExitOk;
}

}  // namespace vadoreru
