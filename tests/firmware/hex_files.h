#pragma once

#include <string>

#include "commands/wire_text.h"

namespace vadoreru::testing {

// A valid Intel-hex software file: `records` data records of 16 bytes, then the end record, each
// line ended by CR LF.
inline std::string HexFile(int records) {
    std::string file;
    for (int r = 0; r < records; ++r) {
        const int address = r * 16;
        int sum = 16 + (address >> 8) + (address & 0xFF);
        std::string line = FormatC(":10%04X00", address);
        for (int i = 0; i < 16; ++i) {
            const int byte = (r * 7 + i * 13) & 0xFF;
            sum += byte;
            line += FormatC("%02X", byte);
        }
        line += FormatC("%02X", (0x100 - (sum & 0xFF)) & 0xFF);
        file += line + "\r\n";
    }
    return file + ":00000001FF\r\n";
}

}  // namespace vadoreru::testing
