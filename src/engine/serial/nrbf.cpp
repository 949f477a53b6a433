/*
 * Writes and reads .NET binary serialization streams for a few root shapes: lists of strings,
 * 32-bit integers and flat records, and arrays of booleans and records. Writing is one pass: the
 * public functions put a header, the root object and an end mark into a Writer, while RecordWriter
 * hands out the object ids and sends enumeration arrays to the end. Reading takes two steps:
 * Reader parses the whole stream into a table of nodes and checks class names and limits, then
 * Extract resolves the references and compares the nodes with the expected shape. Both steps
 * report trouble by throwing Failure, which Guard turns into nullopt and an error text.
 */
#include "engine/serial/nrbf.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace engine::nrbf {

namespace {

// ---- record, binary and primitive type numbers of the format ----
enum Rec : uint8_t {
  // These numbers are the first byte of each record, so they are part of the stored data and must
  // not change.
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kNullMultiple256 = 13,
  kNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};
// The unnumbered names count on from 0, up to kBinPrimitiveArray = 7. They are written to streams
// as they are, so a name inserted in the middle would shift the ones after it.
enum Bin : uint8_t {
  kBinPrimitive = 0,
  kBinString,
  kBinObject,
  kBinSystemClass,
  kBinClass,
  kBinObjectArray,
  kBinStringArray,
  kBinPrimitiveArray
};
// clang-format off
enum Prim : uint8_t {
  kBoolean = 1, kByte = 2, kChar = 3, kDecimal = 5, kDouble = 6, kInt16 = 7, kInt32 = 8, kInt64 = 9, kSByte = 10,
  kSingle = 11, kTimeSpan = 12, kDateTime = 13, kUInt16 = 14, kUInt32 = 15, kUInt64 = 16, kNullPrim = 17, kStringPrim = 18
};
// clang-format on

constexpr const char* kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Extract::List and the Allowed prefixes compare against this same text, so what ListClassName
// writes and what a read accepts stay in step.
constexpr const char* kListPrefix = "System.Collections.Generic.List`1[[";

// The element and its library stand together inside the double brackets, as in "System.Int32, "
// followed by the library's full name and "]]".
std::string ListClassName(const std::string& element, const std::string& library) {
  return std::string(kListPrefix) + element + ", " + library + "]]";
}

// ================================ writer ================================

// Writes into room it keeps ahead of itself: a battle's record writes some ten thousand fields at
// once, and a capacity check and a call for every byte (or every insert) made the writing cost
// more than the game's turn. The stream is taken at its exact size.
class Writer {
 public:
  void U8(uint8_t v) { *Room(1) = v; }
  void I32(int32_t v) { Le(Room(4), v); }
  // Writes the float's bits unchanged, by copying them into an integer of the same size.
  void F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    I32(static_cast<int32_t>(u));
  }
  // One Room call for the kind and the id after it, used where many short records are written.
  void U8I32(uint8_t kind, int32_t a) {
    uint8_t* at = Room(5);
    at[0] = kind;
    Le(at + 1, a);
  }
  // A record's header: its kind and two ids.
  void U8I32I32(uint8_t kind, int32_t a, int32_t b) {
    uint8_t* at = Room(9);
    at[0] = kind;
    Le(at + 1, a);
    Le(at + 5, b);
  }
  // The length goes first, seven bits to a byte with the low bits leading, and the top bit says
  // that another byte follows. 300 is written as AC 02: 300 & 0x7F is 0x2C, with 0x80 added, and
  // 300 >> 7 is 2. An empty string is the single byte 0.
  void Str(std::string_view s) {
    // A 32-bit length needs five groups of seven bits at most.
    uint8_t len[5];
    size_t k = 0;
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      if (n) b |= 0x80;
      len[k++] = b;
    } while (n);
    uint8_t* at = Room(k + s.size());
    std::memcpy(at, len, k);
    // Skipped for an empty view, whose data pointer may be null, which memcpy does not accept.
    if (!s.empty()) std::memcpy(at + k, s.data(), s.size());
  }
  std::vector<uint8_t> Take() const { return std::vector<uint8_t>(room_.get(), room_.get() + used_); }
  // After the root's id come the header id and the version, 1 and 0. Reader::Parse skips the
  // header id and insists on that version.
  void Header(int32_t rootId) {
    U8(kHeader);
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
  }
  // Class records name their library by this id. The record functions pass 2, the same number that
  // ListHeader and RecordWriter write after their class names.
  void Library(int32_t id) {
    U8(kLibrary);
    I32(id);
    Str(kGameLibrary);
  }
  void End() { U8(kMessageEnd); }
  // A run of n null slots, as the runtime writes them.
  void Nulls(int32_t n) {
    // A full list has no spare slots, and then nothing is written. One slot takes a single byte, 5
    // slots take a kind and the byte 5, and 256 slots need the form with a four-byte count.
    if (n <= 0) return;
    if (n == 1) {
      U8(kObjectNull);
    } else if (n < 256) {
      U8(kNullMultiple256);
      U8(static_cast<uint8_t>(n));
    } else {
      U8(kNullMultiple);
      I32(n);
    }
  }

 private:
  // Puts the low byte first whatever the machine's own byte order is.
  static void Le(uint8_t* at, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
  }
  // n bytes to write at, past what is written. The room is not cleared: every byte of it is
  // written before it is taken.
  uint8_t* Room(size_t n) {
    if (used_ + n > size_) {
      // Doubling keeps the number of moves low, and the second term covers a single piece larger
      // than that. The first byte written allocates max(0, 0 + 1 + 256) = 257 bytes.
      const size_t size = std::max(size_ * 2, used_ + n + 256);
      std::unique_ptr<uint8_t[]> grown(new uint8_t[size]);
      if (used_) std::memcpy(grown.get(), room_.get(), used_);
      room_ = std::move(grown);
      size_ = size;
    }
    uint8_t* at = room_.get() + used_;
    used_ += n;
    return at;
  }

  std::unique_ptr<uint8_t[]> room_;
  size_t size_ = 0, used_ = 0;
};

