#pragma once
// Binary object streams in the .NET Remoting Binary Format, limited to the shapes the game's
// saves keep in their blob columns: a generic list of strings, of 32-bit integers or of records,
// an array of records, and an array of booleans. Records are flat: their members are booleans,
// 32-bit integers, 32-bit floats, strings, enumeration values and arrays of enumeration values.
//
// The writer emits what the runtime's own serializer emits for those shapes (a library record for
// the game's classes, the list's items array with its spare slots as null runs, enumeration values
// as nested records with negative object ids), so files stay readable by older builds.
//
// The reader is strict: it knows the shapes above and nothing else. It checks each class name and
// member name against the shape it was asked for (not the library's name or version), follows
// shared strings and forward references, accepts both null-run record kinds, and refuses any other
// record kind, a size, depth or count past its limits, or a truncated stream, with a reason.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::nrbf {

// The library name written for the game's own record classes.
inline constexpr const char* kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Limits of one read; a stream past any of them is refused.
struct Limits {
  size_t maxBytes = 8u << 20;    // the whole stream
  size_t maxRecords = 1u << 20;  // records and array elements together
  int maxDepth = 16;             // nesting of records inside records
};

enum class MemberKind { Bool, Int32, Single, String, Enum, EnumArray };

struct MemberShape {
  std::string name;
  MemberKind kind = MemberKind::Int32;
  // Enum and EnumArray: the enumeration's class name as it is written ("Artifact.Rarity"); a
  // value is read whatever namespace or enclosing class its stream puts before the enumeration's
  // own name ("Rarity", "Artifact.Rarity", "Outer+Rarity"), and any other name is refused.
  std::string enumClass;
};

// A record class: its full class name and its members in written order.
struct ClassShape {
  std::string className;
  std::vector<MemberShape> members;
};

// One member's value, by the shape's member kind: Bool bool, Int32 and Enum int32_t, Single float,
// String std::string (a null string reads as ""), EnumArray std::vector<int32_t>.
using FieldValue = std::variant<bool, int32_t, float, std::string, std::vector<int32_t>>;
// A record's values in the shape's member order.
using RecordValues = std::vector<FieldValue>;

// ---- writing ----
std::vector<uint8_t> WriteStringList(const std::vector<std::string>& items);
std::vector<uint8_t> WriteInt32List(const std::vector<int32_t>& items);
std::vector<uint8_t> WriteBoolArray(const std::vector<bool>& items);
// A generic list of the shape's records (List`1 of the class).
std::vector<uint8_t> WriteRecordList(const ClassShape& shape, const std::vector<RecordValues>& items);
// An array of the shape's records.
std::vector<uint8_t> WriteRecordArray(const ClassShape& shape, const std::vector<RecordValues>& items);
// The same two streams with the records handed over one at a time instead of gathered first:
// fill(i, values) puts the i-th record's values into values, which still holds the record before
// (a string written over keeps its storage), so a long list is written without a copy of it.
using RecordFill = std::function<void(size_t index, RecordValues& values)>;
std::vector<uint8_t> WriteRecordList(const ClassShape& shape, size_t count, const RecordFill& fill);
std::vector<uint8_t> WriteRecordArray(const ClassShape& shape, size_t count, const RecordFill& fill);

// ---- reading: nullopt and the reason in *error when the stream is not of that shape ----
std::optional<std::vector<std::string>> ReadStringList(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                                       const Limits& limits = {});
std::optional<std::vector<int32_t>> ReadInt32List(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                                  const Limits& limits = {});
std::optional<std::vector<bool>> ReadBoolArray(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                               const Limits& limits = {});
std::optional<std::vector<RecordValues>> ReadRecordList(const std::vector<uint8_t>& bytes, const ClassShape& shape,
                                                        std::string* error = nullptr, const Limits& limits = {});
std::optional<std::vector<RecordValues>> ReadRecordArray(const std::vector<uint8_t>& bytes, const ClassShape& shape,
                                                         std::string* error = nullptr, const Limits& limits = {});

}  // namespace engine::nrbf
