#pragma once

namespace vadoreru {

// The window messages through which command groups travel between requesters and views.
namespace msg {
inline constexpr int kLinkProblem = 1345;  // internal to the receiver view: time-out or link error
inline constexpr int kCommandRequest = 1346;  // to a view: wParam 4 and a group, or a pass 0..3
inline constexpr int kCommandReply = 1347;    // to the group's reply window: wParam = result
inline constexpr int kMonitorTick = 1348;     // to a running monitor dialog
}  // namespace msg

// wParam of kCommandRequest when it carries a group.
inline constexpr int kRequestGroup = 4;

// Results carried by kCommandReply.
namespace group_result {
inline constexpr int kDone = 1;
inline constexpr int kTimeout = 2;
inline constexpr int kRefused = 3;
inline constexpr int kLinkError = 5;
}  // namespace group_result

}  // namespace vadoreru
