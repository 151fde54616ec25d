/*
 * Builds the file chooser for a firmware image or a Vorrin kernel file and hands back the chosen
 * path, or nothing when the chooser does not end in kOk. Both public functions fill a
 * FileChooserRequest and pass it to Run, which adds the message for a file that is not found. For
 * Vorrin files a name check travels with the request, so a wrong name is refused while the chooser
 * is still open.
 */
#include "dialogs/firmware/firmware_choosers.h"

#include "commands/vrn_cmd.h"
#include "dialogs/firmware/firmware_dialogs.h"
#include "firmware/h86_name.h"
#include "platform/core/file_chooser.h"
#include "resources/message_boxes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {

namespace {

constexpr std::string_view kNoneSelected = "NONE SELECTED";

// The Vorrin's name rule; a refused name keeps the chooser open after message 83.
std::function<bool(const std::string&)> H86NameCheck(EventLoop& loop, WindowId owner,
                                                     std::string lowest, std::string highest) {
    // The area bounds are moved into the closure because it outlives this call; loop is held by
    // reference and must still exist when the chooser runs the check.
    return [&loop, owner, lowest = std::move(lowest),
            highest = std::move(highest)](const std::string& path) {
        if (firmware::CheckH86Name(path, lowest, highest)) return true;
        ShowStringMessage(loop, owner, str::kInvalidH86FileName, MessageBoxRequest::Icon::kError,
                          MessageBoxRequest::Buttons::kOk);
        return false;
    };
}

std::optional<std::string> Run(EventLoop& loop, WindowId owner, FileChooserRequest& request) {
    request.notFound =
        MessageTemplateFromString(str::kCouldNotOpenSoftwareFile, MessageBoxRequest::Icon::kError,
                                  MessageBoxRequest::Buttons::kOk);
    if (ShowFileChooser(loop, owner, request) != modal_result::kOk) return std::nullopt;
    return request.chosen;
}

}  // namespace

std::optional<std::string> ChooseFirmwareFile(EventLoop& loop, WindowId owner, int family,
                                              std::string_view current,
                                              std::string_view highestArea) {
    if (family == 0) return std::nullopt;
    const bool vorrin = family == family::kVorrin;
    // Families that are neither Vorrin nor Zemba fall through to the Ostrel filter, so 2, 4 and
    // the forced 32 need no test of their own.
    const bool zemba = family == family::kZemba || family == kForcedZembaFamily;
    FileChooserRequest request;
    request.title = "Select File to Download";
    request.filter = std::string(LoadString(vorrin  ? str::kFilterIntelHexFiles
                                            : zemba ? str::kFilterZembaBinaryFiles
                                                    : str::kFilterOstrelBinaryFiles));
    request.defaultExtension = vorrin ? "H86" : "BIN";
    request.mustExist = true;
    if (!current.empty() && current != kNoneSelected) {
        const std::string_view name = firmware::FileNameOf(current);
        // The name is the tail of the path, so the folder keeps its separator: "fw/A.BIN" has 8
        // characters, the name 5, and the folder becomes "fw/".
        request.initialFolder = std::string(current.substr(0, current.size() - name.size()));
        request.initialName = std::string(name);
    }
    if (vorrin) request.nameCheck = H86NameCheck(loop, owner, "00", std::string(highestArea));
    return Run(loop, owner, request);
}

std::optional<std::string> ChooseKernelFile(EventLoop& loop, WindowId owner) {
    FileChooserRequest request;
    request.title = "Select Kernel File";
    request.filter = std::string(LoadString(str::kFilterIntelHexFiles));
    request.defaultExtension = "H86";
    request.initialName = "??????00.H86";
    request.mustExist = true;
    request.nameCheck = H86NameCheck(loop, owner, "00", "00");
    return Run(loop, owner, request);
}

}  // namespace vadoreru
