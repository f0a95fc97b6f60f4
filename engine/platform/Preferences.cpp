#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/StoreFaults.h"

namespace engine {

namespace {

using Storage = Preferences::StoredRow::Storage;

// Stored in the "type" column; indexed by the variant index of a value.
constexpr std::array<std::string_view, 3> TYPE_NAMES = {"int", "float", "string"};
// A second game process may hold the write lock for the length of its Save.
constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL)";
// A copy keeps the type of the row it copies, also one the CHECK above would refuse (a row
// written by another tool): the check is off for the copy alone.
constexpr const char* COPY_ROW_SQL =
    "INSERT OR REPLACE INTO prefs (key, type, value) SELECT ?2, type, value FROM prefs WHERE key = ?1";

Preferences* currentStore = nullptr;

// A statement run once, as a store opens.
using OneShot = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Null when the statement does not compile; sqlite3_errmsg says why.
OneShot Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return OneShot(statement, &sqlite3_finalize);
}

std::string_view ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return {text, static_cast<size_t>(sqlite3_column_bytes(row, column))};
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, int index, int value) { sqlite3_bind_int(statement, index, value); }
// float to double and back is exact, so a float reads back bit for bit.
void BindValue(sqlite3_stmt* statement, int index, float value) { sqlite3_bind_double(statement, index, value); }
void BindValue(sqlite3_stmt* statement, int index, const std::string& value) { BindText(statement, index, value); }

// Runs a statement that takes no parameters and returns no rows.
bool Run(sqlite3* db, const char* sql) {
    const OneShot statement = Prepare(db, sql);
    return statement && sqlite3_step(statement.get()) == SQLITE_DONE;
}

// The first column of the first row, or nullopt when the query fails or has no rows.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    const OneShot statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return std::string(ColumnText(statement.get(), 0));
}

Preferences::Failure Classify(int code) {
    using Failure = Preferences::Failure;
    switch (code & 0xFF) {
        case SQLITE_FULL:
            return Failure::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return Failure::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Failure::Locked;
        case SQLITE_IOERR:
            return Failure::DiskError;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Failure::Damaged;
        default:
            return Failure::Other;
    }
}

// A failure of the disk rather than of the file: the store can still be read, or started
// empty, and written later.
bool IsUnwritable(int code) {
    using Failure = Preferences::Failure;
    const Failure kind = Classify(code);
    return kind == Failure::ReadOnly || kind == Failure::DiskFull || kind == Failure::Locked || kind == Failure::DiskError;
}

// What went wrong, with SQLite's code (SQLITE_OK when SQLite itself had no complaint).
struct Problem {
    int code;
    std::string text;
};

