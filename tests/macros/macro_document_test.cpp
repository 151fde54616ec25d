/*
 * Checks the macro file format by saving, loading and damaging whole files in memory. A file holds
 * a family number and a scrambled block, which in turn holds the number again, the commands and
 * the title. Loading reads the outer fields, tests the checksum, descrambles if the flag says so
 * and then reads the inner archive, and each stage has its own error. Files are made by Store or
 * put together by hand from Block and File. Failed loads are mostly tried on a document with
 * content, which must come through unchanged.
 */
#include "macros/macro_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/archive.h"
#include "commands/codes.h"
#include "macros/crypt_mem_file.h"
#include "platform/core/crt_random.h"

namespace vadoreru {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kBadCrc = "The file has a bad CRC.";
const std::string kEndsEarly = "The file ends before its contents do.";

std::uint32_t DwordAt(const Bytes& b, std::size_t at) {
    // The first three bytes fit an int after shifting, but the top byte is widened to unsigned
    // first, since shifting 0x80 or more by 24 would not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::unique_ptr<CVrnCmd> Cmd(int code, std::string_view payload, bool hasPayload = true) {
    return std::make_unique<CVrnCmd>(family::kVorrin, code, hasPayload, payload);
}

CVrnMacDoc ThreeCommandMacro() {
    CVrnMacDoc doc;
    doc.commands.AddTail(Cmd(vorrin::kPassword, "=0"));
    doc.commands.AddTail(Cmd(vorrin::kMaintenanceMode, "=ON"));
    // A query without payload but with a saved reply stands beside two commands with payloads, so
    // a round trip covers both kinds.
    auto query = Cmd(vorrin::kMaskAngle, "", false);
    query->reply.SetText("5.0");
    doc.commands.AddTail(std::move(query));
    doc.title = "Bench setup";
    return doc;
}

// A document with content of its own, to show that a failed load leaves it alone.
CVrnMacDoc Bystander() {
    CVrnMacDoc doc;
    doc.commands.AddTail(Cmd(7, "=KEEP"));
    // The number and mask differ from the 300000 and kVorrin that most files here carry, so a load
    // that changed only part of the document would be noticed.
    doc.familyNumber = 2100000;
    doc.familyMask = family::kOstrelMkIV;
    doc.title = "untouched";
    return doc;
}

void ExpectBystander(const CVrnMacDoc& doc) {
    // The count is asserted because the next line dereferences the first command. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(doc.commands.GetCount(), 1u);
    EXPECT_EQ((*doc.commands.begin())->payload.View(), "=KEEP");
    EXPECT_EQ(doc.familyNumber, 2100000);
    EXPECT_EQ(doc.familyMask, family::kOstrelMkIV);
    EXPECT_EQ(doc.title, "untouched");
}

// The block's archive: the number, the commands, the title and the reserved WORD.
Bytes Block(std::uint32_t number, const CVrnCmdList& commands, std::string_view title) {
    Bytes block;
    ArchiveWriter w(block);
    w.WriteDword(number);
    StoreFields(w, commands);
    w.WriteText(title);
    w.WriteWord(0);
    return block;
}

// A file assembled by hand: the leading DWORDs, then the block in its memory-file form.
Bytes File(std::initializer_list<std::uint32_t> head, Bytes block, bool scramble = true,
           std::uint16_t flag = 1) {
    Bytes file;
    ArchiveWriter w(file);
    // One leading DWORD makes the older layout, the family number alone; two make the current one,
    // a marker and then the number.
    for (std::uint32_t d : head)
        w.WriteDword(d);
    CCryptMemFile crypt;
    crypt.block = std::move(block);
    if (scramble) crypt.Scramble();
    // Scramble sets this flag itself, so it is overwritten here. That lets a test pair a plain
    // block with flag 1 or a scrambled one with flag 0.
    crypt.scrambled = flag != 0;
    const std::size_t flagAt = file.size();
    crypt.Store(w);
    // The bool can only say on or off, so the raw word is patched in after storing; this is how
    // 0x8000 gets into a file. The flag lies outside the block, and the checksum stays valid.
    file[flagAt] = static_cast<std::uint8_t>(flag);
    file[flagAt + 1] = static_cast<std::uint8_t>(flag >> 8);
    return file;
}

TEST(MacroFile, EmptyMacroIs29BytesWithA9ByteBlock) {
    const Bytes file = CVrnMacDoc().Store();
    // The fields before the block take 4 + 4 + 2 + 2 + 4 = 16 bytes, the block 9, and the schema
    // and checksum 2 each, which makes 29.
    ASSERT_EQ(file.size(), 29u);
    EXPECT_EQ(DwordAt(file, 0), 1u);              // format marker
    EXPECT_EQ(DwordAt(file, 4), 300000u);         // family number
    EXPECT_EQ(file[8] | (file[9] << 8), 1);       // scrambled
    EXPECT_EQ(file[10] | (file[11] << 8), 1024);  // growth step
    EXPECT_EQ(DwordAt(file, 12), 9u);             // N
    EXPECT_EQ(file[25] | (file[26] << 8), 1);     // block schema

    // Number, count 0, empty title, reserved WORD: XORed with the generator's low bytes.
    const Bytes plain{0xE0, 0x93, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    // A generator started from the same seed must be stepped once per block byte, from the first
    // one on, to give the matching key bytes.
    CrtRandom random(kMacroScrambleSeed);
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(file[16 + i], plain[i] ^ static_cast<std::uint8_t>(random.Next())) << i;
    }

    CCryptMemFile check;
    check.block.assign(file.begin() + 16, file.begin() + 25);
    check.checksum = static_cast<std::uint16_t>(file[27] | (file[28] << 8));
    // A stored zero would mean that the field was never filled, so it is ruled out before the
    // combined check.
    EXPECT_NE(check.checksum, 0);
    EXPECT_EQ(check.BlockChecksum(), 0);

    // Loading into a document with content shows that a successful load replaces the old commands
    // and title instead of adding to them.
    CVrnMacDoc loaded = Bystander();
    ASSERT_TRUE(loaded.Load(file));
    EXPECT_TRUE(loaded.commands.IsEmpty());
    EXPECT_EQ(loaded.familyNumber, 300000);
    EXPECT_EQ(loaded.familyMask, family::kVorrin);
    EXPECT_EQ(loaded.title, "");
}

TEST(MacroFile, TheFirstDwordTellsTheLayout) {
    const CVrnMacDoc source = ThreeCommandMacro();
    const struct {
        const char* what;
        std::initializer_list<std::uint32_t> head;
        std::uint32_t inner;
        int familyNumber;
        int familyMask;
    } cases[] = {
        {"older layout, Vorrin", {300000}, 300000, 300000, family::kVorrin},
        {"older layout, lowest number", {100000}, 100000, 100000, family::kAny},
        {"current layout", {1, 300000}, 300000, 300000, family::kVorrin},
        {"current layout, first DWORD 99999", {99999, 500000}, 500000, 500000, family::kZemba},
        {"current layout, small number", {1, 5}, 5, 5, family::kAny},
    };
    for (const auto& c : cases) {
        CVrnMacDoc doc = Bystander();
        const auto result = doc.Load(File(c.head, Block(c.inner, source.commands, "t")));
        ASSERT_TRUE(result) << c.what << ": " << result.message;
        EXPECT_EQ(doc.familyNumber, c.familyNumber) << c.what;
        EXPECT_EQ(doc.familyMask, c.familyMask) << c.what;
        EXPECT_EQ(doc.commands.GetCount(), 3u) << c.what;
        EXPECT_EQ(doc.title, "t") << c.what;
    }
}

TEST(MacroFile, FamilyNumberSetsTheMaskOfEveryCommand) {
    const struct {
        int familyNumber;
        int familyMask;
    } cases[] = {
        {300000, family::kVorrin},
        {399999, family::kVorrin},
        {500000, family::kZemba},
        {2100000, family::kOstrelMkIV},
        {2199999, family::kOstrelMkIV},
        {400000, family::kAny},
        {0, family::kAny},
        {-300000, family::kAny},
        {-500000, family::kAny},
    };
    // The cases fit the number divided by 100000: 399999 gives 3 and 2199999 gives 21, while
    // -300000 gives -3 and matches no family. A negative number is stored as its unsigned DWORD,
    // 4294667296 here, and must come back negative.
    for (const auto& c : cases) {
        EXPECT_EQ(FamilyMaskOf(c.familyNumber), c.familyMask) << c.familyNumber;
        // These commands are created with the Vorrin mask, so any other mask found after loading
        // was set by Load.
        CVrnMacDoc source = ThreeCommandMacro();
        source.familyNumber = c.familyNumber;
        CVrnMacDoc doc;
        const auto result = doc.Load(source.Store());
        ASSERT_TRUE(result) << c.familyNumber << ": " << result.message;
        EXPECT_EQ(doc.familyNumber, c.familyNumber);
        EXPECT_EQ(doc.familyMask, c.familyMask);
        for (const auto& cmd : doc.commands)
            EXPECT_EQ(cmd->familyMask, c.familyMask);
    }
}

TEST(MacroFile, ThreeCommandsAndTheTitleSurviveSaveAndReload) {
    const CVrnMacDoc source = ThreeCommandMacro();
    const Bytes file = source.Store();
    CVrnMacDoc doc;
    ASSERT_TRUE(doc.Load(file));
    ASSERT_EQ(doc.commands.GetCount(), 3u);
    // The second iterator moves along with the loop and has no end check of its own; the equal
    // counts asserted above keep it in range.
    auto in = source.commands.begin();
    for (const auto& out : doc.commands) {
        const CVrnCmd& original = **in++;
        EXPECT_EQ(out->code, original.code);
        EXPECT_EQ(out->hasPayload, original.hasPayload);
        EXPECT_EQ(out->payload, original.payload);
        EXPECT_EQ(out->reply, original.reply);
    }
    EXPECT_EQ(doc.title, "Bench setup");
    EXPECT_EQ(doc.Store(), file) << "storing again must give the same bytes";
}

TEST(MacroFile, AnyChangedByteOfTheBlockOrChecksumIsABadCrc) {
    const Bytes file = ThreeCommandMacro().Store();
    const std::size_t n = DwordAt(file, 12);
    ASSERT_EQ(file.size(), n + 20);
    // The positions cover the block from 16 on and the two checksum bytes, leaving out the schema
    // word at 16 + n between them. XOR with 1 to 255 tries every other value a byte can have.
    std::vector<std::size_t> positions;
    for (std::size_t p = 16; p < 16 + n; ++p)
        positions.push_back(p);
    positions.push_back(18 + n);
    positions.push_back(19 + n);

    for (std::size_t p : positions) {
        for (int delta = 1; delta < 256; ++delta) {
            Bytes damaged = file;
            damaged[p] ^= static_cast<std::uint8_t>(delta);
            CVrnMacDoc doc = Bystander();
            const auto result = doc.Load(damaged);
            ASSERT_FALSE(result) << "byte " << p << " xor " << delta;
            // The message has to be the CRC one even when the damage hits a class name or a count,
            // so the check must come before anything in the block is interpreted.
            ASSERT_EQ(result.message, kBadCrc) << "byte " << p << " xor " << delta;
            ExpectBystander(doc);
        }
    }
}

TEST(MacroFile, GrowthStepAndSchemaWordsAreNotChecked) {
    const Bytes file = ThreeCommandMacro().Store();
    const std::size_t n = DwordAt(file, 12);
    // Bytes 10 and 11 are the growth step, 16 + n and 17 + n the schema. Neither is covered by the
    // checksum, and Load does not judge their values.
    for (std::size_t p : {std::size_t{10}, std::size_t{11}, 16 + n, 17 + n}) {
        Bytes changed = file;
        changed[p] ^= 0x5A;
        CVrnMacDoc doc;
        EXPECT_TRUE(doc.Load(changed)) << p;
        EXPECT_EQ(doc.commands.GetCount(), 3u) << p;
    }
}

TEST(MacroFile, TheFlagWordDecidesWhetherTheBlockIsDescrambled) {
    const CVrnMacDoc source = ThreeCommandMacro();
    const Bytes plain = Block(300000, source.commands, "plain");
    const struct {
        const char* what;
        bool scramble;
        std::uint16_t flag;
        bool loads;
    } cases[] = {
        {"plain block, flag 0", false, 0, true},
        {"scrambled block, flag 1", true, 1, true},
        {"scrambled block, flag 0x8000", true, 0x8000, true},
        {"scrambled block, flag 0", true, 0, false},
        {"plain block, flag 1", false, 1, false},
    };
    for (const auto& c : cases) {
        CVrnMacDoc doc = Bystander();
        const auto result = doc.Load(File({1, 300000}, plain, c.scramble, c.flag));
        EXPECT_EQ(result.ok, c.loads) << c.what << ": " << result.message;
        if (c.loads) {
            EXPECT_EQ(doc.title, "plain") << c.what;
            EXPECT_EQ(doc.commands.GetCount(), 3u) << c.what;
        } else {
            EXPECT_NE(result.message, kBadCrc) << c.what;  // the check is over the stored bytes
            ExpectBystander(doc);
        }
    }
}

TEST(MacroFile, LongTitlesUseTheWordLengthFormAndComeBackWhole) {
    // A title of 254 has a one-byte length. For 300 the prefix is FF 2C 01, a mark and then the
    // length as a WORD; 255 needs that form because its own byte is the mark. For 70000 the WORD
    // is FFFF, which marks a still longer form.
    for (std::size_t length : {254u, 255u, 300u, 70000u}) {
        CVrnMacDoc source;
        source.title.assign(length, 'T');
        // A different last character shows up a title that was cut short or shifted, which a run
        // of equal letters could hide.
        source.title.back() = 'E';
        const Bytes file = source.Store();

        CCryptMemFile crypt;
        // Drops the 16 bytes before the block and the schema and checksum after it, which leaves
        // the N scrambled bytes.
        crypt.block.assign(file.begin() + 16, file.end() - 4);
        crypt.Descramble();
        const Bytes prefix(crypt.block.begin() + 6,
                           crypt.block.begin() + 9);  // after number, count
        if (length < 255) {
            EXPECT_EQ(prefix[0], length);
        } else if (length < 0xFFFE) {
            EXPECT_EQ(prefix, (Bytes{0xFF, static_cast<std::uint8_t>(length),
                                     static_cast<std::uint8_t>(length >> 8)}));
        } else {
            EXPECT_EQ(prefix, (Bytes{0xFF, 0xFF, 0xFF}));
        }

        CVrnMacDoc doc;
        ASSERT_TRUE(doc.Load(file)) << length;
        EXPECT_EQ(doc.title, source.title) << length;
    }
}

TEST(MacroFile, InnerNumberMustMatchTheOuterOne) {
    const CVrnMacDoc source = ThreeCommandMacro();
    const struct {
        std::initializer_list<std::uint32_t> head;
        std::uint32_t inner;
    } cases[] = {{{1, 300000}, 500000}, {{300000}, 300001}, {{1, 0}, 300000}};
    for (const auto& c : cases) {
        CVrnMacDoc doc = Bystander();
        const auto result = doc.Load(File(c.head, Block(c.inner, source.commands, "")));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.message, ArchiveErrorMessage(ArchiveErrorKind::kBadIndex));
        ExpectBystander(doc);
    }
}

