#pragma once

namespace vadoreru::code {

// Codes whose writing or answering changes what the engine does next.
inline constexpr int kCommandPortSettings = 6;  // the receiver's command port changes its line
inline constexpr int kEchoOff = 12;             // "EO": the Vorrin identification probe
inline constexpr int kSelfTest = 28;
inline constexpr int kPortSwap = 43;
inline constexpr int kZembaStatusListener = 252;    // "LBR,STS," sentences
inline constexpr int kZembaPositionListener = 268;  // GGA sentences
inline constexpr int kZembaMessageListener = 270;   // "DBG," sentences
inline constexpr int kBootChangeSpeed = 272;
inline constexpr int kBootReset = 275;
inline constexpr int kBootBlock = 276;

// Commands the receiver never answers: the dialect completes them without bytes.
inline constexpr bool IsUnanswered(int c) {
    return c == 262 || c == 264 || c == 267 || c == 269 || c == kBootReset || c == kBootBlock;
}

}  // namespace vadoreru::code
