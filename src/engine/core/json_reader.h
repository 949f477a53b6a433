#pragma once
// A checked reader over a JSON value: every read names its field, a wrong type or a missing
// required field is collected as a problem ("<file>: <field.path>: <message>") and the target keeps
// its default, so a loader reports every fault of a file at once and never throws on bad data.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonProblem {
  std::string file;
  std::string field;  // dotted path, array indices in brackets: "effects[2].amount"
  std::string message;
  std::string ToString() const;  // "<file>: <field>: <message>"
};

class JsonProblems {
 public:
  void Add(std::string file, std::string field, std::string message);
  const std::vector<JsonProblem>& all() const { return list_; }
  bool empty() const { return list_.empty(); }
  std::string ToString() const;  // one problem per line

 private:
  std::vector<JsonProblem> list_;
};

// clang-format off
class JsonReader {
 public:
  // Parses text; a syntax error is one problem (with its byte offset) and the reader is then empty.
  static JsonReader Parse(std::string_view text, std::string file, JsonProblems& problems);
  JsonReader(const nlohmann::json& value, std::string file, JsonProblems& problems, std::string path = "");
  ~JsonReader();
  JsonReader(JsonReader&&) noexcept;
  JsonReader& operator=(JsonReader&&) noexcept;

  bool valid() const;                 // a value is present
  bool isObject() const;
  bool isArray() const;
  bool Has(std::string_view key) const;  // present and not null

  std::vector<std::string> Keys() const;
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  JsonProblems& problems() const { return *problems_; }
  const nlohmann::json& raw() const;

  // Optional fields: absent (or null) leaves out as it is and answers false; present with the wrong
  // type adds a problem and answers false. A number is read into an integer only when it is whole
  // and in range. A list with a bad element reports each bad element and leaves out as it is.
  // Reading fields of a value that is not an object reports that once, at the value's own path.
  bool Read(std::string_view key, bool& out) const;
  bool Read(std::string_view key, int& out) const;
  bool Read(std::string_view key, int64_t& out) const;
  bool Read(std::string_view key, float& out) const;
  bool Read(std::string_view key, double& out) const;
  bool Read(std::string_view key, std::string& out) const;
  bool Read(std::string_view key, std::vector<int>& out) const;
  bool Read(std::string_view key, std::vector<float>& out) const;
  bool Read(std::string_view key, std::vector<std::string>& out) const;
  // An integer that must lie in [lo, hi]: a value outside is a problem naming the range, and out
  // keeps what it holds. For numbers that size memory or feed arithmetic (a hero's health).
  bool ReadInRange(std::string_view key, int& out, int lo, int hi) const;
  // Required fields: as Read, but absence is a problem too.
  template <class T> bool Require(std::string_view key, T& out) const {
    if (!Has(key)) { ReportMissing(key); return false; }
    return Read(key, out);
  }
  // Enumerations by name (exact) or by number; names[i] is the name of value i, unless values
  // gives the numbers. An unknown name or number is a problem.
  bool ReadEnum(std::string_view key, int& out, const std::vector<std::string_view>& names,
                const std::vector<int>& values = {}) const;
  template <class E> bool ReadEnum(std::string_view key, E& out, const std::vector<std::string_view>& names,
                                   const std::vector<int>& values = {}) const {
    int v = static_cast<int>(out);
    if (!ReadEnum(key, v, names, values)) return false;
    out = static_cast<E>(v);
    return true;
  }

  JsonReader Child(std::string_view key) const;      // invalid reader when absent
  std::size_t Size() const;                           // array length, 0 otherwise
  JsonReader At(std::size_t index) const;
  // Calls fn for each element of the array at key; a non-array is a problem.
  void ForEach(std::string_view key, const std::function<void(JsonReader&)>& fn) const;

  void Problem(std::string_view key, std::string message) const;

 private:
  JsonReader(std::shared_ptr<const nlohmann::json> owned, const nlohmann::json* value, std::string file,
             JsonProblems& problems, std::string path);
  std::string FieldPath(std::string_view key) const;
  // The member at key, or null; a valid non-object reports itself once.
  const nlohmann::json* Lookup(std::string_view key) const;
  void ReportMissing(std::string_view key) const;
  std::shared_ptr<const nlohmann::json> owned_;
  const nlohmann::json* value_ = nullptr;
  std::string file_;
  JsonProblems* problems_;
  std::string path_;
  mutable bool notObjectReported_ = false;
};
// clang-format on

}  // namespace engine