// The capacity the runtime's list has after `size` additions to an empty list.
int32_t ListCapacity(size_t size) {
  // An empty list has no room at all; otherwise the capacity is the first of 4, 8, 16 and so on
  // that holds the size: 3 gives 4, 5 gives 8 and 9 gives 16.
  if (size == 0) return 0;
  size_t cap = 4;
  while (cap < size) cap *= 2;
  return static_cast<int32_t>(cap);
}

// Writes the list object with id 1, the root that the callers name in Header(1). The order is
// fixed: member names, then the kinds of all members, then the extra type details in member order,
// then the values. The items themselves are left to the caller, which must write an array with the
// id itemsId afterwards.
void ListHeader(Writer& w, const std::string& className, uint8_t itemsType, const std::vector<uint8_t>& itemsInfo,
                int32_t itemsId, size_t size, const std::string* itemsClass = nullptr) {
  w.U8(kSystemClassWithMembersAndTypes);
  w.I32(1);
  w.Str(className);
  w.I32(3);
  w.Str("_items");
  w.Str("_size");
  w.Str("_version");
  w.U8(itemsType);
  w.U8(kBinPrimitive);
  w.U8(kBinPrimitive);
  // The detail for _items comes before those of _size and _version. It is empty for strings, the
  // element's primitive type for integers, and a class name with its library for records.
  for (uint8_t b : itemsInfo) w.U8(b);
  if (itemsClass) {
    w.Str(*itemsClass);
    w.I32(2);
  }
  w.U8(kInt32);
  w.U8(kInt32);
  w.U8(kMemberReference);
  w.I32(itemsId);
  w.I32(static_cast<int32_t>(size));
  // The version is written equal to the size, as if the list had been filled by that many
  // additions. Extract::List does not look at it.
  w.I32(static_cast<int32_t>(size));
}

// Writes the records of a flat record class: the first with its class and member types, the
// others by reference to that metadata; strings and enum values inline.
class RecordWriter {
 public:
  // Keeps references to both arguments, and the deferred arrays point into the shape, so both must
  // outlive this object.
  RecordWriter(Writer& w, const ClassShape& shape) : w_(w), shape_(shape) {}

  // Raised before use, so it holds the last id taken. RecordArrayBody sets it past the records'
  // own ids before the first record is written.
  int32_t nextId = 0;        // positive ids for records, strings and arrays
  int32_t nextValueId = -1;  // negative ids for enumeration values written inline

  void Record(int32_t id, const RecordValues& values) {
    // Checked before a byte of this record is written, because the member loop below indexes the
    // shape by the position in values.
    if (values.size() != shape_.members.size())
      throw std::invalid_argument("record of " + shape_.className + " has the wrong member count");
    // Zero means that no record has been written yet, so record ids must not be zero. The first
    // record's id doubles as the id of the class metadata.
    if (metadataId_ == 0) {
      metadataId_ = id;
      w_.U8(kClassWithMembersAndTypes);
      w_.I32(id);
      w_.Str(shape_.className);
      w_.I32(static_cast<int32_t>(shape_.members.size()));
      // Three separate passes, since the format keeps the names, the kinds and the type details
      // apart. ReadClassInfo reads them in the same order.
      for (const MemberShape& m : shape_.members) w_.Str(m.name);
      for (const MemberShape& m : shape_.members) w_.U8(BinaryType(m));
      for (const MemberShape& m : shape_.members) {
        switch (m.kind) {
          case MemberKind::Bool: w_.U8(kBoolean); break;
          case MemberKind::Int32: w_.U8(kInt32); break;
          case MemberKind::Single: w_.U8(kSingle); break;
          // A string's kind says everything, so no detail follows it.
          case MemberKind::String: break;
          case MemberKind::Enum:
            w_.Str(m.enumClass);
            w_.I32(2);
            break;
          case MemberKind::EnumArray:
            // The member is declared as the array type, with "[]", while the array record in
            // Deferred names the bare element class.
            w_.Str(m.enumClass + "[]");
            w_.I32(2);
            break;
        }
      }
      // The library id closes the metadata; the values follow directly.
      w_.I32(2);
    } else {
      w_.U8I32I32(kClassWithId, id, metadataId_);
    }
    for (size_t i = 0; i < values.size(); ++i) Member(i, values[i]);
  }

  // Enumeration arrays are referenced from their records and written after them.
  void Deferred() {
    for (const Deferral& d : deferredArrays_) {
      w_.U8I32(kBinaryArray, d.id);
      w_.U8(0);  // single-dimensional
      // The rank, followed by the one length that a rank of 1 calls for.
      w_.I32(1);
      w_.I32(static_cast<int32_t>(d.values.size()));
      w_.U8(kBinClass);
      w_.Str(*d.enumClass);
      w_.I32(2);
      for (int32_t v : d.values) EnumValue(*d.enumClass, v);
    }
    deferredArrays_.clear();
  }

 private:
  static uint8_t BinaryType(const MemberShape& m) {
    switch (m.kind) {
      case MemberKind::Bool:
      case MemberKind::Int32:
      case MemberKind::Single: return kBinPrimitive;
      case MemberKind::String: return kBinString;
      case MemberKind::Enum:
      case MemberKind::EnumArray: return kBinClass;
    }
    return kBinPrimitive;
  }

