#pragma once

#include <string>
#include <string_view>

namespace vadoreru::ostrel {

// The n-th comma-separated field of a reply (counted from 1); empty when the reply has fewer.
std::string_view FieldAt(std::string_view reply, int n);

// How many comma-separated fields the reply has (an empty reply has none).
int FieldCount(std::string_view reply);

// The text after the n-th field and its comma; empty when there is none.
std::string_view AfterField(std::string_view reply, int n);

// A channel name as the receiver pads it, without its blanks and underscores.
std::string ChannelName(std::string_view field);

}  // namespace vadoreru::ostrel
