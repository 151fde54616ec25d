/*
 * Turns a textual plan into a ready receiver, stopping at the first mistake with a message in
 * error and no receiver. The identity is settled first, from family, preset and settings, because
 * the model is created from it. The model is then wrapped, first in the faults and then in the
 * chatter, as far as the plan calls for them.
 */
#include "simulator/simulation_plan.h"

#include "simulator/chatter/chatty_receiver.h"
#include "simulator/faults/faulty_receiver.h"
#include "simulator/receiver_factory.h"

namespace vadoreru::sim {

BuiltReceiver BuildReceiver(const SimulationPlan& plan, const Clock& clock) {
    BuiltReceiver built;
    const std::optional<Family> family = ParseFamily(plan.family);
    if (!family) {
        built.error =
            "unknown family \"" + plan.family + "\" (vorrin, ostrel-mkiv, ostrel-mkv or zemba)";
        return built;
    }
    IdentityResult made = MakeIdentity(*family, plan.preset);
    if (!made.identity) {
        built.error = made.error;
        return built;
    }
    built.identity = *made.identity;
    for (const std::string& setting : plan.settings) {
        const std::size_t eq = setting.find('=');
        // The split is at the first "=", so "A=B=C" sets A to "B=C". An empty error means that the
        // setting was accepted.
        built.error = eq == std::string::npos ? "a setting needs KEY=VALUE, not \"" + setting + "\""
                                              : ApplySetting(built.identity, setting.substr(0, eq),
                                                             setting.substr(eq + 1));
        if (!built.error.empty()) return built;
    }
    std::vector<FaultPlan> faults;
    std::vector<FaultPlan> portFaults;
    for (const std::string& text : plan.faults) {
        FaultParseResult parsed = ParseFault(text);
        if (!parsed.plan) {
            built.error = parsed.error;
            return built;
        }
        (IsPortFault(parsed.plan->kind) ? portFaults : faults).push_back(*parsed.plan);
    }
    built.portFaults = PortFaultsOf(portFaults);
    built.receiver = CreateReceiver(built.identity, clock);
    // Taken before any wrapping. The layers move the owning pointer, not the object, so this
    // address stays valid for as long as built.receiver or its new owner lives.
    built.model = built.receiver.get();
    if (!faults.empty()) {
        built.receiver =
            std::make_unique<FaultyReceiver>(std::move(built.receiver), std::move(faults));
    }
    // Either kind of chatter is enough for the layer. It goes outside the faults and also gets the
    // bare model by reference.
    if (built.identity.chatterTimed || built.identity.chatterBeforeAnswers) {
        built.receiver = std::make_unique<ChattyReceiver>(std::move(built.receiver), *built.model,
                                                          built.identity, clock);
    }
    return built;
}

}  // namespace vadoreru::sim