  // Writes the value in the form that BinaryType announced for this member. std::get throws when
  // the value holds another type than the shape says.
  void Member(size_t i, const FieldValue& v) {
    const MemberShape& m = shape_.members[i];
    switch (m.kind) {
      case MemberKind::Bool: w_.U8(std::get<bool>(v) ? 1 : 0); break;
      case MemberKind::Int32: w_.I32(std::get<int32_t>(v)); break;
      case MemberKind::Single: w_.F32(std::get<float>(v)); break;
      case MemberKind::String:
        // Each string gets an id and a record of its own, even when the same text came before. An
        // empty string is written as an empty text, not as null.
        w_.U8I32(kObjectString, ++nextId);
        w_.Str(std::get<std::string>(v));
        break;
      case MemberKind::Enum: {
        // The member's enumeration metadata, once written, is found again without a name lookup.
        if (memberEnumIds_.empty()) memberEnumIds_.assign(shape_.members.size(), 0);
        // Metadata ids are negative here, so 0 can mean "not written yet". The reference stays
        // good across EnumValue, which does not touch memberEnumIds_.
        int32_t& known = memberEnumIds_[i];
        if (known != 0) {
          // Same bytes as the second branch of EnumValue, and the same counter, so that no value
          // id is used twice.
          w_.U8I32I32(kClassWithId, nextValueId--, known);
          w_.I32(std::get<int32_t>(v));
        } else {
          // When another member with the same enumeration came first, EnumValue finds its metadata
          // by name and the id remembered here is that member's.
          known = EnumValue(m.enumClass, std::get<int32_t>(v));
        }
        break;
      }
      case MemberKind::EnumArray: {
        // The id is taken now, because the reference needs it, though the array itself is written
        // later by Deferred.
        int32_t id = ++nextId;
        w_.U8I32(kMemberReference, id);
        deferredArrays_.push_back({id, &m.enumClass, std::get<std::vector<int32_t>>(v)});
        break;
      }
    }
  }

  // Writes one enumeration value; answers the id of its class's metadata record.
  int32_t EnumValue(const std::string& enumClass, int32_t value) {
    int32_t id = nextValueId--;
    auto it = enumMetadata_.find(enumClass);
    int32_t metadata = id;
    if (it == enumMetadata_.end()) {
      enumMetadata_[enumClass] = id;
      w_.U8I32(kClassWithMembersAndTypes, id);
      w_.Str(enumClass);
      w_.I32(1);
      w_.Str("value__");
      w_.U8(kBinPrimitive);
      w_.U8(kInt32);
      w_.I32(2);
    } else {
      metadata = it->second;
      w_.U8I32I32(kClassWithId, id, metadata);
    }
    w_.I32(value);
    return metadata;
  }

  // An enumeration array referenced from a record, kept until the records are written (the
  // record it came from may be refilled by then).
  struct Deferral {
    int32_t id;
    // Points into the shape's member, not into the record's values, so refilling a record leaves
    // it alone.
    const std::string* enumClass;
    std::vector<int32_t> values;
  };

  Writer& w_;
  const ClassShape& shape_;
  int32_t metadataId_ = 0;
  std::map<std::string, int32_t> enumMetadata_;
  std::vector<int32_t> memberEnumIds_;  // by member: its enumeration's metadata id, 0 until written
  std::vector<Deferral> deferredArrays_;
};

// An array of records: the array (id arrayId) with one reference per record and a null run for
// the spare slots, then the records.
// The records come from record(i), i from 0 to count - 1, each asked for once and in order.
using RecordAt = std::function<const RecordValues&(size_t)>;

// Ids run in one line from arrayId. With arrayId 3, five records and a capacity of 8, the
// references name 4 to 8, a null run of 3 fills the rest, and strings and enumeration arrays take
// ids from 9 up.
void RecordArrayBody(Writer& w, const ClassShape& shape, size_t count, const RecordAt& record, int32_t arrayId,
                     int32_t capacity) {
  w.U8(kBinaryArray);
  w.I32(arrayId);
  w.U8(0);
  w.I32(1);
  w.I32(capacity);
  w.U8(kBinClass);
  w.Str(shape.className);
  w.I32(2);
  RecordWriter records(w, shape);
  // Reserves the records' ids before any member takes one, since the references written next
  // already name them.
  records.nextId = arrayId + static_cast<int32_t>(count);
  for (size_t i = 0; i < count; ++i) w.U8I32(kMemberReference, arrayId + 1 + static_cast<int32_t>(i));
  // The capacity written above must be matched exactly by references and nulls together, or a
  // reader would take the next record for an array element.
  w.Nulls(capacity - static_cast<int32_t>(count));
  for (size_t i = 0; i < count; ++i) records.Record(arrayId + 1 + static_cast<int32_t>(i), record(i));
  records.Deferred();
}

// Holds a reference to items, so the result may be used just as long as the caller's vector lives.
RecordAt FromVector(const std::vector<RecordValues>& items) {
  return [&items](size_t i) -> const RecordValues& { return items[i]; };
}

// One record's values, refilled for each record.
RecordAt FromFill(const ClassShape& shape, const RecordFill& fill, RecordValues& values) {
  // Sizes the record once. A member that fill leaves alone keeps the value of the record before.
  values.assign(shape.members.size(), FieldValue{});
  return [&fill, &values](size_t i) -> const RecordValues& {
    fill(i, values);
    return values;
  };
}

// The root list has id 1, the library 2 and the array 3, so records start at 4. For no records the
// list still refers to an array, one of length 0.
std::vector<uint8_t> RecordList(const ClassShape& shape, size_t count, const RecordAt& record) {
  Writer w;
  w.Header(1);
  w.Library(2);
  const std::string arrayClass = shape.className + "[]";
  ListHeader(w, ListClassName(shape.className, kGameLibrary), kBinClass, {}, 3, count, &arrayClass);
  RecordArrayBody(w, shape, count, record, 3, ListCapacity(count));
  w.End();
  return w.Take();
}

// Here the array itself is the root, with id 1. Its capacity is the count, so there are no spare
// slots and no null run.
std::vector<uint8_t> RecordArray(const ClassShape& shape, size_t count, const RecordAt& record) {
  Writer w;
  w.Header(1);
  w.Library(2);
  RecordArrayBody(w, shape, count, record, 1, static_cast<int32_t>(count));
  w.End();
  return w.Take();
}

// ================================ reader ================================

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A member or element value: null, a primitive, a reference to an object id, or an object
// (record, string or array) that was written in place.
struct Val {
  // A Ref can name an object that comes later in the stream, so it stays an id until Extract asks
  // Resolve for it.
  enum Kind { Null, Prim, Ref, Node } kind = Null;
  uint8_t prim = 0;
  // Booleans and integers are widened into i, Single and Double go into d, and prim tells which of
  // the two counts.
  int64_t i = 0;
  double d = 0;
  int32_t ref = 0;  // Ref: the object id
  size_t node = 0;  // Node: index into the node table
};

