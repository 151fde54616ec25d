/*
 * Stores command lists and groups as little-endian bytes and reads them back. Each command is
 * preceded by a tag that either introduces its class or refers to it by index, so writer and
 * reader must number classes and objects in the same order. StoreObject pairs with the
 * Load...Object functions, tag included, while StoreCommandList and LoadCommandList handle a bare
 * list whose outer container has no tag. Reading errors are thrown as ArchiveError and become a
 * result in ReadArchive; the two top-level loaders replace the caller's container only on success.
 */
#include "commands/archive.h"

#include <utility>

namespace vadoreru {

namespace {

// Object reference tags.
constexpr std::uint16_t kNullTag = 0x0000;
// Outside the special values, a tag WORD with its high bit set holds a class index, and one
// without it holds an object index.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
// Announces that a DWORD follows for an index too large for the WORD form; there kBigClassTag
// plays the part of the high bit.
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000;

// Length prefixes of texts and counts.
constexpr std::uint8_t kTextLongPrefix = 0xFF;
// In a text's length prefix this WORD says that 16-bit units follow, and a second length prefix
// comes after it.
constexpr std::uint16_t kTextWideMarker = 0xFFFE;
constexpr std::uint16_t kWordEscape = 0xFFFF;

constexpr std::uint16_t kClassSchema = 0;
constexpr std::size_t kMaxClassNameLength = 63;

constexpr std::array<ArchiveClass, 3> kClasses{ArchiveClass::kCommand, ArchiveClass::kCommandArray,
                                               ArchiveClass::kCommandList};

// The enum's value is the position in the writer's table of class indexes, so it must stay within
// that table.
std::size_t Slot(ArchiveClass cls) {
    return static_cast<std::size_t>(cls);
}

// Declared noreturn so that functions such as ReadClassDescription can end in a failure without
// returning a value.
[[noreturn]] void Fail(ArchiveErrorKind kind) {
    throw ArchiveError(kind);
}

// The group's commands stay where they are; only the engine's working state is reset, as it is
// whenever a group passes through an archive.
void ResetGroupState(CVrnCmdArray& group) {
    group.cursor = 0;
    group.replyWindow = kNoWindow;
}

}  // namespace

// These names are written into the data and compared exactly on reading, so changing one makes
// existing archives unreadable.
std::string_view ArchiveClassName(ArchiveClass cls) {
    switch (cls) {
        case ArchiveClass::kCommand:
            return "CVrnCmd";
        case ArchiveClass::kCommandArray:
            return "CVrnCmdArray";
        case ArchiveClass::kCommandList:
            return "CVrnCmdList";
    }
    return {};
}

std::string_view ArchiveErrorMessage(ArchiveErrorKind kind) {
    switch (kind) {
        case ArchiveErrorKind::kDataEndsEarly:
            return "The file ends before its contents do.";
        case ArchiveErrorKind::kUnknownClass:
            return "The file names an unknown kind of object.";
        case ArchiveErrorKind::kClassNameTooLong:
            return "The file names a kind of object with an impossibly long name.";
        case ArchiveErrorKind::kSchemaMismatch:
            return "The file holds an object in a version this program cannot read.";
        case ArchiveErrorKind::kBadIndex:
            return "The file refers to something it does not contain.";
        case ArchiveErrorKind::kWrongClass:
            return "The file holds the wrong kind of object in one place.";
        case ArchiveErrorKind::kNullElement:
            return "The file holds an empty entry where an object was expected.";
        case ArchiveErrorKind::kSharedObject:
            return "The file lists the same command twice; every entry must be a command of its "
                   "own.";
    }
    return "The file cannot be read.";
}

// --- writing ---

void ArchiveWriter::WriteWord(std::uint16_t w) {
    out_.push_back(static_cast<std::uint8_t>(w));
    out_.push_back(static_cast<std::uint8_t>(w >> 8));
}

void ArchiveWriter::WriteDword(std::uint32_t d) {
    WriteWord(static_cast<std::uint16_t>(d));
    WriteWord(static_cast<std::uint16_t>(d >> 16));
}

void ArchiveWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

// 65535 itself needs the long form because that WORD is the escape: 65534 is written as FE FF,
// 65535 as FF FF FF FF 00 00.
void ArchiveWriter::WriteCount(std::size_t count) {
    if (count < kWordEscape) {
        WriteWord(static_cast<std::uint16_t>(count));
    } else {
        WriteWord(kWordEscape);
        WriteDword(static_cast<std::uint32_t>(count));
    }
}

// The length takes the shortest form that avoids the markers: 254 is the byte FE, 255 is FF FF 00.
// From 65534 on the DWORD form is used, since 0xFFFE as a WORD would be read as the wide marker.
void ArchiveWriter::WriteText(std::string_view text) {
    const std::size_t n = text.size();
    if (n < kTextLongPrefix) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < kTextWideMarker) {
        WriteByte(kTextLongPrefix);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteByte(kTextLongPrefix);
        WriteWord(kWordEscape);
        WriteDword(static_cast<std::uint32_t>(n));
    }
    out_.insert(out_.end(), text.begin(), text.end());
}

