// What the panels and `watch` read from a receiver: the diagnostic report, the GGA fix, the Zemba
// output format replies, and the HP replies. The first byte chooses the reader; the rest is the
// reply. Nothing may crash, hang or read out of bounds; the results must keep their shapes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dialogs/hp/hp_values.h"
#include "dialogs/panels/diagnostic_report.h"
#include "dialogs/panels/gga_fix.h"
#include "dialogs/zemba/output_ports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vadoreru;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: {
            const DiagnosticReport d =
                DecodeDiagnosticReport(text, static_cast<std::int64_t>(size));
            if (!d.status.empty() && d.status.size() != 9) std::abort();
            if (d.lastUpdated.size() != 5) std::abort();
            break;
        }
        case 1:
            if (const auto fix = ReadGgaFix(text)) {
                if (fix->latitude && (*fix->latitude < -90 || *fix->latitude > 90)) std::abort();
                (void)GgaFixText(*fix);
            }
            break;
        case 2: {
            PortOutputs outputs = PortOutputsOfReply(text);
            (void)PortOutputsPayload('A', outputs);
            KeepPortRule(outputs, ZembaOutput::kRaw);
            break;
        }
        case 3: {
            const HpOutputs read = HpOutputsOfReplies(text, text);
            if (read.mode < -1 || read.mode > 1) std::abort();
            (void)HpOutputPayload(read);
            (void)HpReceiverOfReply(text);
            (void)RateEntryOfReply(kHpBitRates, text);
            break;
        }
    }
    return 0;
}