// The three lists run side by side, one place per member. Records of the same class share one
// ClassMeta through a shared pointer.
struct ClassMeta {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<uint8_t> binTypes;
  std::vector<uint8_t> prims;  // primitive type for Primitive and PrimitiveArray members
};

// The class names a read accepts: exact names, name prefixes (a list's class name carries its
// element's library and version, which are not checked) and enumerations by simple name.
struct Allowed {
  std::vector<std::string> exact, prefixes, enums;
};

// An enumeration's own name: what follows its namespace ("Artifact.Rarity") or enclosing class
// ("Outer+Rarity"), either of which a writer may or may not put before it.
std::string_view OwnName(std::string_view name) {
  const size_t cut = name.find_last_of(".+");
  return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

bool EnumClassMatches(const std::string& written, const std::string& expected) {
  const std::string_view own = OwnName(written);
  // An empty own name is refused, so that two names ending in a mark do not count as the same.
  return !own.empty() && own == OwnName(expected);
}

struct NodeObj {
  // A Class keeps its members' values in the order of meta->memberNames, and Extract::Record
  // relies on that match.
  enum Kind { Class, String, Array } kind = Class;
  std::shared_ptr<const ClassMeta> meta;  // Class
  std::vector<Val> values;                // Class members or Array elements
  std::string text;                       // String; Array: the element class name when known
  uint8_t elementPrim = 0;                // Array of primitives
};

// clang-format off
class Reader {
 public:
  // Keeps a reference to the bytes, which must outlive the reader; the limits and accepted names
  // are its own.
  Reader(const std::vector<uint8_t>& bytes, const Limits& limits, Allowed allowed)
      : b_(bytes), limits_(limits), allowed_(std::move(allowed)) {}

  // Reads the whole stream; answers the root value.
  Val Parse() {
    if (b_.size() > limits_.maxBytes) throw Failure("the stream is larger than " + std::to_string(limits_.maxBytes) + " bytes");
    if (U8() != kHeader) throw Failure("the stream does not start with a serialization header");
    rootId_ = I32();
    I32();  // header id
    int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0) throw Failure("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
    for (;;) {
      // Peek throws when the bytes run out, so a stream without its end mark fails here.
      uint8_t type = Peek();
      if (type == kMessageEnd) {
        ++p_;
        break;
      }
      if (type == kLibrary) {
        ++p_;
        I32();
        Str();
        continue;
      }
      ReadRecord(0);
    }
    if (p_ != b_.size()) throw Failure("bytes follow the end of the stream");
    auto it = ids_.find(rootId_);
    if (it == ids_.end()) throw Failure("the root object " + std::to_string(rootId_) + " is missing");
    Val v;
    v.kind = Val::Node;
    v.node = it->second;
    return v;
  }

  // Turns a reference or an in-place object into its node. Nulls and primitives are refused, so
  // callers that accept them must look at the kind first. The answer points into nodes_, which no
  // longer grows once Parse has returned.
  const NodeObj& Resolve(const Val& v, int depth) const {
    if (depth > limits_.maxDepth) throw Failure("records are nested deeper than " + std::to_string(limits_.maxDepth));
    size_t index = v.node;
    if (v.kind == Val::Ref) {
      auto it = ids_.find(v.ref);
      if (it == ids_.end()) throw Failure("a reference names the missing object " + std::to_string(v.ref));
      index = it->second;
    } else if (v.kind != Val::Node) {
      throw Failure("an object was expected");
    }
    return nodes_[index];
  }

 private:
  // Throws at the end of the bytes, so the callers may step p_ on by one after it.
  uint8_t Peek() {
    if (p_ >= b_.size()) throw Failure("the stream ends early at byte " + std::to_string(p_));
    return b_[p_];
  }
  uint8_t U8() {
    uint8_t v = Peek();
    ++p_;
    return v;
  }
  void Need(size_t n) {
    // p_ does not pass the end, since each step forward is checked first, and so the subtraction
    // cannot wrap.
    if (b_.size() - p_ < n) throw Failure("the stream ends early at byte " + std::to_string(p_));
  }
  int32_t I32() {
    Need(4);
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(b_[p_ + i]) << (8 * i);
    p_ += 4;
    return static_cast<int32_t>(u);
  }
  int64_t I64() {
    Need(8);
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b_[p_ + i]) << (8 * i);
    p_ += 8;
    return static_cast<int64_t>(u);
  }
  // Reverses Writer::Str: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
  std::string Str() {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      // Five bytes, at shifts 0 to 28, are the most a 32-bit length takes.
      if (shift > 28) throw Failure("a string length at byte " + std::to_string(p_) + " is malformed");
      uint8_t b = U8();
      n |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // Checked before the string is made, so a length beyond the remaining bytes allocates nothing.
    Need(n);
    std::string s(reinterpret_cast<const char*>(b_.data() + p_), n);
    p_ += n;
    return s;
  }
  void Count() {
    if (++records_ > limits_.maxRecords) throw Failure("the stream holds more than " + std::to_string(limits_.maxRecords) + " records");
  }
  // Lists match by prefix, because their names go on with the element's library, and enumerations
  // match by their own name. Everything else must be equal to an accepted name.
  void CheckClass(const std::string& name) const {
    for (const std::string& a : allowed_.exact)
      if (name == a) return;
    for (const std::string& a : allowed_.prefixes)
      if (name.rfind(a, 0) == 0) return;
    for (const std::string& a : allowed_.enums)
      if (EnumClassMatches(name, a)) return;
    throw Failure("unexpected class " + name);
  }

  // Reads a bare value whose type is known from the class or array. It does not count toward the
  // record limit; array loops call Count for each element themselves.
  Val Primitive(uint8_t prim) {
    Val v;
    v.kind = Val::Prim;
    v.prim = prim;
    switch (prim) {
      case kBoolean: {
        uint8_t b = U8();
        if (b > 1) throw Failure("a boolean holds " + std::to_string(b));
        v.i = b;
        break;
      }
      case kByte: v.i = U8(); break;
      case kSByte: v.i = static_cast<int8_t>(U8()); break;
      // The cast to 16 bits brings back the sign: bytes FF FF make 65535, which becomes -1.
      case kInt16: Need(2); v.i = static_cast<int16_t>(b_[p_] | (b_[p_ + 1] << 8)); p_ += 2; break;
      case kUInt16: Need(2); v.i = static_cast<uint16_t>(b_[p_] | (b_[p_ + 1] << 8)); p_ += 2; break;
      case kInt32: v.i = I32(); break;
      case kUInt32: v.i = static_cast<uint32_t>(I32()); break;
      case kInt64:
      case kUInt64:
      case kTimeSpan:
      // Time values stay as their raw 64 bits; nothing here takes them apart.
      case kDateTime: v.i = I64(); break;
      case kSingle: {
        uint32_t u = static_cast<uint32_t>(I32());
        float f;
        std::memcpy(&f, &u, 4);
        v.d = f;
        break;
      }
      case kDouble: {
        uint64_t u = static_cast<uint64_t>(I64());
        double d;
        std::memcpy(&d, &u, 8);
        v.d = d;
        break;
      }
      // Characters, decimals and the null and string types end here as well.
      default: throw Failure("unsupported primitive type " + std::to_string(prim));
    }
    return v;
  }

  // An object is added after everything it contains has been read, so nested objects have the
  // lower indexes.
  size_t AddNode(int32_t id, NodeObj node) {
    nodes_.push_back(std::move(node));
    size_t index = nodes_.size() - 1;
    // Only referenced objects need a positive id; inline value records may carry negative ids.
    if (id != 0) {
      // emplace leaves the first entry in place and reports the clash, so a second object cannot
      // take over an id.
      if (!ids_.emplace(id, index).second) throw Failure("the object id " + std::to_string(id) + " is used twice");
    }
    return index;
  }

  // The class name is checked before the members are read, so an unexpected class is refused at
  // its name. The pointer handed back is shared by all records of the class.
  std::shared_ptr<const ClassMeta> ReadClassInfo(bool withTypes) {
    auto meta = std::make_shared<ClassMeta>();
    meta->name = Str();
    CheckClass(meta->name);
    int32_t count = I32();
    // Each name takes a byte at least, its length, so a count above the bytes left cannot be
    // right.
    if (count < 0 || static_cast<size_t>(count) > b_.size() - p_) throw Failure("class " + meta->name + " has a bad member count");
    for (int32_t i = 0; i < count; ++i) meta->memberNames.push_back(Str());
    // Without types the values could not be told apart, so this form is refused. The names are
    // read first, and the message can give the class.
    if (!withTypes) throw Failure("class " + meta->name + " is written without member types");
    // The kinds of all members come first and the details after them, hence two loops.
    for (int32_t i = 0; i < count; ++i) meta->binTypes.push_back(U8());
    meta->prims.assign(static_cast<size_t>(count), 0);
    for (int32_t i = 0; i < count; ++i) {
      switch (meta->binTypes[static_cast<size_t>(i)]) {
        case kBinPrimitive:
        case kBinPrimitiveArray: meta->prims[static_cast<size_t>(i)] = U8(); break;
        // Class names of members are read to keep the position. A class object found there later
        // has its own name checked.
        case kBinSystemClass: Str(); break;
        case kBinClass:
          Str();
          I32();
          break;
        case kBinString:
        case kBinObject:
        case kBinObjectArray:
        case kBinStringArray: break;
        default: throw Failure("class " + meta->name + " has an unknown member type");
      }
    }
    return meta;
  }

  NodeObj ClassBody(std::shared_ptr<const ClassMeta> meta, int depth) {
    NodeObj node;
    node.kind = NodeObj::Class;
    node.meta = meta;
    for (size_t i = 0; i < meta->memberNames.size(); ++i) {
      // Primitives stand bare, without a record byte, so their type has to come from the metadata.
      // Everything else starts with a record of its own.
      if (meta->binTypes[i] == kBinPrimitive) node.values.push_back(Primitive(meta->prims[i]));
      else node.values.push_back(ReadValue(depth + 1));
    }
    return node;
  }

  // Reads one record where an object value stands (a member or an array element). Null runs
  // are answered through `nullRun`.
  Val ReadValue(int depth, int32_t* nullRun = nullptr) {
    if (depth > limits_.maxDepth) throw Failure("records are nested deeper than " + std::to_string(limits_.maxDepth));
    uint8_t type = Peek();
    Val v;
    switch (type) {
      case kObjectNull: ++p_; Count(); return v;
      case kNullMultiple256:
      case kNullMultiple: {
        // A class member is one value, so a run makes sense in an array alone, and Elements is the
        // caller that passes nullRun.
        if (!nullRun) throw Failure("a run of nulls stands outside an array");
        ++p_;
        // The run is not counted here: Elements adds it to the record count once it knows that it
        // fits.
        int32_t n = type == kNullMultiple256 ? U8() : I32();
        if (n < 1) throw Failure("a run of nulls has the length " + std::to_string(n));
        *nullRun = n;
        return v;
      }
      case kMemberReference:
        ++p_;
        Count();
        v.kind = Val::Ref;
        v.ref = I32();
        return v;
      case kMemberPrimitiveTyped: {
        ++p_;
        Count();
        uint8_t prim = U8();
        return Primitive(prim);
      }
      case kLibrary:
        ++p_;
        I32();
        Str();
        return ReadValue(depth, nullRun);
      default: {
        v.kind = Val::Node;
        // The type byte was just peeked at, so ReadRecord reads it again and settles what kind of
        // object it is.
        v.node = ReadRecord(depth);
        return v;
      }
    }
  }

  // Reads an object record (class, string or array) and answers its node index.
  size_t ReadRecord(int depth) {
    if (depth > limits_.maxDepth) throw Failure("records are nested deeper than " + std::to_string(limits_.maxDepth));
    Count();
    uint8_t type = U8();
    switch (type) {
      case kObjectString: {
        int32_t id = I32();
        NodeObj node;
        node.kind = NodeObj::String;
        node.text = Str();
        return AddNode(id, std::move(node));
      }
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes: {
        int32_t id = I32();
        auto meta = ReadClassInfo(true);
        if (type == kClassWithMembersAndTypes) I32();  // library id
        // Registered before the body is read, because a member inside that body may already refer
        // to this metadata by id.
        if (!metas_.emplace(id, meta).second) throw Failure("the object id " + std::to_string(id) + " is used twice");
        return AddNode(id, ClassBody(meta, depth));
      }
      case kClassWithMembers:
      case kSystemClassWithMembers: {
        I32();
        ReadClassInfo(false);
        return 0;  // not reached: ReadClassInfo refuses
      }
      case kClassWithId: {
        int32_t id = I32();
        int32_t metaId = I32();
        auto it = metas_.find(metaId);
        if (it == metas_.end()) throw Failure("a record refers to the unknown class metadata " + std::to_string(metaId));
        // The record has a new id but shares the class description of the earlier one.
        return AddNode(id, ClassBody(it->second, depth));
      }
      case kArraySinglePrimitive: {
        int32_t id = I32();
        int32_t length = ArrayLength();
        NodeObj node;
        node.kind = NodeObj::Array;
        node.elementPrim = U8();
        for (int32_t i = 0; i < length; ++i) {
          Count();
          node.values.push_back(Primitive(node.elementPrim));
        }
        return AddNode(id, std::move(node));
      }
      case kArraySingleObject:
      case kArraySingleString: {
        int32_t id = I32();
        int32_t length = ArrayLength();
        return AddNode(id, Elements(length, depth));
      }
      case kBinaryArray: {
        int32_t id = I32();
        uint8_t arrayType = U8();
        int32_t rank = I32();
        // Other forms carry more lengths or lower bounds after the rank, which would be misread as
        // the element type.
        if (arrayType != 0 || rank != 1) throw Failure("only single-dimensional arrays are read");
        int32_t length = ArrayLength();
        uint8_t elementType = U8();
        std::string elementClass;
        uint8_t prim = 0;
        switch (elementType) {
          case kBinPrimitive: prim = U8(); break;
          case kBinClass:
            elementClass = Str();
            I32();
            // The name here is the element class without "[]", so it is compared with the same
            // names as the records.
            CheckClass(elementClass);
            break;
          case kBinSystemClass:
            elementClass = Str();
            CheckClass(elementClass);
            break;
          case kBinString:
          case kBinObject: break;
          default: throw Failure("an array of arrays is not read");
        }
        // Primitive elements stand bare like primitive members and cannot go through Elements,
        // which expects a record for each.
        if (elementType == kBinPrimitive) {
          NodeObj node;
          node.kind = NodeObj::Array;
          node.elementPrim = prim;
          for (int32_t i = 0; i < length; ++i) {
            Count();
            node.values.push_back(Primitive(prim));
          }
          return AddNode(id, std::move(node));
        }
        NodeObj node = Elements(length, depth);
        node.text = elementClass;
        return AddNode(id, std::move(node));
      }
      default: throw Failure("unsupported record type " + std::to_string(type) + " at byte " + std::to_string(p_ - 1));
    }
  }

  int32_t ArrayLength() {
    int32_t length = I32();
    // Every element takes a byte at least, except null runs, which are bounded by the length.
    if (length < 0 || static_cast<size_t>(length) > limits_.maxRecords) throw Failure("an array has the bad length " + std::to_string(length));
    return length;
  }

  // Reads until length slots are filled, where one null run may fill several: five references and
  // a run of 3 complete an array of 8.
  NodeObj Elements(int32_t length, int depth) {
    NodeObj node;
    node.kind = NodeObj::Array;
    // A claimed length reserves 1024 slots at most; beyond that the array grows with the elements
    // really read.
    node.values.reserve(static_cast<size_t>(std::min<int32_t>(length, 1024)));
    while (static_cast<int32_t>(node.values.size()) < length) {
      int32_t run = 0;
      Val v = ReadValue(depth + 1, &run);
      if (run > 0) {
        // With 5 of 8 slots filled, a run of 3 fits and a run of 4 is refused.
        if (run > length - static_cast<int32_t>(node.values.size())) throw Failure("a run of nulls passes the end of its array");
        // Null slots count toward the record limit: a few bytes of null runs must not make a
        // reader hold millions of slots.
        records_ += static_cast<size_t>(run) - 1;
        // Adds the last slot of the run and tests the limit, so a run of 3 raises the count by 2 +
        // 1 = 3.
        Count();
        node.values.insert(node.values.end(), static_cast<size_t>(run), Val{});
      } else {
        node.values.push_back(v);
      }
    }
    return node;
  }

  const std::vector<uint8_t>& b_;
  Limits limits_;
  Allowed allowed_;
  size_t p_ = 0;
  size_t records_ = 0;
  int32_t rootId_ = 0;
  std::vector<NodeObj> nodes_;
  std::map<int32_t, size_t> ids_;
  std::map<int32_t, std::shared_ptr<const ClassMeta>> metas_;
};
// clang-format on