TEST(MacroFile, DamagedArchivesBehindAValidChecksumGiveTheArchiveError) {
    const struct {
        const char* what;
        Bytes block;
        ArchiveErrorKind kind;
    } cases[] = {
        {"unknown class",
         {0xE0, 0x93, 0x04, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x03, 0x00, 'X', 'Y', 'Z'},
         ArchiveErrorKind::kUnknownClass},
        {"wrong schema",
         {0xE0, 0x93, 0x04, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0x07, 0x00, 'C', 'V', 'r',
          'n', 'C', 'm', 'd'},
         ArchiveErrorKind::kSchemaMismatch},
        {"bad index",
         {0xE0, 0x93, 0x04, 0x00, 0x01, 0x00, 0x05, 0x80},
         ArchiveErrorKind::kBadIndex},
        {"no title", {0xE0, 0x93, 0x04, 0x00, 0x00, 0x00}, ArchiveErrorKind::kDataEndsEarly},
        {"empty block", {}, ArchiveErrorKind::kDataEndsEarly},
    };
    for (const auto& c : cases) {
        CVrnMacDoc doc = Bystander();
        const auto result = doc.Load(File({1, 300000}, c.block));
        ASSERT_FALSE(result) << c.what;
        EXPECT_EQ(result.message, ArchiveErrorMessage(c.kind)) << c.what;
        ExpectBystander(doc);
    }
}