// Why the file is not a preference store, or nullopt when it is one or is an empty database
// that can become one. Only reads: a file we do not understand is never changed.
std::optional<Problem> StoreProblem(sqlite3* db) {
    const OneShot columns = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY name");
    if (!columns) return Problem{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    std::string names;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) names += std::string(ColumnText(columns.get(), 0)) + ' ';
    if (rc != SQLITE_DONE) return Problem{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    if (names == "key type value ") return std::nullopt;
    if (!names.empty()) return Problem{SQLITE_OK, "its prefs table has other columns"};
    if (QueryText(db, "SELECT count(*) FROM sqlite_schema") != "0")
        return Problem{SQLITE_OK, "it holds other tables and no prefs table"};
    return std::nullopt;
}

// Makes the database ready for writing: WAL, so that a reader never sees half a transaction
// and a crash mid-Save rolls back on the next open; then the table.
std::optional<Problem> PrepareStore(sqlite3* db) {
    const std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL");
    if (!mode) return Problem{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    if (!Run(db, CREATE_TABLE_SQL)) return Problem{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    if (!Run(db, (std::string("PRAGMA synchronous=") + Preferences::SYNCHRONOUS).c_str()))
        return Problem{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
    // A file we may read but not write opens read-only without an error.
    if (sqlite3_db_readonly(db, "main") == 1) return Problem{SQLITE_READONLY, "the file is read-only"};
    // Some file systems cannot share memory for WAL; the rollback journal keeps Save atomic.
    if (*mode != "wal") Log::Warning("preferences: journal mode is " + *mode + ", not wal");
    return std::nullopt;
}

// The connection behind `handle`, closed when it goes; SQLite returns a handle even when
// opening fails, and it still has to be closed.
struct Connection {
    std::unique_ptr<sqlite3, void (*)(sqlite3*)> db{nullptr, [](sqlite3* d) { sqlite3_close(d); }};
    int code = SQLITE_OK;
};

Connection Connect(const std::string& name, int flags) {
    sqlite3* handle = nullptr;
    Connection c;
    c.code = sqlite3_open_v2(name.c_str(), &handle, flags, StoreFaults::VfsName());
    c.db.reset(handle);
    if (c.code == SQLITE_OK) sqlite3_busy_timeout(handle, BUSY_TIMEOUT_MS);
    return c;
}

// A URI naming `path`, for the read-only ways of opening it.
std::string FileUri(const std::string& path, const char* parameters) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            constexpr const char* HEX = "0123456789ABCDEF";
            uri += '%';
            uri += HEX[static_cast<unsigned char>(c) >> 4];
            uri += HEX[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?" + parameters;
}

bool HasPrefsTable(sqlite3* db) {
    return QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") == "1";
}

// Hands a failure to the caller, or to the log when the caller did not ask.
void Report(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    } else {
        Log::Error(message);
    }
}

std::string HexOf(double value) {
    constexpr const char* HEX = "0123456789abcdef";
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::string text = "0x";
    for (int shift = 60; shift >= 0; shift -= 4) text += HEX[(bits >> shift) & 15];
    return text;
}

}  // namespace

const char* Preferences::Describe(Failure failure) {
    switch (failure) {
        case Failure::DiskFull:
            return "the disk is full";
        case Failure::ReadOnly:
            return "the data folder is read-only";
        case Failure::Locked:
            return "another program holds the store locked";
        case Failure::DiskError:
            return "the disk reported an error";
        case Failure::Damaged:
            return "the store file is damaged";
        case Failure::Other:
            break;
    }
    return "SQLite refused the write";
}

std::string Preferences::StoredRow::Describe() const {
    const auto size = std::to_string(bytes.size());
    std::string what;
    switch (storage) {
        case Storage::Integer:
            what = "the whole number " + bytes;
            break;
        case Storage::Float:
            what = "a floating-point number";
            break;
        case Storage::Text:
            what = "a text of " + size + " bytes";
            break;
        case Storage::Blob:
            what = "a blob of " + size + " bytes";
            break;
        case Storage::Null:
            what = "no value";
            break;
    }
    return what + " under type '" + type + "'";
}

void Preferences::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void Preferences::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<Preferences> Preferences::Open(const std::string& dataDir, std::string* error) {
    std::string path = dataDir + "/" + FILE_NAME;
    std::string faults;
    if (!StoreFaults::Prepare(&faults)) {
        Report(error, "cannot open preferences " + path + ": " + faults);
        return nullptr;
    }
    Connection c = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (c.code != SQLITE_OK) {
        // A folder that is there but cannot be written; a missing one is an error.
        if (IsUnwritable(c.code) && std::filesystem::is_directory(dataDir)) return OpenUnwritable(path, c.code, error);
        Report(error, "cannot open preferences " + path + ": " + sqlite3_errmsg(c.db.get()));
        return nullptr;
    }
    std::optional<Problem> problem = StoreProblem(c.db.get());
    if (problem && IsUnwritable(problem->code)) return OpenUnwritable(path, problem->code, error);
    if (problem) {
        Report(error, path + " is not a preference store: " + problem->text);
        return nullptr;
    }
    problem = PrepareStore(c.db.get());
    if (problem && IsUnwritable(problem->code)) return OpenUnwritable(path, problem->code, error);
    ValueMap values;
    RowMap unreadable;
    std::optional<std::string> failure = problem ? std::optional(problem->text) : std::nullopt;
    if (!failure) failure = LoadValues(c.db.get(), values, unreadable);
    if (failure) {
        Report(error, "cannot read preferences " + path + ": " + *failure);
        return nullptr;
    }
    SqlFailure unprepared;
    std::optional<Writer> writer = MakeWriter(Database(c.db.release()), unprepared);
    if (!writer) {
        Report(error, "cannot read preferences " + path + ": " + unprepared.message);
        return nullptr;
    }
    return std::unique_ptr<Preferences>(
        new Preferences(std::move(writer), std::move(path), std::move(values), std::move(unreadable)));
}

std::optional<Preferences::Writer> Preferences::MakeWriter(Database db, SqlFailure& failure) {
    Writer w;
    const auto prepare = [&db](Statement& statement, const char* sql) {
        sqlite3_stmt* prepared = nullptr;
        sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statement.reset(prepared);
        return prepared != nullptr;
    };
    // IMMEDIATE takes the write lock up front, so the transaction cannot fail half way for
    // want of it.
    const bool prepared = prepare(w.begin, "BEGIN IMMEDIATE") && prepare(w.commit, "COMMIT") &&
                          prepare(w.rollback, "ROLLBACK") && prepare(w.clear, "DELETE FROM prefs") &&
                          prepare(w.copy, COPY_ROW_SQL) &&
                          prepare(w.upsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") &&
                          prepare(w.remove, "DELETE FROM prefs WHERE key = ?1");
    if (!prepared) {
        failure = {sqlite3_extended_errcode(db.get()), sqlite3_errmsg(db.get())};
        return std::nullopt;
    }
    w.db = std::move(db);
    return w;
}

// The store cannot be written now (`code` says why): its values are read through a read-only
// connection (one that needs no journal files when even those cannot be made), and it lives in
// memory until a Save finds the file writable.
std::unique_ptr<Preferences> Preferences::OpenUnwritable(const std::string& path, int code, std::string* error) {
    ValueMap values;
    RowMap unreadable;
    if (std::filesystem::exists(path)) {
        Connection c;
        for (const char* parameters : {"mode=ro", "immutable=1"}) {
            c = Connect(FileUri(path, parameters), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            if (c.code == SQLITE_OK && !StoreProblem(c.db.get())) break;
        }
        if (c.code != SQLITE_OK) {
            Report(error, "cannot open preferences " + path + ": " + sqlite3_errmsg(c.db.get()));
            return nullptr;
        }
        if (const std::optional<Problem> problem = StoreProblem(c.db.get())) {
            Report(error, path + " is not a preference store: " + problem->text);
            return nullptr;
        }
        if (HasPrefsTable(c.db.get()))
            if (const std::optional<std::string> failure = LoadValues(c.db.get(), values, unreadable)) {
                Report(error, "cannot read preferences " + path + ": " + *failure);
                return nullptr;
            }
    }
    const Failure kind = Classify(code);
    Log::Warning("preferences " + path + " cannot be written: " + Describe(kind) +
                 "; changes are kept in memory and written once it can be");
    auto store =
        std::unique_ptr<Preferences>(new Preferences(std::nullopt, path, std::move(values), std::move(unreadable)));
    store->reportedFailure_ = kind;  // just said
    return store;
}

Preferences* Preferences::Current() { return currentStore; }
void Preferences::SetCurrent(Preferences* preferences) { currentStore = preferences; }

Preferences::Preferences(std::optional<Writer> writer, std::string path, ValueMap values, RowMap unreadable)
    : writer_(std::move(writer)), path_(std::move(path)), values_(std::move(values)), unreadable_(std::move(unreadable)) {}

Preferences::~Preferences() = default;

std::optional<std::string> Preferences::LoadValues(sqlite3* db, ValueMap& values, RowMap& unreadable) {
    const OneShot rows = Prepare(db, "SELECT key, type, value FROM prefs");
    if (!rows) return sqlite3_errmsg(db);
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string_view key = ColumnText(rows.get(), 0);
        if (std::optional<Value> value = DecodeRow(rows.get())) {
            values.emplace(key, std::move(*value));
        } else {
            // Kept in the file untouched; only this process ignores it.
            StoredRow row = RawRow(rows.get());
            Log::Warning("preferences: key '" + std::string(key) + "' holds " + row.Describe() +
                         ", which does not fit its type; it reads as absent");
            unreadable.emplace(key, std::move(row));
        }
    }
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
    return std::nullopt;
}

std::optional<Preferences::Value> Preferences::DecodeRow(sqlite3_stmt* row) {
    static_assert(std::variant_size_v<Value> == TYPE_NAMES.size());
    const std::string_view type = ColumnText(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == TYPE_NAMES[0] && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number >= INT_MIN && number <= INT_MAX) return Value(std::in_place_type<int>, static_cast<int>(number));
    } else if (type == TYPE_NAMES[1] && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
        return Value(std::in_place_type<float>, static_cast<float>(sqlite3_column_double(row, 2)));
    } else if (type == TYPE_NAMES[2] && storage == SQLITE_TEXT) {
        return Value(std::in_place_type<std::string>, ColumnText(row, 2));
    }
    return std::nullopt;
}

Preferences::StoredRow Preferences::RawRow(sqlite3_stmt* row) {
    StoredRow raw;
    raw.type = ColumnText(row, 1);
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER:
            raw.storage = Storage::Integer;
            raw.bytes = std::to_string(sqlite3_column_int64(row, 2));
            break;
        case SQLITE_FLOAT:
            raw.storage = Storage::Float;
            raw.bytes = HexOf(sqlite3_column_double(row, 2));
            break;
        case SQLITE_TEXT:
            raw.storage = Storage::Text;
            raw.bytes = ColumnText(row, 2);
            break;
        case SQLITE_BLOB: {
            raw.storage = Storage::Blob;
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(row, 2));
            raw.bytes.assign(blob ? blob : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            break;
        }
        default:
            raw.storage = Storage::Null;
            break;
    }
    return raw;
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, Value(std::in_place_type<int>, value)); }
void Preferences::SetFloat(std::string_view key, float value) {
    // SQLite binds NaN as NULL, which the table refuses: one NaN would make every Save fail.
    if (std::isnan(value)) {
        Log::Warning("preferences: refusing NaN for key '" + std::string(key) + "'");
        return;
    }
    Set(key, Value(std::in_place_type<float>, value));
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, Value(std::in_place_type<std::string>, value));
}

