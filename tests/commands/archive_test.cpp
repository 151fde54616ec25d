/*
 * Fixes, byte for byte, how Vorrin commands, lists and groups are archived, and how damaged input
 * is refused. Expected bytes are written by hand with Seq and compared with what StoreCommandList
 * or an ArchiveWriter produces, and then read back through LoadCommandList or ReadArchive. Numbers
 * are little-endian. Writer and reader give classes and objects numbers from one common sequence,
 * starting at 1, in the order they meet them. Later tags refer to those numbers, so parts of one
 * archive must be read in the order they were written.
 */
#include "commands/archive.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/codes.h"

namespace vadoreru {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One piece of a hand-written byte sequence: a single byte or the characters of a text.
struct Piece {
    // The constructors are implicit on purpose: that is what lets one braced list mix numbers,
    // texts and whole sequences.
    Bytes bytes;
    // Only the low byte of the number is kept, so a WORD has to be written as two pieces, low byte
    // first.
    Piece(int b) : bytes{static_cast<std::uint8_t>(b)} {}
    // Stops at the first zero byte and adds no terminator; a text with a zero inside must come as
    // a std::string or as Bytes.
    Piece(const char* s) : bytes(s, s + std::strlen(s)) {}
    Piece(const std::string& s) : bytes(s.begin(), s.end()) {}
    Piece(const Bytes& b) : bytes(b) {}
};

// Joins the pieces without adding anything between them, so counts and length prefixes have to be
// spelled out by the caller.
Bytes Seq(std::initializer_list<Piece> pieces) {
    Bytes out;
    for (const auto& p : pieces)
        out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

// The payload and its flag are set separately because the archive stores both, and tests need a
// payload without the flag too. The view carries its own length, so zero bytes can be passed.
std::unique_ptr<CVrnCmd> Cmd(int code, std::string_view payload, bool hasPayload = true) {
    return std::make_unique<CVrnCmd>(family::kVorrin, code, hasPayload, payload);
}

// Copies the data by length, so payloads with zero bytes compare correctly.
std::string Str(const CBinaryData& d) {
    return std::string(d.View());
}

// PW "=0" and MAINT "=ON", both sets with empty replies, as the first objects of an archive.
const Bytes kPwMaintList =
    Seq({0x02, 0x00,                                                 //
         0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, "CVrnCmd",              //
         0x30, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00,      0x00, "=0",  //
         0x00, 0x00, 0x00, 0x00,                                     //
         0x01, 0x80,                                                 //
         0x13, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00,      0x00, "=ON", 0x00, 0x00, 0x00, 0x00});

// The first command of kPwMaintList as an element: it describes class 1 and is object 2.
const Bytes kFirstPw = Bytes(kPwMaintList.begin() + 2, kPwMaintList.begin() + 29);

// The first element describes its class: tag 0xFFFF, schema 0, name length 7 and the name. The
// second needs only the tag 0x8001, a reference to class 1. Each command then has a code WORD, a
// flag WORD, and payload and reply, both with a DWORD length.
TEST(ArchiveExample, PwAndMaintListIsWrittenByteForByte) {
    CVrnCmdList list;
    list.AddTail(Cmd(vorrin::kPassword, "=0"));
    list.AddTail(Cmd(vorrin::kMaintenanceMode, "=ON"));
    (*list.FindIndex(0))->sentence.SetText("PW=0\r");  // never written
    EXPECT_EQ(StoreCommandList(list), kPwMaintList);
}

TEST(ArchiveExample, PwAndMaintListReadsBackAsLoadedCommands) {
    CVrnCmdList list;
    ASSERT_TRUE(LoadCommandList(kPwMaintList, list));
    ASSERT_EQ(list.GetCount(), 2u);
    const struct {
        int code;
        const char* payload;
    } expected[] = {{vorrin::kPassword, "=0"}, {vorrin::kMaintenanceMode, "=ON"}};
    auto it = list.begin();
    for (const auto& e : expected) {
        const CVrnCmd& cmd = **it++;
        EXPECT_EQ(cmd.code, e.code);
        EXPECT_TRUE(cmd.hasPayload);
        EXPECT_EQ(Str(cmd.payload), e.payload);
        EXPECT_TRUE(cmd.reply.IsEmpty());
        EXPECT_TRUE(cmd.sentence.IsEmpty());
        // The commands were built for family kVorrin, but the mask is not in the archive, so a
        // loaded command has kAny.
        EXPECT_EQ(cmd.familyMask, family::kAny);
    }
    // The prefix the malformed cases build on is a complete element.
    ASSERT_TRUE(LoadCommandList(Seq({0x01, 0x00, kFirstPw}), list));
    // The list held two commands before this load and holds one after it: a successful load
    // replaces the contents and does not append.
    EXPECT_EQ(list.GetCount(), 1u);
}

// Cuts the example after every possible number of bytes, from none to one short of the whole, so a
// cut falls inside each kind of field once. The same error is expected wherever it happens.
TEST(ArchiveExample, EveryShortenedSequenceEndsEarly) {
    for (std::size_t n = 0; n < kPwMaintList.size(); ++n) {
        CVrnCmdList list;
        // A command that is not in the archive, put there to show that a failed load neither
        // empties nor extends the list.
        list.AddTail(Cmd(vorrin::kEchoMode, "keep"));
        const auto result = LoadCommandList(std::span(kPwMaintList).first(n), list);
        ASSERT_FALSE(result) << n;
        EXPECT_EQ(result.kind, ArchiveErrorKind::kDataEndsEarly) << n;
        EXPECT_EQ(result.message, "The file ends before its contents do.");
        ASSERT_EQ(list.GetCount(), 1u) << "a failed load changed the list";
        EXPECT_EQ(Str((*list.begin())->payload), "keep");
    }
}

TEST(ArchiveGroup, TagKeepsItsLow16BitsAndTheEngineStateIsReset) {
    CVrnCmdArray group(WindowId(7));
    group.Add(Cmd(vorrin::kPassword, "=0"));
    group.Add(Cmd(vorrin::kMaintenanceMode, ""));
    group.tag = 70000;
    // Set to values a group has while in use, so that the reset by StoreFields can be seen.
    group.cursor = 2;

    Bytes bytes;
    ArchiveWriter w(bytes);
    StoreFields(w, group);
    // Storing changes the group it is given: the cursor goes back to 0 and the reply window is
    // dropped. A group that is still being worked through would lose its place.
    EXPECT_EQ(group.cursor, 0);
    EXPECT_EQ(group.replyWindow, kNoWindow);
    // 70000 = 0x11170: only 0x1170 is written, after the two command objects.
    EXPECT_EQ(Bytes(bytes.end() - 2, bytes.end()), Seq({0x70, 0x11}));

    CVrnCmdArray loaded(WindowId(9));
    // The target also starts with a cursor and a window of its own, to show that loading resets
    // them and does not just leave defaults alone.
    loaded.cursor = 5;
    ASSERT_TRUE(LoadCommandGroup(bytes, loaded));
    // 70000 - 65536 = 4464, the value of the 0x1170 that was written.
    EXPECT_EQ(loaded.tag, 4464);
    EXPECT_EQ(loaded.cursor, 0);
    EXPECT_EQ(loaded.replyWindow, kNoWindow);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetAt(1).code, vorrin::kMaintenanceMode);
}

// A list of n commands; each costs 14 bytes in the archive once the class is described.
CVrnCmdList ListOf(std::size_t n) {
    // Codes run from 0 to 299 and start again, so the code of the last command shows whether a
    // long list was read in step to its end.
    CVrnCmdList list;
    for (std::size_t i = 0; i < n; ++i)
        list.AddTail(Cmd(static_cast<int>(i % 300), "", false));
    return list;
}

// A WORD count of 0xFFFF is the sign that a DWORD count follows, so 65535 itself can no longer be
// written in the short form: 65534 takes two bytes, 65535 takes six.
TEST(ArchiveCount, LargeListsSwitchToTheDwordCountAt65535) {
    const struct {
        std::size_t commands;
        Bytes countBytes;
    } cases[] = {
        {0, Seq({0x00, 0x00})},
        {65534, Seq({0xFE, 0xFF})},
        {65535, Seq({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {65536, Seq({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        const Bytes bytes = StoreCommandList(ListOf(c.commands));
        // Makes sure that the range compared next lies inside the data.
        ASSERT_GE(bytes.size(), c.countBytes.size());
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.countBytes.size())),
                  c.countBytes)
            << c.commands;
        CVrnCmdList loaded;
        ASSERT_TRUE(LoadCommandList(bytes, loaded)) << c.commands;
        EXPECT_EQ(loaded.GetCount(), c.commands);
        if (c.commands > 0) {
            // With 65536 commands the last has index 65535, and 65535 % 300 = 135.
            EXPECT_EQ((*std::prev(loaded.end()))->code, static_cast<int>((c.commands - 1) % 300));
        }
    }
}

// Up to 254 the length is one byte; then 0xFF and a WORD; then 0xFF, 0xFFFF and a DWORD. The WORD
// form ends at 0xFFFD, not 0xFFFE, because 0xFF followed by the WORD 0xFFFE gives FF FE FF, the
// mark of a 16-bit text.
TEST(ArchiveText, LengthPrefixTakesTheShortestFormThatFits) {
    const struct {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        {0, Seq({0x00})},
        {254, Seq({0xFE})},
        {255, Seq({0xFF, 0xFF, 0x00})},
        {0xFFFD, Seq({0xFF, 0xFD, 0xFF})},
        {0xFFFE, Seq({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x10000, Seq({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'x');
        if (!text.empty()) text.back() = '\xFF';  // any byte value survives
        Bytes bytes;
        ArchiveWriter w(bytes);
        w.WriteText(text);
        // Comparing the size first shows that nothing follows the text, such as a terminator.
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())),
                  c.prefix)
            << c.length;

        ArchiveReader r(bytes);
        EXPECT_EQ(r.ReadText(), text) << c.length;
        // The reader must stop exactly behind the text, or whatever is stored next would be read
        // from the wrong place.
        EXPECT_EQ(r.Remaining(), 0u);
    }
}

// After the mark FF FE FF comes a second length prefix, in the same forms, that counts 16-bit
// units and not bytes. Units up to 0xFF become that byte and larger ones '?': in the first case
// 0x0041, 0x00E9 and 0x20AC give 'A', 0xE9 and '?'. In the WORD case 0x012C = 300 units take up
// 600 bytes.
TEST(ArchiveText, SixteenBitTextsBecomeOneBytePerCharacter) {
    const struct {
        const char* what;
        Bytes input;
        std::string text;
    } cases[] = {
        {"short prefix", Seq({0xFF, 0xFE, 0xFF, 0x03, 'A', 0, 0xE9, 0, 0xAC, 0x20}), "A\xE9?"},
        {"empty", Seq({0xFF, 0xFE, 0xFF, 0x00}), ""},
        {"zero unit", Seq({0xFF, 0xFE, 0xFF, 0x02, 0, 0, 'B', 0}), std::string("\0B", 2)},
        {"0x100 is not a byte", Seq({0xFF, 0xFE, 0xFF, 0x01, 0x00, 0x01}), "?"},
        {"word prefix", Seq({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01, Bytes(600, 'z')}),
         std::string(300, '?')},
        {"dword prefix",
         Seq({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'O', 0, 'K', 0}), "OK"},
    };
    for (const auto& c : cases) {
        ArchiveReader r(c.input);
        EXPECT_EQ(r.ReadText(), c.text) << c.what;
        EXPECT_EQ(r.Remaining(), 0u) << c.what;
    }
}

// Each length promises more than is there, in every prefix form and for 16-bit texts, where 2
// units need 4 bytes but only 3 follow. The largest lengths must fail by comparison with what
// remains, not by trying to read or reserve that much. The last input ends within the prefix
// itself.
TEST(ArchiveText, LengthsBeyondTheDataEndEarlyWithoutReadingOn) {
    const Bytes inputs[] = {
        Seq({0x05, 'a', 'b'}),
        Seq({0xFF, 0x00, 0x01, 'a'}),
        Seq({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}),
        Seq({0xFF, 0xFE, 0xFF, 0x02, 'a', 0, 'b'}),
        Seq({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}),
        Seq({0xFF, 0xFE}),
    };
    for (const auto& input : inputs) {
        // The reader's failure comes out of ReadArchive as a result with a kind, so the callback
        // needs no error handling.
        const auto result = ReadArchive(input, [](ArchiveReader& r) { r.ReadText(); });
        ASSERT_FALSE(result);
        EXPECT_EQ(result.kind, ArchiveErrorKind::kDataEndsEarly);
    }
}

// One damaged archive and the error it must give. The description also becomes the test's name.
struct MalformedCase {
    const char* what;
    Bytes input;
    ArchiveErrorKind kind;
};

class ArchiveMalformedList : public ::testing::TestWithParam<MalformedCase> {};

// Each damage needs its own kind of error and the message belonging to it, and the list given to
// the load must still hold the one command it had.
TEST_P(ArchiveMalformedList, IsRefusedWithItsOwnErrorAndLeavesTheListAlone) {
    CVrnCmdList list;
    list.AddTail(Cmd(vorrin::kEchoMode, "keep"));
    const auto result = LoadCommandList(GetParam().input, list);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.kind, GetParam().kind);
    EXPECT_EQ(result.message, ArchiveErrorMessage(GetParam().kind));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(Str((*list.begin())->payload), "keep");
}

// These two names stand on either side of the length limit: 63 characters are still read and
// looked up, and fail as an unknown class, while 64 are refused for their length.
const std::string k63(63, 'C');
const std::string k64(64, 'C');

// After kFirstPw the class has number 1 and the command number 2. So 0x8002 names an object as a
// class, 0x0001 a class as an object, and 0x0003 nothing yet; all are bad indices, while 0x0002 is
// a valid reference but shares a command, which a list may not do. The tag 0x7FFF announces a
// DWORD instead, whose top bit marks a class. A name length of 0xFFFF without a name gives
// kClassNameTooLong, so the length is checked before the name is read.
INSTANTIATE_TEST_SUITE_P(
    Table, ArchiveMalformedList,
    ::testing::Values(
        MalformedCase{"empty input", {}, ArchiveErrorKind::kDataEndsEarly},
        MalformedCase{"DWORD count cut short", Seq({0xFF, 0xFF, 0x01}),
                      ArchiveErrorKind::kDataEndsEarly},
        MalformedCase{"count far beyond the data",
                      Seq({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, kFirstPw}),
                      ArchiveErrorKind::kDataEndsEarly},
        MalformedCase{"payload length beyond the data",
                      Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, "CVrnCmd", 0x30, 0x00,
                           0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 'A'}),
                      ArchiveErrorKind::kDataEndsEarly},
        MalformedCase{"class name cut short",
                      Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, "CVrn"}),
                      ArchiveErrorKind::kDataEndsEarly},
        MalformedCase{"unknown class",
                      Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, "CVrnCmX"}),
                      ArchiveErrorKind::kUnknownClass},
        MalformedCase{"class name differs in case",
                      Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x07, 0x00, "cvrncmd"}),
                      ArchiveErrorKind::kUnknownClass},
        MalformedCase{"63-character name", Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 63, 0x00, k63}),
                      ArchiveErrorKind::kUnknownClass},
        MalformedCase{"64-character name", Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 64, 0x00, k64}),
                      ArchiveErrorKind::kClassNameTooLong},
        MalformedCase{"name length 0xFFFF, no name",
                      Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}),
                      ArchiveErrorKind::kClassNameTooLong},
        MalformedCase{"schema 1", Seq({0x01, 0x00, 0xFF, 0xFF, 0x01, 0x00, 0x07, 0x00, "CVrnCmd"}),
                      ArchiveErrorKind::kSchemaMismatch},
        MalformedCase{"class index before any class", Seq({0x01, 0x00, 0x01, 0x80}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"class index 0", Seq({0x02, 0x00, kFirstPw, 0x00, 0x80}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"class index naming an object", Seq({0x02, 0x00, kFirstPw, 0x02, 0x80}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"reference past what was read", Seq({0x02, 0x00, kFirstPw, 0x03, 0x00}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"reference to a class", Seq({0x02, 0x00, kFirstPw, 0x01, 0x00}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"big class index past what was read",
                      Seq({0x02, 0x00, kFirstPw, 0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"big class index naming an object",
                      Seq({0x02, 0x00, kFirstPw, 0xFF, 0x7F, 0x02, 0x00, 0x00, 0x80}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"big reference past what was read",
                      Seq({0x02, 0x00, kFirstPw, 0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}),
                      ArchiveErrorKind::kBadIndex},
        MalformedCase{"big reference cut short", Seq({0x02, 0x00, kFirstPw, 0xFF, 0x7F, 0x02}),
                      ArchiveErrorKind::kDataEndsEarly},
        MalformedCase{"second entry is the first command again",
                      Seq({0x02, 0x00, kFirstPw, 0x02, 0x00}), ArchiveErrorKind::kSharedObject},
        MalformedCase{"big reference to the first command",
                      Seq({0x02, 0x00, kFirstPw, 0xFF, 0x7F, 0x02, 0x00, 0x00, 0x00}),
                      ArchiveErrorKind::kSharedObject},
        MalformedCase{"null element", Seq({0x01, 0x00, 0x00, 0x00}),
                      ArchiveErrorKind::kNullElement},
        MalformedCase{"big null element", Seq({0x01, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x00}),
                      ArchiveErrorKind::kNullElement},
        MalformedCase{
            "a list inside the list",
            Seq({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x0B, 0x00, "CVrnCmdList", 0x00, 0x00}),
            ArchiveErrorKind::kWrongClass}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so all else is
        // dropped: "class index 0" becomes "classindex0". Two descriptions that differ only in
        // spaces or punctuation would therefore clash.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can have.
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name;
    });

// A group object holding one command, then a list whose entries refer to what the group brought.
TEST(ArchiveObjects, ReferencesToAnotherClassAreTheWrongClass) {
    CVrnCmdArray group;
    group.Add(Cmd(vorrin::kPassword, "=0"));
    Bytes prefix;
    ArchiveWriter w(prefix);
    StoreObject(w, group);  // class CVrnCmdArray = 1, group = 2, class CVrnCmd = 3, command = 4

    // Here the tags 0x8001 and 0x0002 are valid numbers, but they lead to the group class and the
    // group, where the list needs a command. That is a different error from a number that leads
    // nowhere.
    const struct {
        const char* what;
        Bytes list;
    } cases[] = {
        {"new object of the group class", Seq({0x01, 0x00, 0x01, 0x80})},
        {"reference to the group", Seq({0x01, 0x00, 0x02, 0x00})},
        {"big reference to the group", Seq({0x01, 0x00, 0xFF, 0x7F, 0x02, 0x00, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        // The hand-written list continues the numbering begun by the group, so the group's bytes
        // must stand before it.
        Bytes bytes = prefix;
        bytes.insert(bytes.end(), c.list.begin(), c.list.end());
        const auto result = ReadArchive(bytes, [](ArchiveReader& r) {
            // Loading the group first fills the reader's table of classes and objects; without
            // that the tags in the list would be bad indices, not the wrong class.
            ASSERT_EQ(LoadGroupObject(r)->GetCount(), 1);
            CVrnCmdList list;
            LoadFields(r, list);
        });
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.kind, ArchiveErrorKind::kWrongClass) << c.what;
    }
}

// Stores a list, a group and the first list once more through a single writer. All three must load
// as objects of their own kind, in the same order, with the repeated list still holding its
// command.
TEST(ArchiveObjects, ListsAndGroupsAsObjectsRoundTrip) {
    CVrnCmdList list;
    list.AddTail(Cmd(vorrin::kPassword, "=0"));
    CVrnCmdArray group;
    group.Add(Cmd(vorrin::kMaintenanceMode, "=ON"));
    group.tag = 9;

    Bytes bytes;
    ArchiveWriter w(bytes);
    StoreObject(w, list);
    StoreObject(w, group);
    StoreObject(w, list);

    const auto result = ReadArchive(bytes, [](ArchiveReader& r) {
        EXPECT_EQ((*LoadListObject(r)->begin())->code, vorrin::kPassword);
        const auto loaded = LoadGroupObject(r);
        EXPECT_EQ(loaded->GetAt(0).code, vorrin::kMaintenanceMode);
        EXPECT_EQ(loaded->tag, 9);
        EXPECT_EQ(LoadListObject(r)->GetCount(), 1u);
        // Nothing may be left over, which shows that the three loads used up exactly what the
        // three stores wrote.
        EXPECT_EQ(r.Remaining(), 0u);
    });
    EXPECT_TRUE(result) << result.message;
}

// Past index 0x7FFE a class can only be named with the 0x7FFF tag and a DWORD.
TEST(ArchiveObjects, BigIndicesUseTheDwordForm) {
    // Chosen so that the numbers used up by the commands pass 0x7FFE, and the group class met
    // after them gets a number too big for a small tag.
    const std::size_t kCommands = 0x8000;  // class 1, objects 2 .. 0x8001
    const CVrnCmdList big = ListOf(kCommands);
    CVrnCmdArray first;
    first.Add(Cmd(vorrin::kPassword, "=0"));
    first.tag = 1;
    CVrnCmdArray second;
    second.Add(Cmd(vorrin::kMaintenanceMode, "=ON"));
    second.tag = 2;

    Bytes bytes;
    ArchiveWriter w(bytes);
    StoreFields(w, big);
    StoreObject(w, first);  // class CVrnCmdArray = 0x8002, group 0x8003, its command 0x8004
    // Marks where the second group starts. It is the first to refer back to the group class, as
    // the first group had to describe it.
    const std::size_t secondAt = bytes.size();
    StoreObject(w, second);
    // The tag 0x7FFF is followed by the DWORD 0x80008002: class number 0x8002 with the top bit set
    // to mark a class.
    EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(secondAt),
                    bytes.begin() + static_cast<long>(secondAt) + 6),
              Seq({0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80}));
    // The commands inside still use class 1, with the small tag.
    EXPECT_EQ(bytes[secondAt + 8], 0x01);
    // The class tag takes six bytes and the element count two, so the command's own tag is at
    // offsets 8 and 9; the two bytes make 0x8001. The form depends on the number referred to, not
    // on how many objects exist by then.
    EXPECT_EQ(bytes[secondAt + 9], 0x80);

    // Reads the whole stored part and brings the reader's numbering up to 0x8006, the command of
    // the second group. The cases below need that state before their extra element makes sense.
    auto readAll = [&](ArchiveReader& r) {
        CVrnCmdList list;
        LoadFields(r, list);
        ASSERT_EQ(list.GetCount(), kCommands);
        // The last command has index 32767, and 32767 % 300 = 67.
        EXPECT_EQ((*std::prev(list.end()))->code, static_cast<int>((kCommands - 1) % 300));
        const auto g1 = LoadGroupObject(r);
        const auto g2 = LoadGroupObject(r);
        EXPECT_EQ(g1->tag, 1);
        EXPECT_EQ(g1->GetAt(0).code, vorrin::kPassword);
        EXPECT_EQ(g2->tag, 2);
        EXPECT_EQ(Str(g2->GetAt(0).payload), "=ON");
    };
    const auto result = ReadArchive(bytes, [&](ArchiveReader& r) {
        readAll(r);
        EXPECT_EQ(r.Remaining(), 0u);
    });
    EXPECT_TRUE(result) << result.message;

    // One more group's fields appended by hand, its only element in the DWORD form.
    const struct {
        // The first row is valid: class 1 may be named in the long form even though a small tag
        // would do. The others point at the group class 0x8002, the group 0x8003, its command
        // 0x8004, and 0x8007, one more than the last number given out.
        const char* what;
        Bytes element;
        bool ok;
        // Looked at only for the rows that must fail.
        ArchiveErrorKind kind;
    } cases[] = {
        {"class 1 named the long way",
         Seq({0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80, 0x30, 0x00, 0x00, 0x00, Bytes(8, 0)}),
         true,
         {}},
        {"the group class", Seq({0xFF, 0x7F, 0x02, 0x80, 0x00, 0x80}), false,
         ArchiveErrorKind::kWrongClass},
        {"back to the first group", Seq({0xFF, 0x7F, 0x03, 0x80, 0x00, 0x00}), false,
         ArchiveErrorKind::kWrongClass},
        {"back to the first group's command", Seq({0xFF, 0x7F, 0x04, 0x80, 0x00, 0x00}), false,
         ArchiveErrorKind::kSharedObject},
        {"past the last object", Seq({0xFF, 0x7F, 0x07, 0x80, 0x00, 0x00}), false,
         ArchiveErrorKind::kBadIndex},
    };
    for (const auto& c : cases) {
        // Adds the fields of a group without an object tag: a count of 1, the element under test
        // and the group's tag 5. Having no tag of its own, this group takes no number.
        const Bytes input = Seq({bytes, 0x01, 0x00, c.element, 0x05, 0x00});
        const auto extra = ReadArchive(input, [&](ArchiveReader& r) {
            readAll(r);
            CVrnCmdArray group;
            LoadFields(r, group);
            EXPECT_EQ(group.GetAt(0).code, vorrin::kPassword);
            EXPECT_EQ(group.tag, 5);
        });
        EXPECT_EQ(extra.ok, c.ok) << c.what;
        if (!c.ok) {
            EXPECT_EQ(extra.kind, c.kind) << c.what;
        }
    }
}

// Sends unusual commands through a store and a load and compares them with the originals field by
// field, including what is meant to be lost: the sentence, the family mask and the upper bits of
// the code.
TEST(ArchiveRoundTrip, CommandsKeepEverythingButTheSentence) {
    CVrnCmdList list;
    list.AddTail(Cmd(vorrin::kPassword, "=0"));
    list.AddTail(Cmd(code::kEmpty, "", false));
    list.AddTail(Cmd(vorrin::kEchoMode, std::string_view("\xFF\x03\x00\xFF\x41\x0D",
                                                         6)));  // binary payload with 0 and 0xFF
    list.AddTail(
        Cmd(vorrin::kDataPortRate, "left over", false));  // a payload without the flag stays
    // Both texts are filled in so that the difference shows: the reply comes back, the sentence
    // does not.
    auto withReply = Cmd(vorrin::kTemperature, "=1");
    withReply->reply.SetText("ON\r");
    withReply->sentence.SetText("XX=1\r");
    list.AddTail(std::move(withReply));
    list.AddTail(Cmd(70000, "=2"));  // only the low 16 bits are kept
    list.AddTail(Cmd(-1, ""));

    CVrnCmdList loaded;
    ASSERT_TRUE(LoadCommandList(StoreCommandList(list), loaded));
    ASSERT_EQ(loaded.GetCount(), list.GetCount());
    auto in = list.begin();
    for (const auto& out : loaded) {
        const CVrnCmd& original = **in++;
        // Only a WORD is stored and it is read without a sign, so 70000 comes back as 4464 and -1
        // as 65535.
        EXPECT_EQ(out->code, original.code & 0xFFFF);
        // The flag is compared apart from the payload, because the "left over" command has a
        // payload with the flag off and must keep both as they are.
        EXPECT_EQ(out->hasPayload, original.hasPayload);
        EXPECT_EQ(out->payload, original.payload);
        EXPECT_EQ(out->reply, original.reply);
        EXPECT_TRUE(out->sentence.IsEmpty());
        EXPECT_EQ(out->familyMask, family::kAny);
    }
    // Six bytes were passed in but the command holds the last four. The loop above found loaded
    // and original payloads equal, so this happens when the command is made, not in the archive.
    // The zero and 0xFF that remain pass through unchanged.
    EXPECT_EQ(Str((*loaded.FindIndex(2))->payload), std::string("\x00\xFF\x41\x0D", 4));
}

// Edits the example in place: the first flag becomes 0x0100, whose low byte is zero, so a reader
// looking at just that byte would take it as unset.
TEST(ArchiveRoundTrip, AnyNonZeroPayloadFlagReadsAsSet) {
    Bytes bytes = kPwMaintList;
    bytes[17] = 0x00;  // first command's flag WORD 0x0100
    bytes[18] = 0x01;
    bytes[33] = 0x00;  // second command's flag WORD 0
    CVrnCmdList list;
    ASSERT_TRUE(LoadCommandList(bytes, list));
    EXPECT_TRUE((*list.begin())->hasPayload);
    // The payload "=ON" is still in the bytes, so the flag is read from its own WORD and not
    // worked out from the payload's length.
    EXPECT_FALSE((*std::next(list.begin()))->hasPayload);
}

}  // namespace
}  // namespace vadoreru