void ArchiveWriter::WriteBinaryData(const CBinaryData& data) {
    WriteDword(static_cast<std::uint32_t>(data.Size()));
    WriteBytes(data.Bytes());
}

// An index of 0 means the class has not been written yet. The first object carries the class
// description, and class and object take one number each. If a class gets index 1, its first
// object is 2; the next one writes 0x8001 and becomes 3.
void ArchiveWriter::WriteNewObjectTag(ArchiveClass cls) {
    std::uint32_t& index = classIndex_[Slot(cls)];
    if (index == 0) {
        const std::string_view name = ArchiveClassName(cls);
        WriteWord(kNewClassTag);
        WriteWord(kClassSchema);
        WriteWord(static_cast<std::uint16_t>(name.size()));
        out_.insert(out_.end(), name.begin(), name.end());
        // Must be taken before the object's own number, as the reader enters the class first too.
        index = nextIndex_++;
    } else if (index < kBigObjectTag) {
        // 0x7FFF has to go the long way: joined with kClassTag it would become 0xFFFF, the
        // new-class tag.
        WriteWord(static_cast<std::uint16_t>(kClassTag | index));
    } else {
        WriteWord(kBigObjectTag);
        WriteDword(kBigClassTag | index);
    }
    ++nextIndex_;  // the object that follows
}

// familyMask and sentence are not stored; LoadFields gives them fresh values. The order and widths
// here must match that function.
void StoreFields(ArchiveWriter& w, const CVrnCmd& cmd) {
    w.WriteWord(static_cast<std::uint16_t>(cmd.code));
    w.WriteWord(cmd.hasPayload ? 1 : 0);
    w.WriteBinaryData(cmd.payload);
    w.WriteBinaryData(cmd.reply);
}

// Takes the group by non-const reference because storing resets its cursor and reply window. The
// tag follows the commands, where LoadFields expects it.
void StoreFields(ArchiveWriter& w, CVrnCmdArray& group) {
    w.WriteCount(static_cast<std::size_t>(group.GetCount()));
    for (int i = 0; i < group.GetCount(); ++i)
        StoreObject(w, group.GetAt(i));
    w.WriteWord(static_cast<std::uint16_t>(group.tag));
    ResetGroupState(group);
}

void StoreFields(ArchiveWriter& w, const CVrnCmdList& list) {
    w.WriteCount(list.GetCount());
    for (const auto& cmd : list)
        StoreObject(w, *cmd);
}

void StoreObject(ArchiveWriter& w, const CVrnCmd& cmd) {
    w.WriteNewObjectTag(ArchiveClass::kCommand);
    StoreFields(w, cmd);
}

void StoreObject(ArchiveWriter& w, CVrnCmdArray& group) {
    w.WriteNewObjectTag(ArchiveClass::kCommandArray);
    StoreFields(w, group);
}

void StoreObject(ArchiveWriter& w, const CVrnCmdList& list) {
    w.WriteNewObjectTag(ArchiveClass::kCommandList);
    StoreFields(w, list);
}

// --- reading ---

void ArchiveReader::Need(std::uint64_t n) const {
    // The 64-bit argument holds a doubled text length without wrapping. Callers check before
    // moving pos_, so a failed read does not step past the end.
    if (n > Remaining()) Fail(ArchiveErrorKind::kDataEndsEarly);
}

std::uint8_t ArchiveReader::ReadByte() {
    Need(1);
    return bytes_[pos_++];
}

std::uint16_t ArchiveReader::ReadWord() {
    Need(2);
    const auto w = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
    pos_ += 2;
    return w;
}

std::uint32_t ArchiveReader::ReadDword() {
    // Two separate statements fix the order: the operands of a single | expression could be
    // evaluated high word first.
    const std::uint32_t low = ReadWord();
    const std::uint32_t high = ReadWord();
    return low | (high << 16);
}

