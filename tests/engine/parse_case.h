/*
 * Parses one reply with a newly built command and compares what is left behind with a table row.
 * ParseFresh builds command and buffer from the row, parses once and copies the results into a
 * ParseRun, which ExpectCase holds against the same row. No command, buffer or memo carries over
 * between runs.
 */
#pragma once

#include <ostream>
#include <string>

#include "commands/vrn_cmd.h"
#include "engine/line_dialect.h"
#include "tests/engine/wire_bytes.h"

namespace vadoreru::testing {

// One parse of a fresh command: what it is given and what it must leave behind.
struct ParseCase {
    int code;
    bool hasPayload;
    std::string payload;
    std::string input;
    ReplyResult result;
    std::string reply;
    std::string rest;  // the input after the parse
};

inline std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << "code " << c.code << (c.hasPayload ? " with payload" : "") << ", input \""
               << c.input << "\"";
}

struct ParseRun {
    ParseOutcome outcome;
    std::string reply;
    std::string rest;
    int familyMask;
};

inline ParseRun ParseFresh(int familyMask, const ParseCase& c) {
    CVrnCmd cmd(familyMask, c.code, c.hasPayload, c.payload);
    // The parse takes bytes out of this buffer, so it works on a local one and what remains
    // becomes rest.
    CBinaryData input = Bytes(c.input);
    ParseRun run;
    run.outcome = ParseReply(cmd, input);
    run.reply = AsString(cmd.reply);
    run.rest = AsString(input);
    // Read back from the command, not from the argument, so a mask changed by the parse shows up.
    run.familyMask = cmd.familyMask;
    return run;
}

inline ParseRun ParseFresh(int familyMask, int code, const std::string& input) {
    // The expected fields are fillers here: this overload only runs the parse and leaves the
    // checks to its caller.
    return ParseFresh(familyMask, ParseCase{code, false, "", input, ReplyIncomplete, "", ""});
}

inline void ExpectCase(int familyMask, const ParseCase& c) {
    const ParseRun run = ParseFresh(familyMask, c);
    EXPECT_EQ(run.outcome.result, c.result) << c;
    EXPECT_EQ(run.reply, c.reply) << c;
    EXPECT_EQ(run.rest, c.rest) << c;
}

}  // namespace vadoreru::testing
