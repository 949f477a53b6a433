#pragma once
// The small records the stores keep in blob columns, described once: each field's member name in
// the stream, its kind and its place in the record. From a description come the stream's class
// shape and the conversions of a record to and from its stream values.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/serial/nrbf.h"

template <class T>
struct BlobField {
  engine::nrbf::MemberShape shape;
  // Puts the field's stream value into the slot, which may hold the record before's: a string
  // or an array is written over in place, so a long list reuses one record's storage.
  std::function<void(const T&, engine::nrbf::FieldValue&)> put;
  std::function<void(T&, const engine::nrbf::FieldValue&)> set;
};

template <class T>
// clang-format off
class BlobShape {
 public:
  using K = engine::nrbf::MemberKind;
  explicit BlobShape(std::string className) { _shape.className = std::move(className); }

  BlobShape& Str(const char* name, std::string T::*f) {
    return Add({name, K::String, {}},
               [f](const T& t, engine::nrbf::FieldValue& v) {
                 if (auto* s = std::get_if<std::string>(&v)) s->assign(t.*f);
                 else v = t.*f;
               },
               [f](T& t, const engine::nrbf::FieldValue& v) { t.*f = std::get<std::string>(v); });
  }
  BlobShape& Int(const char* name, int T::*f) {
    return Add({name, K::Int32, {}}, [f](const T& t, engine::nrbf::FieldValue& v) { v = int32_t{t.*f}; },
               [f](T& t, const engine::nrbf::FieldValue& v) { t.*f = std::get<int32_t>(v); });
  }
  template <class E>
  BlobShape& IntEnum(const char* name, E T::*f) {  // an enumeration written as its Int32 number
    return Add({name, K::Int32, {}}, [f](const T& t, engine::nrbf::FieldValue& v) { v = static_cast<int32_t>(t.*f); },
               [f](T& t, const engine::nrbf::FieldValue& v) { t.*f = static_cast<E>(std::get<int32_t>(v)); });
  }
  template <class E>
  BlobShape& Enum(const char* name, E T::*f, const char* enumClass) {  // a boxed enumeration value
    return Add({name, K::Enum, enumClass},
               [f](const T& t, engine::nrbf::FieldValue& v) { v = static_cast<int32_t>(t.*f); },
               [f](T& t, const engine::nrbf::FieldValue& v) { t.*f = static_cast<E>(std::get<int32_t>(v)); });
  }
  template <class E>
  BlobShape& EnumArray(const char* name, std::vector<E> T::*f, const char* enumClass) {
    return Add({name, K::EnumArray, enumClass},
               [f](const T& t, engine::nrbf::FieldValue& v) {
                 auto* out = std::get_if<std::vector<int32_t>>(&v);
                 if (!out) out = &v.emplace<std::vector<int32_t>>();
                 out->clear();
                 for (E e : t.*f) out->push_back(static_cast<int32_t>(e));
               },
               [f](T& t, const engine::nrbf::FieldValue& v) {
                 (t.*f).clear();
                 for (int32_t i : std::get<std::vector<int32_t>>(v)) (t.*f).push_back(static_cast<E>(i));
               });
  }
  BlobShape& Bool(const char* name, bool T::*f) {
    return Add({name, K::Bool, {}}, [f](const T& t, engine::nrbf::FieldValue& v) { v = bool{t.*f}; },
               [f](T& t, const engine::nrbf::FieldValue& v) { t.*f = std::get<bool>(v); });
  }
  BlobShape& Float(const char* name, float T::*f) {
    return Add({name, K::Single, {}}, [f](const T& t, engine::nrbf::FieldValue& v) { v = float{t.*f}; },
               [f](T& t, const engine::nrbf::FieldValue& v) { t.*f = std::get<float>(v); });
  }

  const engine::nrbf::ClassShape& shape() const { return _shape; }

  // A generic list (List`1) of the records.
  std::vector<uint8_t> WriteList(const std::vector<T>& items) const {
    return engine::nrbf::WriteRecordList(_shape, items.size(), Fill(items));
  }
  std::vector<uint8_t> WriteArray(const std::vector<T>& items) const {
    return engine::nrbf::WriteRecordArray(_shape, items.size(), Fill(items));
  }
  std::optional<std::vector<T>> ReadList(const std::vector<uint8_t>& bytes, std::string* error) const {
    return Records(engine::nrbf::ReadRecordList(bytes, _shape, error));
  }
  std::optional<std::vector<T>> ReadArray(const std::vector<uint8_t>& bytes, std::string* error) const {
    return Records(engine::nrbf::ReadRecordArray(bytes, _shape, error));
  }

 private:
  BlobShape& Add(engine::nrbf::MemberShape m, std::function<void(const T&, engine::nrbf::FieldValue&)> put,
                 std::function<void(T&, const engine::nrbf::FieldValue&)> set) {
    _shape.members.push_back(m);
    _fields.push_back({std::move(m), std::move(put), std::move(set)});
    return *this;
  }
  engine::nrbf::RecordFill Fill(const std::vector<T>& items) const {
    return [this, &items](size_t i, engine::nrbf::RecordValues& values) {
      for (size_t f = 0; f < _fields.size(); ++f) _fields[f].put(items[i], values[f]);
    };
    // clang-format on
  }
  std::optional<std::vector<T>> Records(std::optional<std::vector<engine::nrbf::RecordValues>> values) const {
    if (!values) return std::nullopt;
    std::vector<T> out;
    for (const auto& v : *values) {
      T item{};
      for (size_t i = 0; i < _fields.size(); ++i) _fields[i].set(item, v[i]);
      out.push_back(std::move(item));
    }
    return out;
  }

  engine::nrbf::ClassShape _shape;
  std::vector<BlobField<T>> _fields;
};
