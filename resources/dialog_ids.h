#pragma once

// Numbers of the dialog, form view and dialog bar templates.

namespace vadoreru::dlg {

// Form views and bars.
inline constexpr int kReceiverStatusForm = 4;  // the receiver status window's form
inline constexpr int kReceiverTypeBar = 512;   // the main window's "Receiver Type" bar

// Configuration dialogs.
inline constexpr int kMinimumMaskAngle = 136;

// The application's own dialogs.
inline constexpr int kAbout = 100;
inline constexpr int kCommConfig = 105;
inline constexpr int kUpdateRate = 120;
inline constexpr int kPreferences = 149;

// Our own dialogs, numbered in the block of our own texts: the question for a receiver's
// maintenance access code, and the Options dialog that keeps the codes.
inline constexpr int kAccessCodeQuestion = 61760;
inline constexpr int kAccessCodeOptions = 61761;

}  // namespace vadoreru::dlg
