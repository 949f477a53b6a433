#pragma once
// The one mapping from the game's stored records to SQLite tables, used by every store.
//
// A record class describes itself once with a RecordMap: the table name and, in file order, each
// column's name, its field and its kind. From that map the layer creates the table, adds the
// columns an older file lacks (their rows keep their values; the new columns read as the field's
// default), and reads and writes rows. Table and column names come only from the maps in code;
// every value is bound as a statement parameter.
//
// Column kinds and what the file holds:
//   integer  "integer"  int, bool (1/0) and enumeration fields (their number)
//   float    "float"    float fields, as an SQLite real
//   varchar  "varchar"  optional strings; an absent string is NULL
//   blob     "blob"     optional byte arrays; an absent array is NULL
//   datetime "datetime" local time as "yyyy-MM-dd HH:mm:ss"
// A NULL or missing column leaves the field at its default.
//
// What a damaged file holds is told to the connection's onDamage, once for each place it is read
// from, and left at the field's default: a value of another type than its column's (a text in an
// integer column, a number in a blob column, a date that does not read), and a column missing
// from a table that holds columns after it (an earlier build's table holds a leading part of the
// record's columns, in their order: the added-column upgrade only appends, so a gap is a column
// taken out of the file). The rows and the other values read as they are.

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace db {

using Bytes = std::vector<uint8_t>;
using DateTime = std::chrono::sys_seconds;
using Value = std::variant<std::monostate, int64_t, double, std::string, Bytes>;

// A failed SQLite call: its result code and SQLite's message.
class DbError : public std::runtime_error {
 public:
  DbError(int code, const std::string& what) : std::runtime_error(what), code(code) {}
  int code;
  // The file itself cannot be read as a database (damaged, truncated, not a database, or made by
  // a newer library), as opposed to a locked or read-only file.
  bool Unreadable() const;
};

// Local time to and from the stored text form; unreadable text gives the smallest date.
std::string FormatDateTime(DateTime t);
DateTime ParseDateTime(const std::string& text);
DateTime MinDateTime();

enum class ColumnType { Integer, Float, Varchar, Blob, DateTime };

// Where a damaged file holds what its record cannot take, and what it holds there: the row is
// named by its key ("Slot 2"), and is empty for damage to a table's columns.
struct Damage {
  std::string table, column, row, what;
};

// Whether the value can be read as a column of the type; else why not, in words.
bool Fits(ColumnType type, const Value& v, std::string& why);

template <class R>
struct Column {
  std::string name;
  ColumnType type = ColumnType::Integer;
  bool key = false, autoIncrement = false, unique = false;
  std::function<Value(const R&)> get;
  std::function<void(R&, const Value&)> set;
};

int64_t AsInt(const Value& v);
double AsReal(const Value& v);

template <class R>
// clang-format off
class RecordMap {
 public:
  explicit RecordMap(std::string table) : table_(std::move(table)) {}

  const std::string& table() const { return table_; }
  const std::vector<Column<R>>& columns() const { return columns_; }
  const Column<R>* key() const {
    for (const auto& c : columns_)
      if (c.key) return &c;
    return nullptr;
  }

  RecordMap& Int(const std::string& name, int R::*f) {
    return Add(name, ColumnType::Integer, [f](const R& r) -> Value { return int64_t{r.*f}; },
               [f](R& r, const Value& v) { r.*f = static_cast<int>(AsInt(v)); });
  }
  RecordMap& Bool(const std::string& name, bool R::*f) {
    return Add(name, ColumnType::Integer, [f](const R& r) -> Value { return int64_t{r.*f ? 1 : 0}; },
               [f](R& r, const Value& v) { r.*f = AsInt(v) != 0; });
  }
  template <class E>
  RecordMap& Enum(const std::string& name, E R::*f) {
    return Add(name, ColumnType::Integer, [f](const R& r) -> Value { return static_cast<int64_t>(r.*f); },
               [f](R& r, const Value& v) { r.*f = static_cast<E>(AsInt(v)); });
  }
  RecordMap& Float(const std::string& name, float R::*f) {
    return Add(name, ColumnType::Float, [f](const R& r) -> Value { return double{r.*f}; },
               [f](R& r, const Value& v) { r.*f = static_cast<float>(AsReal(v)); });
  }
  RecordMap& Text(const std::string& name, std::optional<std::string> R::*f) {
    return Add(name, ColumnType::Varchar,
               [f](const R& r) -> Value { return r.*f ? Value{*(r.*f)} : Value{}; },
               [f](R& r, const Value& v) {
                 if (auto* s = std::get_if<std::string>(&v)) r.*f = *s;
                 else if (auto* b = std::get_if<Bytes>(&v)) r.*f = std::string(b->begin(), b->end());
               });
  }
  RecordMap& Blob(const std::string& name, std::optional<Bytes> R::*f) {
    return Add(name, ColumnType::Blob, [f](const R& r) -> Value { return r.*f ? Value{*(r.*f)} : Value{}; },
               [f](R& r, const Value& v) {
                 if (auto* b = std::get_if<Bytes>(&v)) r.*f = *b;
                 else if (auto* s = std::get_if<std::string>(&v)) r.*f = Bytes(s->begin(), s->end());
               });
  }
  RecordMap& Date(const std::string& name, DateTime R::*f) {
    return Add(name, ColumnType::DateTime, [f](const R& r) -> Value { return FormatDateTime(r.*f); },
               [f](R& r, const Value& v) {
                 if (auto* s = std::get_if<std::string>(&v)) r.*f = ParseDateTime(*s);
               });
  }
  // Marks the last column.
  RecordMap& Key() { return columns_.back().key = true, *this; }
  RecordMap& AutoIncrement() { return columns_.back().autoIncrement = true, *this; }
  RecordMap& Unique() { return columns_.back().unique = true, *this; }

  // A derived record: after its own columns come the base's, leaving out those whose name the
  // derived record already has.
  template <class B>
  RecordMap& Inherit(const RecordMap<B>& base) {
    for (const Column<B>& c : base.columns()) {
      bool shadowed = false;
      for (const auto& own : columns_) shadowed = shadowed || own.name == c.name;
      if (shadowed) continue;
      Column<R> col{c.name, c.type, c.key, c.autoIncrement, c.unique,
                    [g = c.get](const R& r) { return g(static_cast<const B&>(r)); },
                    [s = c.set](R& r, const Value& v) { s(static_cast<B&>(r), v); }};
      columns_.push_back(std::move(col));
    }
    return *this;
  }

 private:
  RecordMap& Add(const std::string& name, ColumnType type, std::function<Value(const R&)> get,
                 std::function<void(R&, const Value&)> set) {
    columns_.push_back(Column<R>{name, type, false, false, false, std::move(get), std::move(set)});
    return *this;
  }
  std::string table_;
  std::vector<Column<R>> columns_;
};
// clang-format on

// One prepared statement; values are bound by position from 1.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  void Bind(int index, const Value& v);
  // Back to before the first step, with no values bound, to be run again.
  void Reset();
  // Steps once: true while a row is there.
  bool Step();
  int ColumnCount() const;
  std::string ColumnName(int i) const;
  Value ColumnValue(int i) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// An open database file. Every operation throws DbError on failure.
class Connection {
 public:
  // Opens (creating it when missing) the file; throws DbError when it cannot be opened or is
  // not a database SQLite can read.
  explicit Connection(const std::string& path);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  const std::string& path() const { return path_; }
  sqlite3* handle() const { return db_; }
  // Told of damage found while reading rows or making a table (see above); unset, it goes unsaid.
  std::function<void(const Damage&)> onDamage;
  // Whether the file holds a table of that name (none when that cannot be told).
  bool HasTable(const std::string& table) const;
  void Exec(const std::string& sql);
  // Throws, as the constructor does, when the file is no longer a database SQLite can read or
  // cannot be read now (a lock).
  void Check() { Exec("select count(*) from sqlite_master"); }
  void Begin() { Exec("BEGIN IMMEDIATE"); }
  void Commit() { Exec("COMMIT"); }
  void Rollback() noexcept;
  // Undoes what was done since the savepoint and ends it; the transaction around it goes on.
  void RollbackTo(const std::string& savepoint) noexcept;
  int64_t LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
  int Changes() const { return sqlite3_changes(db_); }

  // The names of the table's columns; empty when there is no such table.
  std::vector<std::string> TableColumns(const std::string& table);
  // Whether the table has each of these columns and each of these indexes already, read from
  // the schema the connection holds (no transaction, no statement for the columns); false when
  // that cannot be told.
  bool HasAll(const std::string& table, const std::vector<const std::string*>& columns,
              const std::vector<std::string>& indexes);

  template <class R>
  void CreateTable(const RecordMap<R>& map);
  template <class R>
  int Insert(const RecordMap<R>& map, R& record);
  template <class R>
  int InsertOrReplace(const RecordMap<R>& map, R& record);
  template <class R>
  int Update(const RecordMap<R>& map, const R& record);
  template <class R>
  int Delete(const RecordMap<R>& map, const R& record);
  // The first row whose column equals the value.
  template <class R>
  std::optional<R> FindFirst(const RecordMap<R>& map, const std::string& column, const Value& value);
  template <class R>
  std::optional<R> FindByKey(const RecordMap<R>& map, const Value& key) {
    return FindFirst(map, map.key()->name, key);
  }
  // Every row whose column equals the value, in the table's row order.
  template <class R>
  std::vector<R> FindAll(const RecordMap<R>& map, const std::string& column, const Value& value);
  template <class R>
  std::vector<R> AllDescending(const RecordMap<R>& map, const std::string& column);
  template <class R>
  void DropTable(const RecordMap<R>& map) {
    Exec("DROP TABLE IF EXISTS \"" + map.table() + "\"");
  }

 private:
  template <class R>
  std::vector<R> Rows(const RecordMap<R>& map, Statement& st);
  template <class R>
  int Write(const RecordMap<R>& map, R& record, const char* verb);

  sqlite3* db_ = nullptr;
  std::string path_;
};

// ---------------------------------------------------------------- templates

std::string ColumnTypeWord(ColumnType t);
bool SameName(const std::string& a, const std::string& b);

template <class R>
void Connection::CreateTable(const RecordMap<R>& map) {
  // A store opens its file again and again (a save at each operation): the table is mostly there
  // with every column and index, and nothing is to be made.
  {
    std::vector<const std::string*> names;
    std::vector<std::string> indexes;
    for (const auto& c : map.columns()) {
      names.push_back(&c.name);
      if (c.unique) indexes.push_back(map.table() + "_" + c.name);
    }
    if (HasAll(map.table(), names, indexes)) return;
  }
  // The table, its added columns and its unique indexes change together or not at all; inside a
  // transaction that stands (a write batch) they do so as a part of it.
  const bool outer = sqlite3_get_autocommit(db_) != 0;
  if (outer) Begin();
  else Exec("SAVEPOINT create_table");
  try {
    std::vector<std::string> existing = TableColumns(map.table());
    if (existing.empty()) {
      std::string sql = "create table if not exists \"" + map.table() + "\"(\n";
      bool first = true;
      for (const auto& c : map.columns()) {
        if (!first) sql += ",\n";
        first = false;
        sql += "\"" + c.name + "\" " + ColumnTypeWord(c.type) + " ";
        if (c.key) sql += "primary key ";
        if (c.autoIncrement) sql += "autoincrement ";
        if (c.key) sql += "not null ";
      }
      sql += ")";
      Exec(sql);
    } else {
      std::vector<bool> present;
      for (const auto& c : map.columns()) {
        bool here = false;
        for (const auto& e : existing) here = here || SameName(e, c.name);
        present.push_back(here);
      }
      for (size_t i = 0; i < present.size(); ++i) {
        if (present[i]) continue;
        const auto& c = map.columns()[i];
        if (onDamage && std::find(present.begin() + static_cast<long>(i), present.end(), true) != present.end())
          onDamage(Damage{map.table(), c.name, "",
                          "is missing from the table, though columns after it are there: it was taken out of the file "
                          "with what it held, and is made again, empty"});
        Exec("alter table \"" + map.table() + "\" add column \"" + c.name + "\" " + ColumnTypeWord(c.type));
      }
    }
    for (const auto& c : map.columns())
      if (c.unique)
        Exec("create unique index if not exists \"" + map.table() + "_" + c.name + "\" on \"" + map.table() + "\"(\"" +
             c.name + "\")");
    if (outer) Commit();
    else Exec("RELEASE create_table");
  } catch (...) {
    if (outer) Rollback();
    else RollbackTo("create_table");
    throw;
  }
}

template <class R>
int Connection::Write(const RecordMap<R>& map, R& record, const char* verb) {
  std::string names, marks;
  std::vector<const Column<R>*> bound;
  for (const auto& c : map.columns()) {
    if (c.autoIncrement) continue;  // SQLite assigns it
    if (!bound.empty()) names += ",", marks += ",";
    names += "\"" + c.name + "\"";
    marks += "?";
    bound.push_back(&c);
  }
  Statement st(db_, std::string(verb) + " into \"" + map.table() + "\"(" + names + ") values (" + marks + ")");
  for (size_t i = 0; i < bound.size(); ++i) st.Bind(static_cast<int>(i) + 1, bound[i]->get(record));
  st.Step();
  int n = Changes();
  for (const auto& c : map.columns())
    if (c.autoIncrement) c.set(record, Value{LastInsertRowId()});
  return n;
}

template <class R>
int Connection::Insert(const RecordMap<R>& map, R& record) {
  return Write(map, record, "insert");
}

template <class R>
int Connection::InsertOrReplace(const RecordMap<R>& map, R& record) {
  // An auto-increment key is kept when the record has one already.
  std::string names, marks;
  std::vector<const Column<R>*> bound;
  for (const auto& c : map.columns()) {
    if (c.autoIncrement && AsInt(c.get(record)) == 0) continue;
    if (!bound.empty()) names += ",", marks += ",";
    names += "\"" + c.name + "\"";
    marks += "?";
    bound.push_back(&c);
  }
  Statement st(db_, "insert or replace into \"" + map.table() + "\"(" + names + ") values (" + marks + ")");
  for (size_t i = 0; i < bound.size(); ++i) st.Bind(static_cast<int>(i) + 1, bound[i]->get(record));
  st.Step();
  return Changes();
}

template <class R>
int Connection::Update(const RecordMap<R>& map, const R& record) {
  const Column<R>* key = map.key();
  if (!key) throw DbError(SQLITE_MISUSE, "table " + map.table() + " has no key to update by");
  std::string sets;
  std::vector<const Column<R>*> bound;
  for (const auto& c : map.columns()) {
    if (c.key) continue;
    if (!bound.empty()) sets += ",";
    sets += "\"" + c.name + "\" = ?";
    bound.push_back(&c);
  }
  Statement st(db_, "update \"" + map.table() + "\" set " + sets + " where \"" + key->name + "\" = ?");
  int i = 1;
  for (const auto* c : bound) st.Bind(i++, c->get(record));
  st.Bind(i, key->get(record));
  st.Step();
  return Changes();
}

template <class R>
int Connection::Delete(const RecordMap<R>& map, const R& record) {
  const Column<R>* key = map.key();
  if (!key) throw DbError(SQLITE_MISUSE, "table " + map.table() + " has no key to delete by");
  Statement st(db_, "delete from \"" + map.table() + "\" where \"" + key->name + "\" = ?");
  st.Bind(1, key->get(record));
  st.Step();
  return Changes();
}

// The row's key as a message names it: "Slot 2", "ID 'hero-a'"; the row's place without a key.
std::string RowName(const std::string& keyName, const Value* key, size_t ordinal);

template <class R>
std::vector<R> Connection::Rows(const RecordMap<R>& map, Statement& st) {
  std::vector<R> out;
  std::vector<const Column<R>*> byResult;
  int keyAt = -1;  // the result column of the record's key
  bool named = false;
  while (st.Step()) {
    if (!named) {
      const auto& columns = map.columns();
      for (int i = 0; i < st.ColumnCount(); ++i) {
        const Column<R>* found = nullptr;
        const std::string name = st.ColumnName(i);  // once, not once for each field compared
        // A file made by this map holds its columns in the map's order: the field at the same
        // place is tried first. A record's column names are distinct, so the first match is the
        // only one.
        if (static_cast<size_t>(i) < columns.size() && SameName(columns[static_cast<size_t>(i)].name, name))
          found = &columns[static_cast<size_t>(i)];
        for (size_t c = 0; !found && c < columns.size(); ++c)
          if (SameName(columns[c].name, name)) found = &columns[c];
        byResult.push_back(found);  // a column no record field has is ignored
        if (found && found->key) keyAt = i;
      }
      named = true;
    }
    R record{};
    std::string why;
    for (int i = 0; i < st.ColumnCount(); ++i) {
      const Column<R>* column = byResult[static_cast<size_t>(i)];
      if (!column) continue;
      Value v = st.ColumnValue(i);
      if (std::holds_alternative<std::monostate>(v)) continue;
      if (!Fits(column->type, v, why)) {
        if (onDamage) {
          const Value key = keyAt >= 0 ? st.ColumnValue(keyAt) : Value{};
          onDamage(Damage{map.table(), column->name,
                          RowName(keyAt >= 0 ? map.key()->name : "", keyAt >= 0 ? &key : nullptr, out.size()),
                          why + "; it is read as unset"});
        }
        continue;
      }
      column->set(record, v);
    }
    out.push_back(std::move(record));
  }
  return out;
}

// A column name in a query must be one of the record's own.
template <class R>
void RequireColumn(const RecordMap<R>& map, const std::string& column) {
  for (const auto& c : map.columns())
    if (c.name == column) return;
  throw DbError(SQLITE_MISUSE, "table " + map.table() + " has no column " + column);
}

template <class R>
std::optional<R> Connection::FindFirst(const RecordMap<R>& map, const std::string& column, const Value& value) {
  RequireColumn(map, column);
  Statement st(db_, "select * from \"" + map.table() + "\" where \"" + column + "\" = ? limit 1");
  st.Bind(1, value);
  std::vector<R> rows = Rows(map, st);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

template <class R>
std::vector<R> Connection::FindAll(const RecordMap<R>& map, const std::string& column, const Value& value) {
  RequireColumn(map, column);
  Statement st(db_, "SELECT * FROM " + map.table() + " WHERE " + column + " = ?");
  st.Bind(1, value);
  return Rows(map, st);
}

template <class R>
std::vector<R> Connection::AllDescending(const RecordMap<R>& map, const std::string& column) {
  RequireColumn(map, column);
  Statement st(db_, "select * from \"" + map.table() + "\" order by \"" + column + "\" desc");
  return Rows(map, st);
}

}  // namespace db
