/*
 * Parses JSON text and reads typed fields out of it, gathering each problem with its file and
 * field path instead of throwing at the caller. A reader points at one value inside a parse;
 * Child, At and ForEach make readers further down that share the parse and extend the path. Reads
 * go through Lookup, which tells absent from present, then through a ReadOne overload that checks
 * the type and range. An absent or null field answers false without a problem, while a wrong one
 * is reported; either way the caller's variable keeps its value, so it can hold the default
 * beforehand.
 */
#include "engine/core/json_reader.h"

#include "engine/core/json_parse.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

// clang-format off
namespace engine {

using nlohmann::json;

// Gives "file: field: message", or "file: message" when the problem concerns the whole text or the
// root value and the field is empty.
std::string JsonProblem::ToString() const {
  std::string s = file;
  if (!field.empty()) s += ": " + field;
  s += ": " + message;
  return s;
}

void JsonProblems::Add(std::string file, std::string field, std::string message) {
  list_.push_back({std::move(file), std::move(field), std::move(message)});
}

std::string JsonProblems::ToString() const {
  std::string s;
  for (const auto& p : list_) {
    if (!s.empty()) s += '\n';
    s += p.ToString();
  }
  return s;
}

namespace {

// A static, so raw() can hand out a reference even when the reader stands on no value.
const json& NullJson() {
  static const json kNull;
  return kNull;
}

// What a value is, for messages: "a string", "the number 2.5".
std::string Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "the number " + v.dump();
    default: return "an unreadable value";
  }
}

std::string Expected(const char* what, const json& v) {
  return std::string("expected ") + what + ", found " + Describe(v);
}

// A whole number in [lo, hi] from any JSON number; nullopt with a message otherwise.
bool ToInteger(const json& v, int64_t lo, int64_t hi, const char* what, int64_t& out, std::string& message) {
  // is_number_integer() also holds for unsigned numbers, so they are excluded here and take the
  // next branch, where a value above the int64 range is still compared correctly.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    int64_t n = v.get<int64_t>();
    if (n < lo || n > hi) { message = "value " + v.dump() + " is out of range for " + what; return false; }
    out = n;
    return true;
  }
  if (v.is_number_unsigned()) {
    uint64_t n = v.get<uint64_t>();
    // Compared as unsigned before the cast, since a number of 2^63 or more would not fit in int64.
    // There is no check against lo: the callers here all pass a negative one.
    if (n > static_cast<uint64_t>(hi)) { message = "value " + v.dump() + " is out of range for " + what; return false; }
    out = static_cast<int64_t>(n);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // A float with no fraction counts as whole: 3.0 is read as 3, while 2.5 is refused. Infinity
    // and NaN are turned away first.
    if (!std::isfinite(d) || d != std::floor(d)) { message = Expected(what, v); return false; }
    // Compare in double: hi converts up to the next power of two for int64, so use a strict bound.
    if (d < static_cast<double>(lo) || d >= static_cast<double>(hi) + 1.0) {
      message = "value " + v.dump() + " is out of range for " + what;
      return false;
    }
    // The bounds above keep this cast within int64: 2147483647.0 passes for an int and
    // 2147483648.0 does not, and for int64 2^63 is refused.
    out = static_cast<int64_t>(d);
    return true;
  }
  message = Expected(what, v);
  return false;
}

// The ReadOne overloads are picked by the type of out, so a new type for ReadScalar or ReadList
// needs one here. On failure they fill message and leave out alone.
bool ReadOne(const json& v, bool& out, std::string& message) {
  if (!v.is_boolean()) { message = Expected("a boolean", v); return false; }
  out = v.get<bool>();
  return true;
}
bool ReadOne(const json& v, int& out, std::string& message) {
  int64_t n = 0;
  if (!ToInteger(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "an integer", n, message))
    return false;
  out = static_cast<int>(n);
  return true;
}
bool ReadOne(const json& v, int64_t& out, std::string& message) {
  return ToInteger(v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), "an integer", out,
                   message);
}
bool ReadOne(const json& v, double& out, std::string& message) {
  if (!v.is_number()) { message = Expected("a number", v); return false; }
  out = v.get<double>();
  return true;
}
bool ReadOne(const json& v, float& out, std::string& message) {
  double d = 0;
  if (!ReadOne(v, d, message)) return false;
  // Checked before narrowing, because converting a double beyond the float range is undefined:
  // 1e39 is refused. A value with too many digits is merely rounded.
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    message = "value " + v.dump() + " is out of range for a float";
    return false;
  }
  out = static_cast<float>(d);
  return true;
}
bool ReadOne(const json& v, std::string& out, std::string& message) {
  if (!v.is_string()) { message = Expected("a string", v); return false; }
  out = v.get<std::string>();
  return true;
}

}  // namespace

JsonReader JsonReader::Parse(std::string_view text, std::string file, JsonProblems& problems) {
  std::shared_ptr<const json> owned = ParseJsonValue(text, file, problems);
  // Taken before owned is moved from. After a syntax error it is null, and the reader is then not
  // valid(): its reads answer false and add no further problems.
  const json* value = owned.get();
  return JsonReader(std::move(owned), value, std::move(file), problems, "");
}

