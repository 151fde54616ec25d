#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vadoreru::firmware {

// The newest kernel file (area 00) of the same major version, in the same folder as the chosen
// Vorrin software file: 01020703.h86 looks for 01????00.h86 and takes the greatest name, letter
// case ignored. Nothing when there is none.
std::optional<std::string> FindKernelFile(std::string_view softwarePath);

enum class KernelFit {
    kCompatible,
    kIncompatible,        // message 119
    kDoubtful,            // question 207
    kKernelUpdateNeeded,  // question 122, then the kernel goes first
};

// Whether a software file of fileVersion for areaNumber fits a receiver whose kernel is
// kernelVersion, judged by the two major-version characters of each, compared as text.
KernelFit CheckKernelCompatibility(std::string_view kernelVersion, std::string_view fileVersion,
                                   int areaNumber);

}  // namespace vadoreru::firmware