void Preferences::Set(std::string_view key, Value value) {
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
    // A key set before keeps its node: setting it again costs the heap nothing.
    if (const auto it = values_.find(key); it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(key, value);
    }
    Stage(key, std::move(value));
}

std::vector<Preferences::Change>::iterator Preferences::FindChange(std::string_view key) {
    return std::ranges::find(changes_, key, &Change::key);
}

void Preferences::Stage(std::string_view key, std::optional<Value> value) {
    if (const auto it = FindChange(key); it != changes_.end()) {
        it->value = std::move(value);
    } else {
        changes_.push_back({std::string(key), std::move(value)});
    }
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
    Stage(key, std::nullopt);
}

void Preferences::DeleteAll() {
    values_.clear();
    unreadable_.clear();
    changes_.clear();
    copies_.clear();
    clearAll_ = true;
}

std::optional<Preferences::StoredRow> Preferences::Stored(std::string_view key) const {
    if (const auto it = unreadable_.find(key); it != unreadable_.end()) return it->second;
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    StoredRow row;
    row.type = TYPE_NAMES[it->second.index()];
    if (const int* number = std::get_if<int>(&it->second)) {
        row.storage = Storage::Integer;
        row.bytes = std::to_string(*number);
    } else if (const float* real = std::get_if<float>(&it->second)) {
        row.storage = Storage::Float;
        row.bytes = HexOf(*real);
    } else {
        row.storage = Storage::Text;
        row.bytes = std::get<std::string>(it->second);
    }
    return row;
}