// Returns a view into the input rather than a copy, so it is valid only while the input bytes are.
std::span<const std::uint8_t> ArchiveReader::ReadBytes(std::size_t n) {
    Need(n);
    const auto piece = bytes_.subspan(pos_, n);
    pos_ += n;
    return piece;
}

std::uint32_t ArchiveReader::ReadCount() {
    const std::uint16_t w = ReadWord();
    return w != kWordEscape ? w : ReadDword();
}

// One length prefix. The wide marker may open the first prefix only; in the second one (which
// follows the marker) a WORD of 0xFFFE is simply that length.
std::uint64_t ArchiveReader::ReadTextLength(bool& wide) {
    const std::uint8_t b = ReadByte();
    if (b < kTextLongPrefix) return b;
    const std::uint16_t w = ReadWord();
    // For example FF FE FF 05 sets `wide` and returns 5, meaning ten bytes of text. With `wide`
    // already set this branch is skipped, so the call repeats at most once.
    if (w == kTextWideMarker && !wide) {
        wide = true;
        return ReadTextLength(wide);
    }
    if (w != kWordEscape) return w;
    return ReadDword();
}

std::string ArchiveReader::ReadText() {
    bool wide = false;
    const std::uint64_t n = ReadTextLength(wide);
    if (!wide) {
        const auto bytes = ReadBytes(static_cast<std::size_t>(n));
        return std::string(bytes.begin(), bytes.end());
    }
    // Checked in 64 bits before the cast below, which could cut the value short where size_t has
    // 32 bits.
    Need(2 * n);
    const auto units = ReadBytes(static_cast<std::size_t>(2 * n));
    std::string text;
    text.reserve(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < units.size(); i += 2) {
        const unsigned unit = units[i] | (units[i + 1] << 8);
        // Each unit becomes one byte: 0x00E9 stays E9, and anything above 0xFF is replaced by a
        // question mark.
        text.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    }
    return text;
}

void ArchiveReader::ReadBinaryData(CBinaryData& data) {
    data.Clear();
    const std::uint32_t n = ReadDword();
    // The length comes from the data, so ReadBytes checks it against what remains before anything
    // is appended. On failure `data` is left empty.
    const auto bytes = ReadBytes(n);
    data.AppendBytes(bytes.data(), bytes.size());
}

ArchiveClass ArchiveReader::ReadClassDescription() {
    const std::uint16_t schema = ReadWord();
    const std::uint16_t nameLength = ReadWord();
    if (nameLength > kMaxClassNameLength) Fail(ArchiveErrorKind::kClassNameTooLong);
    const auto nameBytes = ReadBytes(nameLength);
    const std::string_view name(reinterpret_cast<const char*>(nameBytes.data()), nameBytes.size());
    for (ArchiveClass cls : kClasses) {
        if (ArchiveClassName(cls) != name) continue;
        // Tested after the name matches, so an unknown name is reported as such whatever its
        // schema.
        if (schema != kClassSchema) Fail(ArchiveErrorKind::kSchemaMismatch);
        // The class takes its index here and the caller then adds the object, matching the
        // writer's numbering.
        indices_.push_back({true, cls});
        return cls;
    }
    Fail(ArchiveErrorKind::kUnknownClass);
}

void ArchiveReader::NewObjectOfClassIndex(std::uint32_t index, ArchiveClass expected) {
    // Index 0 stands for no object, and an entry that is an object cannot serve as a class.
    if (index == 0 || index >= indices_.size() || !indices_[index].isClass) {
        Fail(ArchiveErrorKind::kBadIndex);
    }
    if (indices_[index].cls != expected) Fail(ArchiveErrorKind::kWrongClass);
    indices_.push_back({false, expected});
}

// Every path throws, which is why ReadNewObjectTag has no return after calling it. Even a valid
// reference is refused, because each loaded command is handed over as a unique_ptr of its own and
// cannot sit in two entries.
void ArchiveReader::BackReference(std::uint32_t index, ArchiveClass expected) const {
    if (index >= indices_.size() || indices_[index].isClass) Fail(ArchiveErrorKind::kBadIndex);
    if (indices_[index].cls != expected) Fail(ArchiveErrorKind::kWrongClass);
    Fail(ArchiveErrorKind::kSharedObject);
}