// ---- shape checks over the parsed stream ----

class Extract {
 public:
  explicit Extract(const Reader& r) : r_(r) {}

  // The list's items and its size, checked against the list's member names.
  std::pair<const NodeObj*, int32_t> List(const Val& root, const std::string& elementName) {
    const NodeObj& list = r_.Resolve(root, 0);
    // The comma ends the element's name, so that a list of "Item" does not match one of
    // "ItemSlot". The library after it is not compared.
    if (list.kind != NodeObj::Class || list.meta->name.rfind(kListPrefix + elementName + ",", 0) != 0)
      throw Failure("the root is not a list of " + elementName);
    const Val* items = nullptr;
    const Val* size = nullptr;
    for (size_t i = 0; i < list.meta->memberNames.size(); ++i) {
      if (list.meta->memberNames[i] == "_items") items = &list.values[i];
      if (list.meta->memberNames[i] == "_size") size = &list.values[i];
    }
    if (!items || !size) throw Failure("the list has no _items or _size member");
    int32_t n = static_cast<int32_t>(Int(*size, "_size"));
    if (items->kind == Val::Null) {
      if (n != 0) throw Failure("the list's size is " + std::to_string(n) + " without items");
      return {nullptr, 0};
    }
    const NodeObj& array = r_.Resolve(*items, 1);
    if (array.kind != NodeObj::Array) throw Failure("the list's _items is not an array");
    if (n < 0 || n > static_cast<int32_t>(array.values.size()))
      throw Failure("the list's size " + std::to_string(n) + " passes its " + std::to_string(array.values.size()) +
                    " slots");
    return {&array, n};
  }