std::shared_ptr<const json> ParseJsonValue(std::string_view text, const std::string& file, JsonProblems& problems) {
  try {
    return std::make_shared<const json>(json::parse(text.begin(), text.end()));
  } catch (const json::parse_error& e) {
    // "[json.exception.parse_error.101] parse error at line 2, column 7: ..." -> drop the tag.
    std::string what = e.what();
    if (auto close = what.find("] "); !what.empty() && what[0] == '[' && close != std::string::npos)
      what = what.substr(close + 2);
    problems.Add(file, "", what + " (byte " + std::to_string(e.byte) + ")");
  } catch (const json::exception& e) {
    problems.Add(file, "", std::string("unreadable JSON: ") + e.what());
  }
  return nullptr;
}

// Borrows the value: owned_ stays empty, so the value must outlive this reader and those made from
// it. The problems object must outlive them in either constructor.
JsonReader::JsonReader(const json& value, std::string file, JsonProblems& problems, std::string path)
    : value_(&value), file_(std::move(file)), problems_(&problems), path_(std::move(path)) {}

// Shares the parse, so a reader made by Child or At keeps the whole document alive even after its
// parent is gone.
JsonReader::JsonReader(std::shared_ptr<const json> owned, const json* value, std::string file,
                       JsonProblems& problems, std::string path)
    : owned_(std::move(owned)), value_(value), file_(std::move(file)), problems_(&problems), path_(std::move(path)) {}

JsonReader::~JsonReader() = default;
JsonReader::JsonReader(JsonReader&&) noexcept = default;
JsonReader& JsonReader::operator=(JsonReader&&) noexcept = default;

bool JsonReader::valid() const { return value_ != nullptr; }
bool JsonReader::isObject() const { return value_ && value_->is_object(); }
bool JsonReader::isArray() const { return value_ && value_->is_array(); }
const json& JsonReader::raw() const { return value_ ? *value_ : NullJson(); }

// A key set to null counts as absent, as it does in Lookup; unlike Lookup, this reports nothing
// when the value is not an object.
bool JsonReader::Has(std::string_view key) const {
  if (!isObject()) return false;
  auto it = value_->find(key);
  return it != value_->end() && !it->is_null();
}

// Keys whose value is null are listed too, though Has answers false for them.
std::vector<std::string> JsonReader::Keys() const {
  std::vector<std::string> keys;
  if (isObject())
    for (auto it = value_->begin(); it != value_->end(); ++it) keys.push_back(it.key());
  return keys;
}

// With path "a", key "b" gives "a.b"; at the root it gives "b", and an empty key names the
// reader's own value.
std::string JsonReader::FieldPath(std::string_view key) const {
  if (key.empty()) return path_;
  if (path_.empty()) return std::string(key);
  return path_ + "." + std::string(key);
}

void JsonReader::Problem(std::string_view key, std::string message) const {
  problems_->Add(file_, FieldPath(key), std::move(message));
}

// Null means there is nothing to read. A value that is not an object is reported under the
// reader's own path the first time only, so reading ten fields from a string gives one problem,
// not ten.
const json* JsonReader::Lookup(std::string_view key) const {
  if (!value_) return nullptr;  // absent: whoever needed it has reported it
  if (!value_->is_object()) {
    if (!notObjectReported_) {
      notObjectReported_ = true;
      Problem("", Expected("an object", *value_));
    }
    return nullptr;
  }
  auto it = value_->find(key);
  if (it == value_->end() || it->is_null()) return nullptr;
  return &*it;
}

// Does not check whether the key is there; the caller must know it is missing. On an absent value
// it stays silent, so one missing parent does not bring a problem for each field below it.
void JsonReader::ReportMissing(std::string_view key) const {
  if (!value_) return;
  if (!value_->is_object()) { Lookup(key); return; }
  Problem(key, "missing required field");
}

namespace {

// Reads into a local first, so out changes only on success.
template <class T>
bool ReadScalar(const JsonReader& r, const json* v, std::string_view key, T& out) {
  if (!v) return false;
  std::string message;
  T value{};
  // clang-format on
  if (!ReadOne(*v, value, message)) {
    r.Problem(key, std::move(message));
    return false;
  }
  out = std::move(value);
  return true;
}

// Goes on past a bad element so that each one is reported, yet replaces out only when all are
// good: for key "sizes", [1, "x", 3] read as integers reports "sizes[1]" and leaves out as it was.
// An empty array succeeds and empties out.
template <class T>
bool ReadList(const JsonReader& r, const json* v, std::string_view key, std::vector<T>& out) {
  if (!v) return false;
  if (!v->is_array()) {
    r.Problem(key, Expected("an array", *v));
    return false;
  }
  std::vector<T> list;
  list.reserve(v->size());
  bool ok = true;
  for (std::size_t i = 0; i < v->size(); ++i) {
    std::string message;
    T value{};
    if (!ReadOne((*v)[i], value, message)) {
      r.Problem(std::string(key) + "[" + std::to_string(i) + "]", std::move(message));
      ok = false;
      continue;
    }
    list.push_back(std::move(value));
  }
  if (!ok) return false;
  out = std::move(list);
  return true;
}

}  // namespace