TEST(MacroFile, EveryShortenedFileEndsEarlyAndChangesNothing) {
    const Bytes file = ThreeCommandMacro().Store();
    // Every length from 0 to one byte short is tried. Even a cut inside the final checksum word
    // reports missing data rather than a bad CRC, so the comparison must wait until the whole word
    // is there.
    for (std::size_t n = 0; n < file.size(); ++n) {
        CVrnMacDoc doc = Bystander();
        const auto result = doc.Load(std::span(file).first(n));
        ASSERT_FALSE(result) << n;
        EXPECT_EQ(result.message, kEndsEarly) << n;
        ExpectBystander(doc);
    }
}

TEST(MacroFile, AHugeBlockLengthIsTheDataEndingEarly) {
    // The length is 0xFFFFFFFF with four bytes left after it. It has to be compared with what
    // remains: adding the 16 bytes before the block in 32 bits would wrap round to 15 and look
    // small.
    const Bytes file{0x01, 0x00, 0x00, 0x00, 0xE0, 0x93, 0x04, 0x00, 0x01, 0x00,
                     0x00, 0x04, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00};
    CVrnMacDoc doc;
    EXPECT_EQ(doc.Load(file).message, kEndsEarly);
}

TEST(MacroFile, BytesAfterTheChecksumAreIgnored) {
    Bytes file = ThreeCommandMacro().Store();
    file.push_back(0x00);
    file.push_back(0x42);
    CVrnMacDoc doc;
    EXPECT_TRUE(doc.Load(file));
    EXPECT_EQ(doc.commands.GetCount(), 3u);
}

TEST(MacroDocument, DeleteContentsEmptiesButKeepsTheMask) {
    CVrnMacDoc doc = Bystander();
    doc.DeleteContents();
    EXPECT_TRUE(doc.commands.IsEmpty());
    EXPECT_EQ(doc.familyNumber, 300000);
    EXPECT_EQ(doc.title, "");
    // The number goes back to 300000 but the mask does not follow, so the two need not belong
    // together after this call. A later successful load sets both.
    EXPECT_EQ(doc.familyMask, family::kOstrelMkIV);
}

}  // namespace
}  // namespace vadoreru
