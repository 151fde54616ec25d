#pragma once

#include <span>
#include <string_view>

#include "dialogs/common/channel_texts.h"
#include "link/receiver_status.h"

namespace vadoreru {

class CVrnRecBaseView;
class DialogModel;

// The services the maker's network offered: what a recording shows in place of a receiver's
// tables.
std::span<const SatService> BuiltInServices();

// Enters one channel entry "NN,name,P,frequency,…" of an Ostrel or Zemba receiver into the
// discovered service table, with the beam-table row it matches (blanks dropped from the name).
// False when the entry cannot be read.
bool RecordDiscoveredService(std::string_view reply, ReceiverStatus& status);

// Whether the connected receiver keeps a channel list: every Ostrel, and a Zemba from software
// 2.00.00 on.
bool HasChannelList(CVrnRecBaseView& view);

// Fills the list with the services a receiver of the connected family can be tuned to, each with
// its beam-table row as the entry's data: the discovered services that match a beam ("%02d  name"),
// or, for Zemba software older than 2.00.00 (which has no channel list), the beam table itself.
void FillServiceList(CVrnRecBaseView& view, DialogModel& controls, int listId);

// The first entry that begins with the text (ignoring case); -1 for none or an empty text.
int FindEntryStartingWith(const DialogModel& controls, int listId, std::string_view text);
// The same, where the entries may also be numbered channels ("01  AORE"): the first entry whose
// name begins with the text.
int FindServiceNamed(const DialogModel& controls, int listId, std::string_view text);

}  // namespace vadoreru