  std::string String(const Val& v, const std::string& what) {
    // Null becomes an empty string, so a caller cannot tell the two apart.
    if (v.kind == Val::Null) return {};
    const NodeObj& s = r_.Resolve(v, 2);
    if (s.kind != NodeObj::String) throw Failure(what + " is not a string");
    return s.text;
  }

  static int64_t Int(const Val& v, const std::string& what) {
    // Floats keep their value in d, not in i, and a boolean is not taken for a number.
    if (v.kind != Val::Prim || v.prim == kSingle || v.prim == kDouble || v.prim == kBoolean)
      throw Failure(what + " is not an integer");
    return v.i;
  }

  // Answers the values in the shape's order. Members are found by name, so the stream may hold
  // them in another order, and members the shape does not name are passed over.
  RecordValues Record(const Val& v, const ClassShape& shape, int depth) {
    const NodeObj& rec = r_.Resolve(v, depth);
    if (rec.kind != NodeObj::Class || rec.meta->name != shape.className)
      throw Failure("an element is not a " + shape.className + " record");
    RecordValues out;
    for (const MemberShape& m : shape.members) {
      size_t i = 0;
      while (i < rec.meta->memberNames.size() && rec.meta->memberNames[i] != m.name) ++i;
      if (i == rec.meta->memberNames.size()) throw Failure(shape.className + " has no member " + m.name);
      const Val& mv = rec.values[i];
      const std::string what = shape.className + "." + m.name;
      switch (m.kind) {
        case MemberKind::Bool:
          if (mv.kind != Val::Prim || mv.prim != kBoolean) throw Failure(what + " is not a boolean");
          out.emplace_back(mv.i != 0);
          break;
        case MemberKind::Int32: out.emplace_back(static_cast<int32_t>(Int(mv, what))); break;
        case MemberKind::Single:
          // A Double is accepted too and narrowed to a float.
          if (mv.kind != Val::Prim || (mv.prim != kSingle && mv.prim != kDouble))
            throw Failure(what + " is not a float");
          out.emplace_back(static_cast<float>(mv.d));
          break;
        case MemberKind::String: out.emplace_back(String(mv, what)); break;
        case MemberKind::Enum: out.emplace_back(EnumValue(mv, m.enumClass, what, depth + 1)); break;
        case MemberKind::EnumArray: {
          std::vector<int32_t> values;
          // A null array reads as an empty one.
          if (mv.kind != Val::Null) {
            const NodeObj& array = r_.Resolve(mv, depth + 1);
            if (array.kind != NodeObj::Array) throw Failure(what + " is not an array");
            for (const Val& e : array.values) values.push_back(EnumValue(e, m.enumClass, what, depth + 2));
          }
          out.emplace_back(std::move(values));
          break;
        }
      }
    }
    return out;
  }

