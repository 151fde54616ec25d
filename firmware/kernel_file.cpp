/*
 * Finds the kernel file that belongs to a chosen software file, and judges whether a file's major
 * version suits the kernel in a receiver. The search turns the chosen name into a wildcard
 * pattern, lists the matches in the same folder and keeps the greatest name. The judgement works
 * on version texts alone and touches no files.
 */
#include "firmware/kernel_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "firmware/h86_name.h"
#include "platform/core/wildcard_search.h"

namespace vadoreru::firmware {

namespace {

bool BeginsWithEightDigits(std::string_view name) {
    return name.size() >= 8 &&
           std::all_of(name.begin(), name.begin() + 8, [](char c) { return c >= '0' && c <= '9'; });
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::toupper(static_cast<unsigned char>(a[i]));
        const int y = std::toupper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

std::optional<std::string> FindKernelFile(std::string_view softwarePath) {
    const std::string_view name = FileNameOf(softwarePath);
    const std::size_t dot = name.rfind('.');
    // A name that parses has eight digits before the dot, so dot is 8 below and the kept prefix is
    // the two major digits.
    if (dot == std::string_view::npos || dot < 6 || !ParseH86Name(softwarePath)) {
        return std::nullopt;
    }
    const std::string_view folder = softwarePath.substr(0, softwarePath.size() - name.size());
    const std::string pattern =
        std::string(name.substr(0, dot - 6)) + "????00" + std::string(name.substr(dot));
    const WildcardSearchResult found = FindMatchingFiles(
        folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder), pattern);
    std::string best = "00000000.H86";
    bool kept = false;
    for (const std::string& candidate : found.names) {
        // The ? wildcards can match letters too, so names without eight leading digits are
        // dropped.
        if (!BeginsWithEightDigits(candidate)) continue;
        // Only a name sorting above the starting value is kept, so no match leaves kept false.
        if (CompareIgnoringCase(candidate, best) > 0) {
            best = candidate;
            kept = true;
        }
    }
    if (!kept) return std::nullopt;
    // The folder part still ends in its separator, so plain joining is enough.
    return std::string(folder) + best;
}

KernelFit CheckKernelCompatibility(std::string_view kernelVersion, std::string_view fileVersion,
                                   int areaNumber) {
    const std::string_view km =
        kernelVersion.substr(0, std::min<std::size_t>(2, kernelVersion.size()));
    const std::string_view fm = fileVersion.substr(0, std::min<std::size_t>(2, fileVersion.size()));
    if (km > fm) {
        // Kernel "02" with file "01" is incompatible; kernel "03" with file "02" is only doubtful.
        return km == "01" || fm == "01" ? KernelFit::kIncompatible : KernelFit::kDoubtful;
    }
    // An area 0 file is itself the kernel, so a newer one needs no update beforehand.
    if (km < fm && areaNumber != 0) return KernelFit::kKernelUpdateNeeded;
    return KernelFit::kCompatible;
}

}  // namespace vadoreru::firmware