// The special values come first because they overlap the general forms: 0xFFFF also has the class
// bit set, and 0x7FFF would otherwise pass for an object index.
void ArchiveReader::ReadNewObjectTag(ArchiveClass expected) {
    const std::uint16_t tag = ReadWord();
    if (tag == kNullTag) Fail(ArchiveErrorKind::kNullElement);
    if (tag == kNewClassTag) {
        const ArchiveClass cls = ReadClassDescription();
        if (cls != expected) Fail(ArchiveErrorKind::kWrongClass);
        indices_.push_back({false, cls});
        return;
    }
    if (tag == kBigObjectTag) {
        const std::uint32_t big = ReadDword();
        if (big == 0) Fail(ArchiveErrorKind::kNullElement);
        if (big & kBigClassTag) return NewObjectOfClassIndex(big & ~kBigClassTag, expected);
        BackReference(big, expected);
    }
    if (tag & kClassTag) return NewObjectOfClassIndex(tag & ~kClassTag, expected);
    BackReference(tag, expected);
}

void LoadFields(ArchiveReader& r, CVrnCmd& cmd) {
    // The mask is not in the archive, so a loaded command gets the one for any family.
    cmd.familyMask = family::kAny;
    cmd.code = r.ReadWord();
    cmd.hasPayload = r.ReadWord() != 0;
    r.ReadBinaryData(cmd.payload);
    r.ReadBinaryData(cmd.reply);
    cmd.sentence.Clear();
}

// Empties the group before reading, so a failure midway leaves it partly filled. LoadCommandGroup
// avoids that by loading into a temporary.
void LoadFields(ArchiveReader& r, CVrnCmdArray& group) {
    group.DeleteAll();
    // No reserve(count): the count comes from the data and each command must be read first.
    const std::uint32_t count = r.ReadCount();
    for (std::uint32_t i = 0; i < count; ++i)
        group.Add(LoadCommandObject(r));
    group.tag = r.ReadWord();
    ResetGroupState(group);
}

void LoadFields(ArchiveReader& r, CVrnCmdList& list) {
    list.DeleteAll();
    const std::uint32_t count = r.ReadCount();
    for (std::uint32_t i = 0; i < count; ++i)
        list.AddTail(LoadCommandObject(r));
}

// The tag is checked before the command is made, and the unique_ptr frees it if reading its fields
// throws.
std::unique_ptr<CVrnCmd> LoadCommandObject(ArchiveReader& r) {
    r.ReadNewObjectTag(ArchiveClass::kCommand);
    auto cmd = std::make_unique<CVrnCmd>();
    LoadFields(r, *cmd);
    return cmd;
}

std::unique_ptr<CVrnCmdArray> LoadGroupObject(ArchiveReader& r) {
    r.ReadNewObjectTag(ArchiveClass::kCommandArray);
    auto group = std::make_unique<CVrnCmdArray>();
    LoadFields(r, *group);
    return group;
}

std::unique_ptr<CVrnCmdList> LoadListObject(ArchiveReader& r) {
    r.ReadNewObjectTag(ArchiveClass::kCommandList);
    auto list = std::make_unique<CVrnCmdList>();
    LoadFields(r, *list);
    return list;
}

// Catches ArchiveError alone; other exceptions, such as a failed allocation, go on to the caller.
// What `read` has already filled in is not undone here.
ArchiveLoadResult ReadArchive(std::span<const std::uint8_t> bytes,
                              const std::function<void(ArchiveReader&)>& read) {
    ArchiveReader reader(bytes);
    try {
        read(reader);
    } catch (const ArchiveError& e) {
        return ArchiveLoadResult::Failure(e.kind());
    }
    return ArchiveLoadResult::Success();
}

ArchiveLoadResult LoadCommandList(std::span<const std::uint8_t> bytes, CVrnCmdList& list) {
    CVrnCmdList loaded;
    auto result = ReadArchive(bytes, [&](ArchiveReader& r) { LoadFields(r, loaded); });
    // Moved in only after the whole read succeeds, so on failure the caller's list keeps its
    // contents.
    if (result) list = std::move(loaded);
    return result;
}

ArchiveLoadResult LoadCommandGroup(std::span<const std::uint8_t> bytes, CVrnCmdArray& group) {
    CVrnCmdArray loaded;
    auto result = ReadArchive(bytes, [&](ArchiveReader& r) { LoadFields(r, loaded); });
    if (result) group = std::move(loaded);
    return result;
}

// Writes the count and the commands without a tag for the list itself, so the bytes are for
// LoadCommandList and not for LoadListObject.
std::vector<std::uint8_t> StoreCommandList(const CVrnCmdList& list) {
    std::vector<std::uint8_t> bytes;
    ArchiveWriter w(bytes);
    StoreFields(w, list);
    return bytes;
}

}  // namespace vadoreru
