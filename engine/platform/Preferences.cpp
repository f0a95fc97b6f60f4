#include "engine/platform/Preferences.h"

#include <sqlite3.h>

#include <array>
#include <climits>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Stored in the "type" column; indexed by the variant index of a value.
constexpr std::array<std::string_view, 3> TYPE_NAMES = {"int", "float", "string"};
// A second game process may hold the write lock for the length of its Save.
constexpr int BUSY_TIMEOUT_MS = 2000;

constexpr const char* CREATE_TABLE_SQL =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL)";

Preferences* currentStore = nullptr;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Null when the statement does not compile; sqlite3_errmsg says why.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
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
    const Statement statement = Prepare(db, sql);
    return statement && sqlite3_step(statement.get()) == SQLITE_DONE;
}

// The first column of the first row, or nullopt when the query fails or has no rows.
std::optional<std::string> QueryText(sqlite3* db, const char* sql) {
    const Statement statement = Prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return std::string(ColumnText(statement.get(), 0));
}

// Why the file is not a preference store, or nullopt when it is one or is an empty database
// that can become one. Only reads: a file we do not understand is never changed.
std::optional<std::string> StoreProblem(sqlite3* db) {
    const Statement columns = Prepare(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY name");
    if (!columns) return sqlite3_errmsg(db);
    std::string names;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) names += std::string(ColumnText(columns.get(), 0)) + ' ';
    if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
    if (names == "key type value ") return std::nullopt;
    if (!names.empty()) return "its prefs table has other columns";
    if (QueryText(db, "SELECT count(*) FROM sqlite_schema") != "0") return "it holds other tables and no prefs table";
    return std::nullopt;
}

// Makes the database ready for use: WAL, so that a reader never sees half a transaction and a
// crash mid-Save rolls back on the next open; then the table.
std::optional<std::string> PrepareStore(sqlite3* db) {
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    const std::optional<std::string> mode = QueryText(db, "PRAGMA journal_mode=WAL");
    if (!mode) return sqlite3_errmsg(db);
    // Some file systems cannot share memory for WAL; the rollback journal keeps Save atomic.
    if (*mode != "wal") Log::Warning("preferences: journal mode is " + *mode + ", not wal");
    if (!Run(db, CREATE_TABLE_SQL)) return sqlite3_errmsg(db);
    return std::nullopt;
}

// Hands a failure to the caller, or to the log when the caller did not ask.
void Report(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    } else {
        Log::Error(message);
    }
}

}  // namespace

void Preferences::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

std::unique_ptr<Preferences> Preferences::Open(const std::string& dataDir, std::string* error) {
    std::string path = dataDir + "/" + FILE_NAME;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite returns a handle even when opening fails; it still has to be closed.
    Database db(handle);
    if (rc != SQLITE_OK) {
        Report(error, "cannot open preferences " + path + ": " + sqlite3_errmsg(db.get()));
        return nullptr;
    }
    if (const std::optional<std::string> problem = StoreProblem(db.get())) {
        Report(error, path + " is not a preference store: " + *problem);
        return nullptr;
    }
    ValueMap values;
    std::optional<std::string> problem = PrepareStore(db.get());
    if (!problem) problem = LoadValues(db.get(), values);
    if (problem) {
        Report(error, "cannot read preferences " + path + ": " + *problem);
        return nullptr;
    }
    return std::unique_ptr<Preferences>(new Preferences(std::move(db), std::move(path), std::move(values)));
}

Preferences* Preferences::Current() { return currentStore; }
void Preferences::SetCurrent(Preferences* preferences) { currentStore = preferences; }

Preferences::Preferences(Database db, std::string path, ValueMap values)
    : db_(std::move(db)), path_(std::move(path)), values_(std::move(values)) {}

Preferences::~Preferences() = default;

std::optional<std::string> Preferences::LoadValues(sqlite3* db, ValueMap& values) {
    const Statement rows = Prepare(db, "SELECT key, type, value FROM prefs");
    if (!rows) return sqlite3_errmsg(db);
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string_view key = ColumnText(rows.get(), 0);
        if (std::optional<Value> value = DecodeRow(rows.get())) {
            values.emplace(key, std::move(*value));
        } else {
            // Kept in the file untouched; only this process ignores it.
            Log::Warning("preferences: ignoring key '" + std::string(key) + "' with an unreadable value");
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
    values_.insert_or_assign(std::string(key), value);
    changes_.insert_or_assign(std::string(key), std::move(value));
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    changes_.insert_or_assign(std::string(key), std::nullopt);
}

void Preferences::DeleteAll() {
    values_.clear();
    changes_.clear();
    clearAll_ = true;
}

bool Preferences::Save(std::string* error) {
    if (!clearAll_ && changes_.empty()) return true;
    if (!WriteChanges()) {
        // Read the reason before ROLLBACK replaces it.
        const std::string message = "cannot save preferences " + path_ + ": " + sqlite3_errmsg(db_.get());
        Run(db_.get(), "ROLLBACK");
        Report(error, message);
        return false;
    }
    changes_.clear();
    clearAll_ = false;
    return true;
}

bool Preferences::WriteChanges() const {
    sqlite3* const db = db_.get();
    // IMMEDIATE takes the write lock up front, so the transaction cannot fail half way for
    // want of it.
    if (!Run(db, "BEGIN IMMEDIATE")) return false;
    if (clearAll_ && !Run(db, "DELETE FROM prefs")) return false;
    const Statement upsert = Prepare(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)");
    const Statement remove = Prepare(db, "DELETE FROM prefs WHERE key = ?1");
    if (!upsert || !remove) return false;
    for (const auto& [key, change] : changes_) {
        sqlite3_stmt* const statement = change ? upsert.get() : remove.get();
        sqlite3_reset(statement);
        BindText(statement, 1, key);
        if (change) {
            BindText(statement, 2, TYPE_NAMES[change->index()]);
            std::visit([statement](const auto& value) { BindValue(statement, 3, value); }, *change);
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return false;
    }
    return Run(db, "COMMIT");
}

}  // namespace engine
