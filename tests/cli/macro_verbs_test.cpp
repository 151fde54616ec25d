/*
 * Runs the macro verbs on real files in a temporary folder and checks exit status, printed text
 * and the bytes left on disk. Macros are built from JSON, dumped as text or JSON and extended by
 * single commands, and the dump of one step often feeds the next, so that building and dumping
 * check each other. The fixture holds the folder and the two output streams. Dump() empties the
 * output stream, but the error stream is cleared by the tests themselves, so a test must do that
 * before it compares a message exactly.
 */
#include "cli/macro_verbs.h"
#include "cli/latin1.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "commands/codes.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace vadoreru {
namespace {

namespace fs = std::filesystem;

class MacroVerbs : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vadoreru-cli-test-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same folder again, so whatever an interrupted run
        // left there is removed first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << content;
        return dir_ / name;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int Build(const fs::path& json, const fs::path& mac) {
        return MacroBuild(json, mac, out_, err_);
    }
    int Dump(const fs::path& mac, bool json) {
        // Only the output is emptied. Messages of earlier calls stay in `err_` until a test clears
        // them.
        out_.str("");
        return MacroDump(mac, json, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(MacroVerbs, BuildThenDumpShowsWhatTheEditorShows) {
    nlohmann::json source = {{"title", "Tune"}, {"familyNumber", 300000}};
    // The four commands cover the ways a line is shown: name with payload (AS=ON), name alone
    // (MTTEMP), and payload alone for the user command and the table download. The reply given to
    // the temperature command does not appear in the text dump.
    source["commands"] = {
        {{"code", vorrin::kAutoscan}, {"hasPayload", true}, {"payload", "=ON"}, {"reply", ""}},
        {{"code", vorrin::kTemperature},
         {"hasPayload", false},
         {"payload", ""},
         {"reply", "Temperature 41 degC"}},
        {{"code", code::kUserCommand}, {"hasPayload", true}, {"payload", "SQ"}, {"reply", ""}},
        {{"code", code::kVbsTablesDownload},
         {"hasPayload", true},
         {"payload", "sites.tbl"},
         {"reply", ""}}};
    const auto json = Write("m.json", source.dump());
    ASSERT_EQ(Build(json, dir_ / "m.mac"), kExitOk) << err_.str();
    ASSERT_EQ(Dump(dir_ / "m.mac", false), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(),
              "Title: Tune\nFamily: Vorrin (300000)\nCommands: 4\nAS=ON\nMTTEMP\nSQ\nsites.tbl\n");
}

TEST_F(MacroVerbs, JsonRoundTripKeepsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    nlohmann::json source;
    // The JSON parser makes the zero character here, as a plain C string would end at it. The
    // std::string carries it on with its full length.
    source["title"] = nlohmann::json::parse(R"("\u0000\u00ff title")").get<std::string>();
    source["familyNumber"] = 2100000;
    // The number 2100000 gives the mask 2, which the dump must show in place of this 99.
    source["familyMask"] = 99;  // ignored: the family follows from the number
    source["commands"] = nlohmann::json::array();
    // Any code the file can hold: the lowest and highest 16-bit numbers and one in between.
    for (int number : {ostrel::kSetChannelSelection, 0, 65535}) {
        nlohmann::json cmd;
        cmd["code"] = number;
        // Command 0 says it has no payload yet carries one. The dump must still return both fields
        // unchanged, since the commands are compared whole.
        cmd["hasPayload"] = number != 0;
        cmd["payload"] = nlohmann::json::parse(R"("\u0000=\u00e9\r\n")").get<std::string>();
        // JSON text must be valid UTF-8, so the 256 byte values are converted first; raw bytes
        // from 0x80 up would make dump() throw.
        cmd["reply"] = BytesToUtf8(all);
        source["commands"].push_back(cmd);
    }
    const auto json = Write("a.json", source.dump());
    ASSERT_EQ(Build(json, dir_ / "a.mac"), kExitOk) << err_.str();
    ASSERT_EQ(Dump(dir_ / "a.mac", true), kExitOk) << err_.str();
    const nlohmann::json dumped = nlohmann::json::parse(out_.str());
    EXPECT_EQ(dumped["familyMask"], 2);
    EXPECT_EQ(dumped["title"], source["title"]);
    EXPECT_EQ(dumped["commands"], source["commands"]);

    // Building from the dump writes the very same file again.
    const auto again = Write("b.json", out_.str());
    ASSERT_EQ(Build(again, dir_ / "b.mac"), kExitOk) << err_.str();
    EXPECT_EQ(Read(dir_ / "a.mac"), Read(dir_ / "b.mac"));
}

TEST_F(MacroVerbs, DamagedFilesGetTheSystemsMessage) {
    const auto json =
        Write("m.json", R"({"title": "x", "commands": [{"code": 12, "payload": "=OFF"}]})");
    ASSERT_EQ(Build(json, dir_ / "m.mac"), kExitOk) << err_.str();
    std::string bytes = Read(dir_ / "m.mac");
    // One flipped bit is enough for the checksum to fail. The index relies on this small macro
    // being longer than 20 bytes.
    bytes[20] = static_cast<char>(bytes[20] ^ 0x01);
    const auto damaged = Write("damaged.mac", bytes);
    err_.str("");
    EXPECT_EQ(Dump(damaged, false), kExitFailure);
    EXPECT_EQ(err_.str(), std::string(LoadString(str::kBadCrc)) + "\n");
    EXPECT_EQ(out_.str(), "");

    err_.str("");
    EXPECT_EQ(Dump(dir_ / "missing.mac", false), kExitFailure);
    EXPECT_NE(err_.str().find("missing.mac"), std::string::npos);
}

TEST_F(MacroVerbs, BadJsonIsRefusedAndNothingIsWritten) {
    const std::string previous = "previous contents";
    const auto target = Write("keep.mac", previous);
    // Each row breaks one rule, and the message must name that rule. 70000 and -1 lie on either
    // side of the 16-bit code range, and 3000000000 is above 2147483647, the largest signed 32-bit
    // number.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"{not json", "is not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"titel": "x"})", "Unknown field \"titel\""},
        {R"({"commands": [{"code": 70000}]})", "outside 0 .. 65535"},
        {R"({"commands": [{"code": -1}]})", "outside 0 .. 65535"},
        {R"({"commands": [{"code": "12"}]})", "whole-number \"code\""},
        {R"({"commands": [{"code": 12, "payload": "\u20ac"}]})", "above U+00FF"},
        {R"({"commands": [{"code": 12, "hasPayload": 1}]})", "true or false"},
        {R"({"commands": [{"code": 12, "extra": 1}]})", "Unknown field \"extra\" in command 1"},
        {R"({"familyNumber": 3000000000})", "fits in 32 bits"},
        {R"({"commands": {}})", "must be a list"},
    };
    for (const auto& c : cases) {
        err_.str("");
        EXPECT_EQ(Build(Write("bad.json", c.json), target), kExitFailure) << c.json;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.json << " -> " << err_.str();
        // The target existed before the build, so a refusal must come before the file is opened
        // for writing, or its contents would be lost.
        EXPECT_EQ(Read(target), previous);
    }
    // A folder that does not exist: the error names the file, nothing else appears.
    err_.str("");
    // The source "{}" contains none of the mistakes above, so the missing folder is what makes
    // this fail.
    EXPECT_EQ(Build(Write("ok.json", "{}"), dir_ / "no" / "such" / "dir.mac"), kExitFailure);
    EXPECT_NE(err_.str().find("dir.mac"), std::string::npos);
}

// Commands are added by code or by their name in the editor's list; a wrong name or a damaged
// file changes nothing.
TEST_F(MacroVerbs, AddAppendsByCodeOrNameAndRefusesTheRest) {
    const fs::path mac = dir_ / "added.mac";
    // The file does not exist yet, so the first addition also creates it. `out_` is not cleared
    // between the additions, which is why their three lines are compared together below.
    EXPECT_EQ(MacroAdd(mac, "set site reference mask angle", std::string("=15"), out_, err_), 0)
        << err_.str();
    EXPECT_EQ(MacroAdd(mac, "19", std::string("=OFF"), out_, err_), 0) << err_.str();
    EXPECT_EQ(MacroAdd(mac, "Clear VBS Tables", std::nullopt, out_, err_), 0) << err_.str();
    EXPECT_EQ(out_.str(), "MTANGLE=15\nMAINT=OFF\nMTVBS RESET\n");
    // Part of a name is not enough, even though the full name used above ends in these words. The
    // status is the usage one, while an unreadable macro gives the failure status.
    EXPECT_EQ(MacroAdd(mac, "Mask Angle", std::nullopt, out_, err_), kExitUsage);
    EXPECT_EQ(MacroAdd(mac, "46", std::nullopt, out_, err_), kExitUsage);  // no macro name
    ASSERT_EQ(Dump(mac, false), 0);
    EXPECT_NE(out_.str().find("Commands: 3"), std::string::npos) << out_.str();

    const fs::path damaged = Write("damaged.mac", "x");
    EXPECT_EQ(MacroAdd(damaged, "19", std::nullopt, out_, err_), kExitFailure);
    EXPECT_EQ(Read(damaged), "x");
}

TEST(MacroVerbsEscape, ControlBytesCannotReachTheTerminal) {
    EXPECT_EQ(EscapeForTerminal("EO=OFF"), "EO=OFF");
    // The backslash is doubled so that an escaped byte cannot be confused with the same characters
    // typed as text. The byte 0xE9 is escaped too, not printed as a letter.
    EXPECT_EQ(EscapeForTerminal("\x1b[2J\\\x7f\xe9"), "\\x1B[2J\\\\\\x7F\\xE9");
}

}  // namespace
}  // namespace vadoreru
