#include "engine/feature_gates.h"

namespace vadoreru {

GateAnswer QueryFeatureGate(int commandId, const CVrnRecDoc& doc, bool wholePopup) {
    (void)commandId;
    (void)doc;
    (void)wholePopup;
    return {};
}

}  // namespace vadoreru
