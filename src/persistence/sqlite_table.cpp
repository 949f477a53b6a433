#include "persistence/sqlite_table.h"

#include "persistence/store_checkpoints.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/core/log_text.h"
#include "engine/core/strings.h"

namespace db {

namespace {

// SQLite's messages quote what the file holds (a damaged schema's text among them): shown with
// its non-printing bytes escaped.
std::string Message(sqlite3* db, int code) {
  return engine::PrintableForLog(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

[[noreturn]] void Fail(sqlite3* db, int code, const std::string& doing) {
  throw DbError(code, doing + ": " + Message(db, code));
}

std::string Kind(const Value& v) {
  if (auto* s = std::get_if<std::string>(&v)) return "the text " + engine::QuotedForLog(*s, 40);
  if (auto* b = std::get_if<Bytes>(&v)) return std::to_string(b->size()) + " bytes of binary data";
  if (auto* d = std::get_if<double>(&v)) return "the number " + engine::ToString(*d);
  if (auto* i = std::get_if<int64_t>(&v)) return "the number " + std::to_string(*i);
  return "nothing";
}

}  // namespace

bool DbError::Unreadable() const {
  const int primary = code & 0xFF;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

DateTime MinDateTime() {
  using namespace std::chrono;
  return sys_days{year{1} / January / 1};
}

std::string FormatDateTime(DateTime t) {
  // Seconds straight to time_t: going through the clock's own (nanosecond) time point overflows
  // for dates centuries away, such as the smallest date an unset column holds.
  if (t <= MinDateTime()) return "0001-01-01 00:00:00";
  std::time_t tt = static_cast<std::time_t>(t.time_since_epoch().count());
  std::tm local{};
  if (!localtime_r(&tt, &local)) return "0001-01-01 00:00:00";
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

DateTime ParseDateTime(const std::string& text) {
  std::tm local{};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return MinDateTime();
  if (y < 1900 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
    return MinDateTime();
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = s;
  local.tm_isdst = -1;
  std::time_t tt = std::mktime(&local);
  if (tt == static_cast<std::time_t>(-1)) return MinDateTime();
  return DateTime{std::chrono::seconds{static_cast<int64_t>(tt)}};
}

int64_t AsInt(const Value& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return static_cast<int64_t>(*d);
  if (auto* s = std::get_if<std::string>(&v)) return std::atoll(s->c_str());
  return 0;
}

double AsReal(const Value& v) {
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (auto* s = std::get_if<std::string>(&v)) return std::atof(s->c_str());
  return 0;
}

bool Fits(ColumnType type, const Value& v, std::string& why) {
  const bool text = std::holds_alternative<std::string>(v), bytes = std::holds_alternative<Bytes>(v);
  const bool number = std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v);
  switch (type) {
    case ColumnType::Integer:
      // An integer column keeps whole numbers as integers: a fraction, a text or bytes there are
      // not what the game wrote.
      if (std::holds_alternative<int64_t>(v)) return true;
      why = "holds " + Kind(v) + " where a whole number belongs";
      return false;
    case ColumnType::Float:
      if (number) return true;
      why = "holds " + Kind(v) + " where a number belongs";
      return false;
    case ColumnType::Varchar:
      if (text || bytes) return true;  // text the file keeps as bytes reads as its text
      why = "holds " + Kind(v) + " where a text belongs";
      return false;
    case ColumnType::Blob:
      if (bytes || text) return true;
      why = "holds " + Kind(v) + " where binary data belongs";
      return false;
    case ColumnType::DateTime:
      if (const auto* s = std::get_if<std::string>(&v);
          s && (*s == FormatDateTime(MinDateTime()) || ParseDateTime(*s) != MinDateTime()))
        return true;
      why = "holds " + Kind(v) + " where a date and time (yyyy-MM-dd HH:mm:ss) belongs";
      return false;
  }
  return true;
}

std::string RowName(const std::string& keyName, const Value* key, size_t ordinal) {
  if (!key) return "the row at place " + std::to_string(ordinal + 1);
  if (auto* i = std::get_if<int64_t>(key)) return keyName + " " + std::to_string(*i);
  if (auto* s = std::get_if<std::string>(key)) return keyName + " " + engine::QuotedForLog(*s, 60);
  return keyName + " (" + Kind(*key) + ")";
}

std::string ColumnTypeWord(ColumnType t) {
  switch (t) {
    case ColumnType::Integer: return "integer";
    case ColumnType::Float: return "float";
    case ColumnType::Varchar: return "varchar";
    case ColumnType::Blob: return "blob";
    case ColumnType::DateTime: return "datetime";
  }
  return "integer";
}

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// ---------------------------------------------------------------- Statement

Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) Fail(db_, rc, "preparing a statement");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

void Statement::Bind(int index, const Value& v) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(v)) rc = sqlite3_bind_null(stmt_, index);
  else if (auto* i = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(stmt_, index, *i);
  else if (auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(stmt_, index, *d);
  else if (auto* s = std::get_if<std::string>(&v))
    rc = sqlite3_bind_text(stmt_, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  else if (auto* b = std::get_if<Bytes>(&v))
    rc = sqlite3_bind_blob(stmt_, index, b->data(), static_cast<int>(b->size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) Fail(db_, rc, "binding a value");
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Fail(db_, rc, "running a statement");
}

int Statement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string Statement::ColumnName(int i) const {
  const char* n = sqlite3_column_name(stmt_, i);
  return n ? n : "";
}

Value Statement::ColumnValue(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return int64_t{sqlite3_column_int64(stmt_, i)};
    case SQLITE_FLOAT: return sqlite3_column_double(stmt_, i);
    case SQLITE_TEXT: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, i)));
    }
    case SQLITE_BLOB: {
      const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, i));
      return Bytes(p, p + sqlite3_column_bytes(stmt_, i));
    }
    default: return std::monostate{};
  }
}

