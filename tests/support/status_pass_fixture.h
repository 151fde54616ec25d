#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/vrn_cmd.h"
#include "commands/vrn_cmd_array.h"
#include "engine/status_parser.h"
#include "link/vrn_rec_doc.h"
#include "tests/support/null_serial_port.h"

namespace vadoreru::testing {

// One family's status passes on a receiver document, fed with replies by hand: a pass is built,
// its commands answered, and a finished group read back into the document.
class StatusPassFixture {
  protected:
    // A command's reply; the command is of the fixture's family unless familyMask says otherwise.
    struct Reply {
        int code;
        std::string text;
        std::optional<int> familyMask = std::nullopt;
    };

    StatusPassFixture(int family, std::unique_ptr<FamilyStatus> familyStatus)
        : status(std::move(familyStatus)), family_(family) {
        doc.familyCode = family;
    }

    StatusContext Context() { return StatusContext{doc, nowMs, utcSeconds, updateRateMs}; }
    std::unique_ptr<CVrnCmdArray> Build(int pass) {
        StatusContext ctx = Context();
        return status->BuildPass(pass, ctx);
    }
    // A finished group of the tag, its commands answered in order.
    CVrnCmdArray Group(int tag, const std::vector<Reply>& replies) const {
        CVrnCmdArray group;
        group.tag = tag;
        for (const Reply& r : replies) {
            auto cmd = std::make_unique<CVrnCmd>(r.familyMask.value_or(family_), r.code);
            cmd->reply.SetText(r.text);
            group.Add(std::move(cmd));
        }
        return group;
    }
    StatusOutcome Read(const CVrnCmdArray& group) {
        StatusContext ctx = Context();
        return status->Read(group, ctx);
    }
    StatusOutcome Read(int tag, const std::vector<Reply>& replies) {
        return Read(Group(tag, replies));
    }
    // Builds the pass, answers each of its commands by code (empty where `replies` has nothing),
    // and reads it back.
    StatusOutcome RunPass(int pass, const std::map<int, std::string>& replies) {
        std::unique_ptr<CVrnCmdArray> group = Build(pass);
        if (!group) {
            ADD_FAILURE() << "no pass " << pass;
            return {};
        }
        group->tag = pass;
        for (int i = 0; i < group->GetCount(); ++i) {
            CVrnCmd& cmd = group->GetAt(i);
            const auto reply = replies.find(cmd.code);
            cmd.reply.SetText(reply == replies.end() ? "" : reply->second);
        }
        return Read(*group);
    }

    NullSerialPort port;
    CVrnRecDoc doc{port};
    std::unique_ptr<FamilyStatus> status;
    std::int64_t nowMs = 0;
    std::int64_t utcSeconds = 0;
    int updateRateMs = 1000;

  private:
    int family_;
};

}  // namespace vadoreru::testing