  // Accepts either a bare number or the one-member object that RecordWriter writes. A null is
  // refused by Resolve.
  int32_t EnumValue(const Val& v, const std::string& enumClass, const std::string& what, int depth) {
    if (v.kind == Val::Prim) return static_cast<int32_t>(Int(v, what));
    const NodeObj& rec = r_.Resolve(v, depth);
    if (rec.kind != NodeObj::Class || !EnumClassMatches(rec.meta->name, enumClass) ||
        rec.meta->memberNames.size() != 1 || rec.meta->memberNames[0] != "value__")
      throw Failure(what + " is not a " + enumClass + " value");
    return static_cast<int32_t>(Int(rec.values[0], what));
  }

 private:
  const Reader& r_;
};

// Runs a read and turns whatever standard exception it throws into nullopt and its text. The
// function must return an optional, since its type is the result here. On success error is left as
// it was.
template <class F>
auto Guard(std::string* error, F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const Failure& e) {
    if (error) *error = e.what();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

const NodeObj& RootArray(const Reader& reader, const Val& root) {
  const NodeObj& array = reader.Resolve(root, 0);
  if (array.kind != NodeObj::Array) throw Failure("the root is not an array");
  return array;
}

}  // namespace

// ================================ public writing ================================

std::vector<uint8_t> WriteStringList(const std::vector<std::string>& items) {
  // The list has id 1, its array 2, and the strings 3 and up. No library record is needed, as the
  // class names no library id.
  Writer w;
  w.Header(1);
  ListHeader(w, ListClassName("System.String", kCoreLibrary), kBinStringArray, {}, 2, items.size());
  int32_t cap = ListCapacity(items.size());
  w.U8(kArraySingleString);
  w.I32(2);
  w.I32(cap);
  int32_t id = 2;
  for (const std::string& s : items) {
    w.U8(kObjectString);
    w.I32(++id);
    w.Str(s);
  }
  // Three strings give a capacity of 4, so one null closes the array.
  w.Nulls(cap - static_cast<int32_t>(items.size()));
  w.End();
  return w.Take();
}

std::vector<uint8_t> WriteInt32List(const std::vector<int32_t>& items) {
  Writer w;
  w.Header(1);
  ListHeader(w, ListClassName("System.Int32", kCoreLibrary), kBinPrimitiveArray, {kInt32}, 2, items.size());
  int32_t cap = ListCapacity(items.size());
  w.U8(kArraySinglePrimitive);
  w.I32(2);
  w.I32(cap);
  w.U8(kInt32);
  for (int32_t v : items) w.I32(v);
  // Spare slots are zeros, not nulls: the elements of a primitive array have no record byte that
  // could mark a null.
  for (int32_t i = static_cast<int32_t>(items.size()); i < cap; ++i) w.I32(0);
  w.End();
  return w.Take();
}