// ---------------------------------------------------------------- Connection

Connection::Connection(const std::string& path) : path_(path) {
  DropOrphanedLog(path_);
  int rc =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = Message(db_, rc);
    sqlite3_close(db_);
    db_ = nullptr;
    throw DbError(rc, "opening the file: " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  // Another connection of the game may hold the file for a moment (the long-lived stores keep
  // theirs open); a lock held longer than this is reported rather than waited out.
  sqlite3_busy_timeout(db_, 2000);
  try {
    // Reading the schema tells a database SQLite can use from a damaged or foreign file now,
    // before any store relies on it.
    Check();
    // A commit appends to the file's log and waits on no disk; the checkpoints wait on their
    // own thread (persistence/store_checkpoints.h).
    UseWriteAheadLog(db_, path_);
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

Connection::~Connection() {
  if (db_) sqlite3_close_v2(db_);
}

void Connection::Exec(const std::string& sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string message = engine::PrintableForLog(err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    throw DbError(sqlite3_extended_errcode(db_), "running " + engine::QuotedForLog(sql, 40) + ": " + message);
  }
}

void Connection::Rollback() noexcept {
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::RollbackTo(const std::string& savepoint) noexcept {
  if (!db_ || sqlite3_get_autocommit(db_)) return;  // an error rolled the whole transaction back already
  const std::string sql = "ROLLBACK TO " + savepoint + "; RELEASE " + savepoint;
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

bool Connection::HasAll(const std::string& table, const std::vector<const std::string*>& columns,
                        const std::vector<std::string>& indexes) {
  // A column that is not there, like a schema that cannot be read now (a lock, a damaged file),
  // answers an error: the caller then takes the long way, which reports what is wrong.
  for (const std::string* column : columns)
    if (sqlite3_table_column_metadata(db_, "main", table.c_str(), column->c_str(), nullptr, nullptr, nullptr, nullptr,
                                      nullptr) != SQLITE_OK)
      return false;
  if (indexes.empty()) return true;
  try {
    Statement st(db_, "select count(*) from sqlite_master where type = 'index' and name = ? collate nocase");
    for (const std::string& index : indexes) {
      st.Reset();
      st.Bind(1, index);
      if (!st.Step() || st.ColumnValue(0) != Value{int64_t{1}}) return false;
    }
  } catch (const DbError&) {
    return false;  // told again, with its reason, on the long way
  }
  return true;
}

bool Connection::HasTable(const std::string& table) const {
  return sqlite3_table_column_metadata(db_, "main", table.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr) == SQLITE_OK;
}

std::vector<std::string> Connection::TableColumns(const std::string& table) {
  std::vector<std::string> names;
  Statement st(db_, "select name from pragma_table_info(?)");
  st.Bind(1, table);
  while (st.Step()) {
    Value v = st.ColumnValue(0);
    if (auto* name = std::get_if<std::string>(&v)) names.push_back(*name);
  }
  return names;
}

}  // namespace db