bool JsonReader::Read(std::string_view key, bool& out) const { return ReadScalar(*this, Lookup(key), key, out); }
bool JsonReader::Read(std::string_view key, int& out) const { return ReadScalar(*this, Lookup(key), key, out); }
// Both bounds are allowed. Read fills a copy, so a number outside them is reported without
// reaching out.
bool JsonReader::ReadInRange(std::string_view key, int& out, int lo, int hi) const {
  int v = out;
  if (!Read(key, v)) return false;
  if (v < lo || v > hi) {
    Problem(key, "value " + std::to_string(v) + " is out of range (" + std::to_string(lo) + " to " +
                     std::to_string(hi) + ")");
    return false;
  }
  out = v;
  return true;
}
bool JsonReader::Read(std::string_view key, int64_t& out) const { return ReadScalar(*this, Lookup(key), key, out); }
bool JsonReader::Read(std::string_view key, float& out) const { return ReadScalar(*this, Lookup(key), key, out); }
bool JsonReader::Read(std::string_view key, double& out) const { return ReadScalar(*this, Lookup(key), key, out); }
bool JsonReader::Read(std::string_view key, std::string& out) const { return ReadScalar(*this, Lookup(key), key, out); }
bool JsonReader::Read(std::string_view key, std::vector<int>& out) const {
  return ReadList(*this, Lookup(key), key, out);
}
bool JsonReader::Read(std::string_view key, std::vector<float>& out) const {
  return ReadList(*this, Lookup(key), key, out);
}
bool JsonReader::Read(std::string_view key, std::vector<std::string>& out) const {
  return ReadList(*this, Lookup(key), key, out);
}

// Accepts an exact, case-sensitive name or a number. values runs parallel to names, and a name
// beyond its end stands for its own index: with names A and B and no values, both "B" and 1 give
// 1, while 2 is reported as unknown.
bool JsonReader::ReadEnum(std::string_view key, int& out, const std::vector<std::string_view>& names,
                          const std::vector<int>& values) const {
  const json* v = Lookup(key);
  if (!v) return false;
  auto valueAt = [&](std::size_t i) { return i < values.size() ? values[i] : static_cast<int>(i); };
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) {
        out = valueAt(i);
        return true;
      }
    std::string message = "unknown name \"" + s + "\" (expected one of:";
    for (std::size_t i = 0; i < names.size(); ++i) message += (i ? ", " : " ") + std::string(names[i]);
    Problem(key, message + ")");
    return false;
  }
  if (v->is_number()) {
    int64_t n = 0;
    std::string message;
    // When this fails, message already tells why; when it succeeds but no name has that value, the
    // message is set below.
    if (ToInteger(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "an enumeration value", n,
                  message)) {
      for (std::size_t i = 0; i < names.size(); ++i)
        if (valueAt(i) == n) {
          out = static_cast<int>(n);
          return true;
        }
      message = "unknown value " + v->dump();
    }
    Problem(key, message);
    return false;
  }
  Problem(key, Expected("a name or a number", *v));
  return false;
}

// Always answers a reader, on no value when the key is absent or null, so calls can be chained
// without checks; use valid() to tell.
JsonReader JsonReader::Child(std::string_view key) const {
  const json* v = nullptr;
  if (isObject()) {
    auto it = value_->find(key);
    if (it != value_->end() && !it->is_null()) v = &*it;
  } else {
    v = Lookup(key);  // reports a non-object once
  }
  return JsonReader(owned_, v, file_, *problems_, FieldPath(key));
}

std::size_t JsonReader::Size() const { return isArray() ? value_->size() : 0; }

// An index past the end, or a value that is not an array, gives a reader on no value and reports
// nothing.
JsonReader JsonReader::At(std::size_t index) const {
  const json* v = (isArray() && index < value_->size()) ? &(*value_)[index] : nullptr;
  return JsonReader(owned_, v, file_, *problems_, path_ + "[" + std::to_string(index) + "]");
}

void JsonReader::ForEach(std::string_view key, const std::function<void(JsonReader&)>& fn) const {
  const json* v = Lookup(key);
  if (!v) return;
  if (!v->is_array()) {
    Problem(key, Expected("an array", *v));
    return;
  }
  // Carries the field's path, so problems in the elements are named like "items[0].name".
  JsonReader list(owned_, v, file_, *problems_, FieldPath(key));
  for (std::size_t i = 0; i < v->size(); ++i) {
    // Lives for one call of fn, which must not keep a reference to it. A null element is visited
    // too, and reading a field from it reports that an object was expected.
    JsonReader element = list.At(i);
    fn(element);
  }
}

}  // namespace engine
