#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "commands/binary_data.h"
#include "commands/vrn_cmd.h"
#include "commands/vrn_cmd_array.h"
#include "commands/vrn_cmd_list.h"

namespace vadoreru {

// The archive form in which commands, groups and lists are written to files: little-endian WORDs
// and DWORDs, counts, length-prefixed texts, byte buffers and object references that describe each
// class once per archive and number classes and objects from 1 in the order they appear.

// The classes that can appear behind an object reference. Every one has schema 0.
enum class ArchiveClass { kCommand, kCommandArray, kCommandList };

std::string_view ArchiveClassName(ArchiveClass cls);

// Why reading an archive failed.
enum class ArchiveErrorKind {
    kDataEndsEarly,
    kUnknownClass,
    kClassNameTooLong,
    kSchemaMismatch,
    kBadIndex,
    kWrongClass,
    kNullElement,
    kSharedObject,
};

// A clear English sentence for each kind, fit to show to the user.
std::string_view ArchiveErrorMessage(ArchiveErrorKind kind);

// Thrown by ArchiveReader and the Load functions below. It never leaves this module's public
// entry points (ReadArchive, LoadCommandList, LoadCommandGroup), which return an ArchiveLoadResult.
class ArchiveError : public std::runtime_error {
  public:
    explicit ArchiveError(ArchiveErrorKind kind)
        : std::runtime_error(std::string(ArchiveErrorMessage(kind))), kind_(kind) {}
    ArchiveErrorKind kind() const { return kind_; }

  private:
    ArchiveErrorKind kind_;
};

struct ArchiveLoadResult {
    bool ok = true;
    ArchiveErrorKind kind = ArchiveErrorKind::kDataEndsEarly;  // meaningful only when !ok
    std::string message;

    explicit operator bool() const { return ok; }
    static ArchiveLoadResult Success() { return {}; }
    static ArchiveLoadResult Failure(ArchiveErrorKind kind) {
        return {false, kind, std::string(ArchiveErrorMessage(kind))};
    }
};

// Appends the archive form to a byte vector.
class ArchiveWriter {
  public:
    explicit ArchiveWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void WriteByte(std::uint8_t b) { out_.push_back(b); }
    void WriteWord(std::uint16_t w);
    void WriteDword(std::uint32_t d);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // A WORD below 0xFFFF, otherwise 0xFFFF and a DWORD.
    void WriteCount(std::size_t count);
    // Always single-byte characters, with the shortest length prefix that holds the length.
    void WriteText(std::string_view text);
    // DWORD length, then the bytes.
    void WriteBinaryData(const CBinaryData& data);
    // The reference that introduces a new object of cls: the class description the first time the
    // class appears in this archive, its class index afterwards. The object's fields follow.
    void WriteNewObjectTag(ArchiveClass cls);

  private:
    std::vector<std::uint8_t>& out_;
    // Archive index of each class once described; 0 while not yet described.
    std::array<std::uint32_t, 3> classIndex_{};
    std::uint32_t nextIndex_ = 1;
};

// Reads the archive form from a byte span. Every read checks the bytes that remain first, so no
// length or count from the data ever makes it read past the end or allocate beyond what is there.
// Failures throw ArchiveError.
class ArchiveReader {
  public:
    explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDword();
    std::span<const std::uint8_t> ReadBytes(std::size_t n);
    std::uint32_t ReadCount();
    // Single-byte texts as they are; a text of 16-bit characters (marked 0xFF 0xFFFE) is converted
    // one code unit per byte: units up to 0xFF keep their value, all others become '?'.
    std::string ReadText();
    void ReadBinaryData(CBinaryData& data);
    // Reads an object reference where an object of class expected must begin. Returns normally
    // only for a new object of that class, whose fields follow. A null element, a reference back
    // to an object already read (two entries never share one object), another class or an index
    // that names nothing read so far all throw.
    void ReadNewObjectTag(ArchiveClass expected);

  private:
    struct IndexEntry {
        bool isClass;
        ArchiveClass cls;
    };

    void Need(std::uint64_t n) const;
    std::uint64_t ReadTextLength(bool& wide);
    ArchiveClass ReadClassDescription();
    void NewObjectOfClassIndex(std::uint32_t index, ArchiveClass expected);
    [[noreturn]] void BackReference(std::uint32_t index, ArchiveClass expected) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    // Entry i describes archive index i; entry 0 stands for the null element and is never used.
    std::vector<IndexEntry> indices_{{false, ArchiveClass::kCommand}};
};

// The object's own fields. Storing or loading a group leaves its cursor at 0 and no reply window.
void StoreFields(ArchiveWriter& w, const CVrnCmd& cmd);
void StoreFields(ArchiveWriter& w, CVrnCmdArray& group);
void StoreFields(ArchiveWriter& w, const CVrnCmdList& list);

// An object reference followed by the object's fields.
void StoreObject(ArchiveWriter& w, const CVrnCmd& cmd);
void StoreObject(ArchiveWriter& w, CVrnCmdArray& group);
void StoreObject(ArchiveWriter& w, const CVrnCmdList& list);

// A loaded command has familyMask -1 (family::kAny) until its owner assigns the family. Loading a
// container first empties it. These throw ArchiveError.
void LoadFields(ArchiveReader& r, CVrnCmd& cmd);
void LoadFields(ArchiveReader& r, CVrnCmdArray& group);
void LoadFields(ArchiveReader& r, CVrnCmdList& list);

std::unique_ptr<CVrnCmd> LoadCommandObject(ArchiveReader& r);
std::unique_ptr<CVrnCmdArray> LoadGroupObject(ArchiveReader& r);
std::unique_ptr<CVrnCmdList> LoadListObject(ArchiveReader& r);

// Runs read over an archive of bytes and turns any ArchiveError into a failed result. Memory
// exhaustion is not caught: it stays the caller's memory error.
ArchiveLoadResult ReadArchive(std::span<const std::uint8_t> bytes,
                              const std::function<void(ArchiveReader&)>& read);

// A list's or a group's own fields at the start of bytes. On failure the target is unchanged.
ArchiveLoadResult LoadCommandList(std::span<const std::uint8_t> bytes, CVrnCmdList& list);
ArchiveLoadResult LoadCommandGroup(std::span<const std::uint8_t> bytes, CVrnCmdArray& group);

// The archive bytes of a list's own fields (count and objects).
std::vector<std::uint8_t> StoreCommandList(const CVrnCmdList& list);

}  // namespace vadoreru
