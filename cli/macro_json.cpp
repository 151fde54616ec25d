/*
 * Converts a macro document to JSON and back, with its byte texts passing through the latin1
 * helpers. Writing cannot report a problem; reading checks each field before using it and stops at
 * the first one that is wrong. The reading helpers return an error message, so an empty optional
 * means success. MacroFromJson collects everything in a local document and replaces the caller's
 * only at the end.
 */
#include "cli/macro_json.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "cli/latin1.h"

namespace vadoreru {

namespace {

using Json = nlohmann::json;

// Refuses a field it does not know, so a misspelt name is reported instead of being silently
// ignored.
std::optional<std::string> CheckKeys(const Json& object, std::initializer_list<const char*> known,
                                     const std::string& where) {
    for (const auto& [key, value] : object.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) return "Unknown field \"" + key + "\" in " + where + ".";
    }
    return std::nullopt;
}

// An absent key is no error and leaves bytes as they were, which makes these fields optional; a
// key that is present must hold a text.
std::optional<std::string> ReadBytes(const Json& object, const char* key, const std::string& where,
                                     std::string& bytes) {
    if (!object.contains(key)) return std::nullopt;
    const Json& value = object.at(key);
    if (!value.is_string()) return std::string("\"") + key + "\" in " + where + " must be a text.";
    auto decoded = Utf8ToBytes(value.get_ref<const std::string&>());
    if (!decoded) {
        return std::string("\"") + key + "\" in " + where +
               " holds a character above U+00FF; each character stands for one byte.";
    }
    bytes = std::move(*decoded);
    return std::nullopt;
}

std::optional<std::string> ReadCommand(const Json& item, std::size_t index, CVrnCmdList& commands) {
    // Messages count commands from 1, the list from 0.
    const std::string where = "command " + std::to_string(index + 1);
    if (!item.is_object()) return where + " must be an object.";
    if (auto error = CheckKeys(item, {"code", "hasPayload", "payload", "reply"}, where))
        return error;
    if (!item.contains("code") || !item.at("code").is_number_integer()) {
        return where + " needs a whole-number \"code\".";
    }
    // Read in 64 bits so that the range check sees the real value: 65537 is refused here instead
    // of being cut down to 1.
    const auto code = item.at("code").get<std::int64_t>();
    // The file keeps a code in 16 bits.
    if (code < 0 || code > 0xFFFF) return where + " has a \"code\" outside 0 .. 65535.";

    std::string payload;
    std::string reply;
    if (auto error = ReadBytes(item, "payload", where, payload)) return error;
    if (auto error = ReadBytes(item, "reply", where, reply)) return error;
    // Without an explicit flag, the presence of the key decides, so "payload": "" still means a
    // payload, an empty one. An explicit flag wins, even false beside a payload text.
    bool hasPayload = item.contains("payload");
    if (item.contains("hasPayload")) {
        if (!item.at("hasPayload").is_boolean())
            return "\"hasPayload\" in " + where + " must be true or false.";
        hasPayload = item.at("hasPayload").get<bool>();
    }

    // Built after the last check, so a faulty command never reaches the list, which takes
    // ownership below.
    auto cmd = std::make_unique<CVrnCmd>();
    cmd->code = static_cast<int>(code);
    cmd->hasPayload = hasPayload;
    cmd->payload.SetText(payload);
    cmd->reply.SetText(reply);
    commands.AddTail(std::move(cmd));
    return std::nullopt;
}

}  // namespace

nlohmann::ordered_json MacroToJson(const CVrnMacDoc& macro) {
    nlohmann::ordered_json json;
    json["title"] = BytesToUtf8(macro.title);
    json["familyNumber"] = macro.familyNumber;
    json["familyMask"] = macro.familyMask;
    // This reference stays valid because no key is added to json after it: ordered_json keeps its
    // members in a vector, and a further key could move them.
    auto& commands = json["commands"] = nlohmann::ordered_json::array();
    for (const auto& cmd : macro.commands) {
        nlohmann::ordered_json item;
        item["code"] = cmd->code;
        item["hasPayload"] = cmd->hasPayload;
        item["payload"] = BytesToUtf8(cmd->payload.View());
        item["reply"] = BytesToUtf8(cmd->reply.View());
        commands.push_back(std::move(item));
    }
    return json;
}

std::optional<std::string> MacroFromJson(const Json& json, CVrnMacDoc& macro) {
    if (!json.is_object()) return "The macro must be a JSON object.";
    // familyMask is accepted although its value is not used, so that the output of MacroToJson can
    // be read back.
    if (auto error =
            CheckKeys(json, {"title", "familyNumber", "familyMask", "commands"}, "the macro")) {
        return error;
    }
    // Errors below return before the final move, leaving the caller's macro untouched.
    CVrnMacDoc result;
    if (auto error = ReadBytes(json, "title", "the macro", result.title)) return error;
    if (json.contains("familyNumber")) {
        const Json& number = json.at("familyNumber");
        if (!number.is_number_integer() ||
            number.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            number.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            return "\"familyNumber\" must be a whole number that fits in 32 bits.";
        }
        result.familyNumber = static_cast<std::int32_t>(number.get<std::int64_t>());
    }
    // Derived even when familyNumber is absent, from the number a new document starts with.
    result.familyMask = FamilyMaskOf(result.familyNumber);
    if (json.contains("commands")) {
        const Json& commands = json.at("commands");
        if (!commands.is_array()) return "\"commands\" must be a list.";
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (auto error = ReadCommand(commands[i], i, result.commands)) return error;
        }
    }
    // ReadCommand does not know the family, so the commands get their mask here, once the list is
    // complete.
    for (auto& cmd : result.commands)
        cmd->familyMask = result.familyMask;
    macro = std::move(result);
    return std::nullopt;
}

}  // namespace vadoreru