void Preferences::CopyStored(std::string_view from, std::string_view to) {
    if (from == to) return;
    const auto value = values_.find(from);
    const auto raw = unreadable_.find(from);
    if (value == values_.end() && raw == unreadable_.end()) return;
    // A row changed since the last Save is not in the file yet: its value is copied instead.
    if (clearAll_ || FindChange(from) != changes_.end()) {
        if (value != values_.end()) Set(to, value->second);
        return;
    }
    // `to` takes the readable value or the untouched row, and loses what it held.
    if (value != values_.end()) {
        values_.insert_or_assign(std::string(to), value->second);
        if (const auto old = unreadable_.find(to); old != unreadable_.end()) unreadable_.erase(old);
    } else {
        unreadable_.insert_or_assign(std::string(to), raw->second);
        if (const auto old = values_.find(to); old != values_.end()) values_.erase(old);
    }
    if (const auto pending = FindChange(to); pending != changes_.end()) changes_.erase(pending);
    copies_.push_back({std::string(from), std::string(to)});
}

bool Preferences::Save(std::string* error) {
    if (!clearAll_ && changes_.empty() && copies_.empty()) return true;
    SqlFailure failure;
    if (!writer_ && !Reconnect(failure)) {
        ReportFailure(failure, error);
        return false;
    }
    StoreFaults::BeginCommit();
    const std::optional<SqlFailure> written = WriteChanges();
    if (written) {
        sqlite3_step(writer_->rollback.get());
        sqlite3_reset(writer_->rollback.get());
    }
    StoreFaults::EndCommit();
    if (written) {
        ReportFailure(*written, error);
        return false;
    }
    changes_.clear();
    copies_.clear();
    clearAll_ = false;
    if (reportedFailure_) Log::Info("preferences " + path_ + " are written again");
    reportedFailure_.reset();
    return true;
}

