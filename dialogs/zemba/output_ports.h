#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vadoreru {

// The output streams of a Zemba receiver's two ports and the rule that keeps a port's choice
// sensible, apart from any dialog.

// Rows of the output grid, top to bottom; the keyword is what the receiver reports and takes.
enum class ZembaOutput : std::size_t { kHp, kVbs, kRtcm, kGlonass, kRaw };
inline constexpr std::size_t kZembaOutputCount = 5;
inline constexpr std::array<std::string_view, kZembaOutputCount> kZembaOutputKeywords{
    "HP", "VBS", "RTCM", "GLONASS", "RAW"};

using PortOutputs = std::array<bool, kZembaOutputCount>;

// The ports' letters on the wire.
inline constexpr char kZembaCommandPort = 'B';
inline constexpr char kZembaDataPort = 'A';

// The streams of one port's format reply ("B,VBS,RTCM"): each whole field against the keywords,
// a field whose first three characters are "VBS" counting as VBS; empty and unknown fields (the
// port letter) are skipped.
PortOutputs PortOutputsOfReply(std::string_view reply);

// A port carries HP alone, Raw alone, or any of VBS, RTCM and Glonass. After the user clicked the
// box of `clicked` (now checked or not), clears what the rule forbids; true when anything was
// cleared.
bool KeepPortRule(PortOutputs& outputs, ZembaOutput clicked);

// "B,HP", "A,VBS,RTCM,GLONASS", "A,NONE".
std::string PortOutputsPayload(char port, const PortOutputs& outputs);

// "HP", "VBS,RTCM" or "NONE": what a port carries, for reports.
std::string PortOutputsText(const PortOutputs& outputs);

}  // namespace vadoreru
