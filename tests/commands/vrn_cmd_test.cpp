/*
 * Covers single receiver commands and the two containers that own them. A command joins a code, a
 * family mask and an optional payload; the mask decides which receivers it matches, and the
 * array's cursor search selects commands by it. Both containers hold commands through unique
 * pointers, so adding hands over ownership, removing gives it back, and copying a container
 * creates new commands. The tests tell commands apart by code or by object address.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "commands/codes.h"
#include "commands/vrn_cmd.h"
#include "commands/vrn_cmd_array.h"
#include "commands/vrn_cmd_list.h"

namespace vadoreru {
namespace {

using namespace std::string_view_literals;

// A text starting with 0xFF carries a count byte, which is one less than the number of payload
// bytes: 1 takes "AB", 0 takes "A", and 2 takes the three bytes of "A\0B". A count beyond the end
// is cut to what is there, and 0xFF alone gives an empty payload. Other text is taken as it
// stands.
TEST(VrnCmd, PayloadTextForms) {
    // The literals are split after the count because a hex escape would swallow the following A
    // and B as further digits. The sv suffix keeps the zero bytes, which a plain char pointer
    // would stop at.
    struct Case {
        std::string_view text;
        std::string_view payload;
    } cases[] = {
        {"=ON", "=ON"},
        {"", ""},
        {"\xFF\x01"
         "AB"sv,
         "AB"},
        {"\xFF\x00"
         "A"sv,
         "A"},
        {"\xFF\x02"
         "A\0B"sv,
         "A\0B"sv},
        {"\xFF\x05"
         "AB"sv,
         "AB"},  // claims more than it has: takes what is there
        {"\xFF"sv, ""},
    };
    for (const auto& c : cases) {
        const CVrnCmd cmd(family::kVorrin, vorrin::kEchoMode, true, c.text);
        EXPECT_EQ(cmd.payload.View(), c.payload);
    }
}

TEST(VrnCmd, ConstructionDefaults) {
    const CVrnCmd empty;
    EXPECT_EQ(empty.code, CVrnCmd::kNoCommand);
    EXPECT_FALSE(empty.hasPayload);
    EXPECT_EQ(empty.familyMask, 0);
    const CVrnCmd query(family::kZemba, zemba::kIdentity);
    EXPECT_FALSE(query.hasPayload);
    EXPECT_TRUE(query.payload.IsEmpty());
    // hasPayload is the caller's word even for an empty text.
    EXPECT_TRUE(CVrnCmd(family::kVorrin, code::kUserCommand, true, "").hasPayload);
}

// One shared bit is enough, as in 9 on 8, and -1 has them all. A receiver mask of 0 accepts every
// command tried here, but a command mask of 0 fails on receiver 1. Mask 2 also runs on receiver 4,
// though not the other way round.
TEST(VrnCmd, MatchesFamilies) {
    struct Case {
        int commandMask, receiverMask;
        bool matches;
    } cases[] = {
        {2, 4, true},  {4, 4, true},  {1, 4, false}, {8, 4, false}, {1, 0, true},
        {0, 0, true},  {0, 1, false}, {-1, 1, true}, {-1, 8, true}, {-1, 4, true},
        {4, 2, false}, {8, 8, true},  {9, 8, true},
    };
    for (const auto& c : cases) {
        CVrnCmd cmd(c.commandMask, code::kEmpty);
        EXPECT_EQ(cmd.Matches(c.receiverMask), c.matches)
            << "command " << c.commandMask << " on receiver " << c.receiverMask;
    }
}

TEST(VrnCmd, CopyLeavesTheSentenceBehind) {
    CVrnCmd original(family::kVorrin, vorrin::kEchoMode, true, "=OFF");
    original.reply.SetText("OFF");
    original.sentence.SetText("EO=OFF\r");
    const auto copy = original.Clone();
    EXPECT_EQ(copy->code, vorrin::kEchoMode);
    EXPECT_TRUE(copy->hasPayload);
    EXPECT_EQ(copy->payload.View(), "=OFF");
    EXPECT_EQ(copy->reply.View(), "OFF");
    EXPECT_EQ(copy->familyMask, family::kVorrin);
    // Only the sentence is dropped; the reply came along with the code, mask and payload. Code
    // that needs a clone's sentence has to fill it anew.
    EXPECT_TRUE(copy->sentence.IsEmpty());
}

// One command per family mask, each with a code of its own (its position in the group).
CVrnCmdArray GroupOfMasks(std::initializer_list<int> masks) {
    CVrnCmdArray group;
    int position = 0;
    for (int mask : masks)
        group.Add(std::make_unique<CVrnCmd>(mask, position++));
    return group;
}

// A hit leaves the cursor on the matching command. A miss leaves it at the count, here 3, and does
// not wrap round to the match at position 1.
TEST(VrnCmdArray, FindNextMovesTheCursorToMatchingCommands) {
    CVrnCmdArray group = GroupOfMasks({1, 8, 1});
    EXPECT_TRUE(group.FindNext(8));
    EXPECT_EQ(group.cursor, 1);
    group.cursor = 2;
    EXPECT_FALSE(group.FindNext(8));
    EXPECT_EQ(group.cursor, 3);
    CVrnCmdArray mkiv = GroupOfMasks({1, 2});
    EXPECT_TRUE(mkiv.FindNext(4));  // a MkV runs MkIV commands
    EXPECT_EQ(mkiv.cursor, 1);
}

// GetAt accepts 0 to count - 1, while InsertAt also accepts the count itself.
TEST(VrnCmdArray, PositionsAndOwnership) {
    CVrnCmdArray group = GroupOfMasks({1, 1});
    EXPECT_THROW(group.GetAt(2), std::invalid_argument);
    EXPECT_THROW(group.GetAt(-1), std::invalid_argument);
    // at the count: appends
    group.InsertAt(2, std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kSerialNumber));
    group.InsertAt(0, std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kEchoMode));
    ASSERT_EQ(group.GetCount(), 4);
    EXPECT_EQ(group.GetAt(0).code, vorrin::kEchoMode);
    // Inserting at 0 moved the others up by one, so the command appended at 2 is now at 3.
    EXPECT_EQ(group.GetAt(3).code, vorrin::kSerialNumber);
    // The command leaves the group but lives on in the returned pointer.
    auto taken = group.RemoveAt(0);
    EXPECT_EQ(taken->code, vorrin::kEchoMode);
    EXPECT_EQ(group.GetCount(), 3);
}

TEST(VrnCmdContainers, CopiesAreDeep) {
    CVrnCmdArray group = GroupOfMasks({1, 8});
    group.tag = 9;
    CVrnCmdArray copy(group);
    copy.GetAt(0).payload.SetText("=changed");
    EXPECT_TRUE(group.GetAt(0).payload.IsEmpty());
    EXPECT_EQ(copy.tag, 9);

    CVrnCmdList list;
    // Appending copies leaves the group intact, so it can be appended twice, giving codes 0, 1, 0,
    // 1.
    list.AppendCopies(group);
    list.AppendCopies(group);
    ASSERT_EQ(list.GetCount(), 4u);
    EXPECT_NE(list.FindIndex(0)->get(), &group.GetAt(0));
    // An index equal to the count gives end(), which must not be dereferenced.
    EXPECT_EQ(list.FindIndex(4), list.end());

    CVrnCmdList other(list);
    (*other.FindIndex(1))->code = vorrin::kSerialNumber;
    EXPECT_EQ((*list.FindIndex(1))->code, 1);  // its position in the group

    CVrnCmdArray fromList(kNoWindow);
    // This command is there to be replaced: the count after AssignFromList is 4, not 5.
    fromList.Add(std::make_unique<CVrnCmd>(family::kVorrin, vorrin::kEchoMode));
    fromList.AssignFromList(list);
    EXPECT_EQ(fromList.GetCount(), 4);
    EXPECT_EQ(fromList.GetAt(3).code, 1);
}

TEST(VrnCmdList, MovesKeepTheSameObject) {
    CVrnCmdList list;
    for (int code : {vorrin::kDataPortOutputMode, vorrin::kDataPortRate, vorrin::kEchoMode})
        list.AddTail(std::make_unique<CVrnCmd>(family::kVorrin, code));
    // A bare pointer for comparing identity only; the list owns the command, so it must not be
    // used after DeleteAll.
    CVrnCmd* moved = list.FindIndex(2)->get();
    auto cmd = list.RemoveAt(list.FindIndex(2));
    // The position is looked up after the removal, when index 0 is still the output mode command,
    // which then moves to index 1.
    list.InsertBefore(list.FindIndex(0), std::move(cmd));
    EXPECT_EQ(list.FindIndex(0)->get(), moved);
    EXPECT_EQ((*list.FindIndex(1))->code, vorrin::kDataPortOutputMode);
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
}  // namespace vadoreru