bool Preferences::Reconnect(SqlFailure& failure) {
    Connection c = Connect(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::optional<Problem> problem;
    if (c.code != SQLITE_OK) problem = Problem{c.code, sqlite3_errmsg(c.db.get())};
    if (!problem) problem = PrepareStore(c.db.get());
    if (problem) {
        failure = {problem->code, problem->text};
        return false;
    }
    // A new connection, so its own statements: those of another one cannot run on it.
    writer_ = MakeWriter(Database(c.db.release()), failure);
    return writer_.has_value();
}

void Preferences::ReportFailure(const SqlFailure& failure, std::string* error) {
    const Failure kind = Classify(failure.code);
    const std::string message = "cannot save preferences " + path_ + ": " + Describe(kind) + " (" + failure.message + ")";
    if (error) {
        *error = message;
    } else if (reportedFailure_ != kind) {
        Log::Error(message + "; the changes are kept and written by a later save");
    }
    reportedFailure_ = kind;
}

std::optional<Preferences::SqlFailure> Preferences::WriteChanges() {
    Writer& w = *writer_;
    sqlite3* const db = w.db.get();
    // Runs a prepared statement to its end and makes it ready for the next use. What SQLite
    // says of a failure is read at the failing step, before the reset.
    const auto run = [db](const Statement& statement) -> std::optional<SqlFailure> {
        std::optional<SqlFailure> failure;
        if (sqlite3_step(statement.get()) != SQLITE_DONE)
            failure = SqlFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
        sqlite3_reset(statement.get());
        // The texts bound are the store's own and may go before the next use.
        sqlite3_clear_bindings(statement.get());
        return failure;
    };
    const auto runOnce = [db](const char* sql) -> std::optional<SqlFailure> {
        const OneShot statement = Prepare(db, sql);
        if (!statement || sqlite3_step(statement.get()) != SQLITE_DONE)
            return SqlFailure{sqlite3_extended_errcode(db), sqlite3_errmsg(db)};
        return std::nullopt;
    };
    if (auto failure = run(w.begin)) return failure;
    if (clearAll_)
        if (auto failure = run(w.clear)) return failure;
    if (!copies_.empty()) {
        // A flag pragma takes effect as it is compiled, not as it runs, so these two are
        // prepared where they are used; running one makes SQLite compile the kept statements
        // again at their next use, the copy with the check off. Copies are rare: a record kept
        // aside.
        if (auto failure = runOnce("PRAGMA ignore_check_constraints = ON")) return failure;
        for (const Copy& c : copies_) {
            BindText(w.copy.get(), 1, c.from);
            BindText(w.copy.get(), 2, c.to);
            if (auto failure = run(w.copy)) return failure;
        }
        if (auto failure = runOnce("PRAGMA ignore_check_constraints = OFF")) return failure;
    }
    for (const Change& change : changes_) {
        const Statement& statement = change.value ? w.upsert : w.remove;
        BindText(statement.get(), 1, change.key);
        if (change.value) {
            BindText(statement.get(), 2, TYPE_NAMES[change.value->index()]);
            std::visit([&statement](const auto& value) { BindValue(statement.get(), 3, value); }, *change.value);
        }
        if (auto failure = run(statement)) return failure;
    }
    return run(w.commit);
}

}  // namespace engine
