#include "simulator/vorrin/vorrin_access.h"

#include <array>

#include "simulator/core/c_text.h"
#include "simulator/core/version_text.h"

namespace vadoreru::sim {

namespace {

// From which firmware a maintenance command runs plainly: bare (a query or an action without
// payload) and with a payload (a set). "" means at every firmware, nullptr never.
struct PlainForm {
    std::string_view mnemonic;
    const char* bareFrom;
    const char* setFrom;
};

constexpr auto kPlainForms = std::to_array<PlainForm>({
    {"MTANGLE", "02.05.09", "02.05.09"},
    {"MTATV", "02.05.05", nullptr},  // attribute logging queries it plainly from 02.05.05
    {"MTBFE", "02.05.05", nullptr},
    {"MTCANBUS", "02.05.09", "02.05.09"},
    {"MTCFE", "02.05.05", nullptr},
    {"MTFACTORY TEST", "02.05.05", nullptr},
    {"MTGPS1", "02.05.04", "02.05.04"},
    {"MTGPS2", "02.05.04", "02.05.04"},
    {"MTGPS3", "02.05.04", "02.05.04"},
    {"MTGPS4", "02.05.04", "02.05.04"},
    {"MTGPSTYPE", "", nullptr},  // status pass 2 reads it plainly
    {"MTHEIGHT", "02.05.09", "02.05.09"},
    {"MTLOG", nullptr, "02.05.04"},  // " READ" only from 02.05.05, see below
    {"MTMODEL", "02.05.04", nullptr},
    {"MTOPTIONS", "02.05.04", nullptr},
    {"MTREACDELAY", "02.05.09", "02.05.09"},
    {"MTRESET", "02.05.05", nullptr},
    {"MTRTCM3", "02.05.09", nullptr},
    {"MTSERVICE", "02.05.05", nullptr},  // channel selection reads it plainly above 02.05.04
    {"MTSRVID", "02.05.09", nullptr},
    {"MTSWAP", "", nullptr},  // status pass 2 reads it plainly
    {"MTTEMP", "02.05.05", nullptr},
    {"MTVBS RESET", "02.05.09", nullptr},
});

bool From(const char* floor, std::string_view firmware) {
    return floor != nullptr && VersionAtLeast(firmware, floor);
}

}  // namespace

bool MaintenanceCommandRunsPlainly(std::string_view mnemonic, bool hasPayload,
                                   std::string_view payload, std::string_view firmware) {
    for (const PlainForm& form : kPlainForms) {
        if (form.mnemonic != mnemonic) continue;
        if (!hasPayload) return From(form.bareFrom, firmware);
        if (mnemonic == "MTLOG" && StartsWithNoCase(TrimBlanks(payload), "READ")) {
            return From("02.05.05", firmware);
        }
        return From(form.setFrom, firmware);
    }
    return false;
}

}  // namespace vadoreru::sim