std::vector<uint8_t> WriteBoolArray(const std::vector<bool>& items) {
  Writer w;
  w.Header(1);
  // The array is itself the root, with id 1, and its length is the exact number of items.
  w.U8(kArraySinglePrimitive);
  w.I32(1);
  w.I32(static_cast<int32_t>(items.size()));
  w.U8(kBoolean);
  for (bool b : items) w.U8(b ? 1 : 0);
  w.End();
  return w.Take();
}

std::vector<uint8_t> WriteRecordList(const ClassShape& shape, const std::vector<RecordValues>& items) {
  return RecordList(shape, items.size(), FromVector(items));
}

std::vector<uint8_t> WriteRecordArray(const ClassShape& shape, const std::vector<RecordValues>& items) {
  return RecordArray(shape, items.size(), FromVector(items));
}

std::vector<uint8_t> WriteRecordList(const ClassShape& shape, size_t count, const RecordFill& fill) {
  // The one record that fill refills lives here, because the function made by FromFill refers to
  // it.
  RecordValues values;
  return RecordList(shape, count, FromFill(shape, fill, values));
}

std::vector<uint8_t> WriteRecordArray(const ClassShape& shape, size_t count, const RecordFill& fill) {
  RecordValues values;
  return RecordArray(shape, count, FromFill(shape, fill, values));
}

// ================================ public reading ================================

namespace {

// Strings and integers carry no class name of their own, so the list's name is the single one to
// accept.
Allowed ListOf(const std::string& element) { return Allowed{{}, {std::string(kListPrefix) + element + ","}, {}}; }

Allowed ForShape(const ClassShape& shape, bool list) {
  Allowed a;
  // A record array is read without this entry, so a stream that holds a list is then refused at
  // the list's class name.
  if (list) a.prefixes.push_back(std::string(kListPrefix) + shape.className + ",");
  // Covers both the records and the element class of their array.
  a.exact.push_back(shape.className);
  for (const MemberShape& m : shape.members)
    if (m.kind == MemberKind::Enum || m.kind == MemberKind::EnumArray) a.enums.push_back(m.enumClass);
  return a;
}

}  // namespace

std::optional<std::vector<std::string>> ReadStringList(const std::vector<uint8_t>& bytes, std::string* error,
                                                       const Limits& limits) {
  return Guard(error, [&]() -> std::optional<std::vector<std::string>> {
    Reader reader(bytes, limits, ListOf("System.String"));
    Val root = reader.Parse();
    Extract x(reader);
    auto [array, n] = x.List(root, "System.String");
    std::vector<std::string> out;
    // With n at 0 the loop does not run, so a null array is not touched.
    for (int32_t i = 0; i < n; ++i) out.push_back(x.String(array->values[static_cast<size_t>(i)], "a list item"));
    return out;
  });
}

std::optional<std::vector<int32_t>> ReadInt32List(const std::vector<uint8_t>& bytes, std::string* error,
                                                  const Limits& limits) {
  return Guard(error, [&]() -> std::optional<std::vector<int32_t>> {
    Reader reader(bytes, limits, ListOf("System.Int32"));
    Val root = reader.Parse();
    Extract x(reader);
    auto [array, n] = x.List(root, "System.Int32");
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) {
      const Val& v = array->values[static_cast<size_t>(i)];
      // Stricter than Extract::Int: other integer types are refused too, so the cast below loses
      // nothing.
      if (v.kind != Val::Prim || v.prim != kInt32) throw Failure("a list item is not a 32-bit integer");
      out.push_back(static_cast<int32_t>(v.i));
    }
    return out;
  });
}

std::optional<std::vector<bool>> ReadBoolArray(const std::vector<uint8_t>& bytes, std::string* error,
                                               const Limits& limits) {
  return Guard(error, [&]() -> std::optional<std::vector<bool>> {
    // No class name is accepted here, so a stream that holds a class object fails while it is
    // parsed.
    Reader reader(bytes, limits, {});
    Val root = reader.Parse();
    const NodeObj& array = RootArray(reader, root);
    std::vector<bool> out;
    for (const Val& v : array.values) {
      if (v.kind != Val::Prim || v.prim != kBoolean) throw Failure("an array item is not a boolean");
      out.push_back(v.i != 0);
    }
    return out;
  });
}

std::optional<std::vector<RecordValues>> ReadRecordList(const std::vector<uint8_t>& bytes, const ClassShape& shape,
                                                        std::string* error, const Limits& limits) {
  return Guard(error, [&]() -> std::optional<std::vector<RecordValues>> {
    Reader reader(bytes, limits, ForShape(shape, true));
    Val root = reader.Parse();
    Extract x(reader);
    auto [array, n] = x.List(root, shape.className);
    std::vector<RecordValues> out;
    for (int32_t i = 0; i < n; ++i) {
      const Val& v = array->values[static_cast<size_t>(i)];
      // RecordValues has no way to say null, so a null inside the used part is refused. Nulls in
      // the spare slots past n are not looked at.
      if (v.kind == Val::Null) throw Failure("the list holds a null " + shape.className);
      // The depth counts the steps from the root: the list is 0, its array 1 and the record 2. In
      // a plain array the records are at 1.
      out.push_back(x.Record(v, shape, 2));
    }
    return out;
  });
}

std::optional<std::vector<RecordValues>> ReadRecordArray(const std::vector<uint8_t>& bytes, const ClassShape& shape,
                                                         std::string* error, const Limits& limits) {
  return Guard(error, [&]() -> std::optional<std::vector<RecordValues>> {
    Reader reader(bytes, limits, ForShape(shape, false));
    Val root = reader.Parse();
    const NodeObj& array = RootArray(reader, root);
    Extract x(reader);
    std::vector<RecordValues> out;
    // An array has no separate size, so every slot must hold a record.
    for (const Val& v : array.values) {
      if (v.kind == Val::Null) throw Failure("the array holds a null " + shape.className);
      out.push_back(x.Record(v, shape, 1));
    }
    return out;
  });
}

}  // namespace engine::nrbf
