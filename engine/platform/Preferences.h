#pragma once
// The game's typed key-value store (settings, progress markers, counters), kept in SQLite as
// "prefs.sqlite" in the data folder. Reads come from memory; writes stay in memory until
// Save, which writes every change since the previous Save in one transaction. A process that
// dies before Save loses those changes, and the file keeps the values of the last Save.
//
// A store that cannot be written (a read-only folder, a full disk, a lock held by another
// program) goes on working from memory: a Save that fails keeps its changes for the next one,
// which writes them all once the file takes them again. The log gets one line when a kind of
// failure begins and one when writing works again, not one per Save.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";
    // How hard a commit waits for the disk (SQLite's PRAGMA synchronous), under WAL.
    // NORMAL under WAL: a commit reaches the operating system before Save returns, so a
    // process that dies (killed, crashed) keeps it; the disk sync waits for the next
    // checkpoint, so a power cut may take the last commits back, never half of one.
    static constexpr const char* SYNCHRONOUS = "NORMAL";

    // Why a Save did not reach the file.
    enum class Failure { DiskFull, ReadOnly, Locked, DiskError, Damaged, Other };
    // "the disk is full", ...: the words of the log line.
    static const char* Describe(Failure failure);

    // A row as the file holds it, whatever its type and storage class: the store reads a
    // value that does not fit its type as absent, but keeps the row as it is.
    struct StoredRow {
        enum class Storage { Integer, Float, Text, Blob, Null };
        std::string type;   // the row's type column
        Storage storage = Storage::Null;
        std::string bytes;  // text and blob bytes as stored; a number in decimal (a float in hex)

        // "a blob of 3 bytes under type 'string'", for the log.
        std::string Describe() const;
        bool operator==(const StoredRow&) const = default;
    };

    // Opens (or creates) the store in `dataDir`, which must exist. A store that cannot be
    // written now (a read-only folder, a full disk, a lock held elsewhere) opens from what can
    // be read, or empty, and each Save tries the file again. Returns nullptr and sets
    // `error` (naming the file) when the file cannot be read or is not a preference store;
    // such a file is left exactly as it was.
    static std::unique_ptr<Preferences> Open(const std::string& dataDir, std::string* error);

    // The store the game code uses; set by the app (and by tests), not owned.
    static Preferences* Current();
    static void SetCurrent(Preferences* preferences);

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    // Does not save: unsaved changes are dropped, as they would be by a crash.
    ~Preferences();

    // A key stored with another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Setting a key replaces its value and its type. SetFloat refuses NaN (with a warning in
    // the log) and keeps the previous value.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Whether the key holds a value that fits its type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The row of `key`, readable or not, as the next Save leaves it; nullopt when there is none.
    std::optional<StoredRow> Stored(std::string_view key) const;
    // Makes `to` a copy of the row of `from` exactly as the file holds it (type, bytes and
    // storage class, also a row the store cannot read), as the first step of the next Save:
    // changes to `from` made after this call do not reach the copy. Nothing when `from` has
    // no row.
    void CopyStored(std::string_view from, std::string_view to);

    // Writes every change since the last Save in one transaction. On failure nothing of it
    // reaches the file, the changes stay pending for the next Save, and `error` says why (or,
    // without `error`, the log, once per run of failures of one kind).
    bool Save(std::string* error = nullptr);

    const std::string& FilePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    using RowMap = std::map<std::string, StoredRow, std::less<>>;
    // A pending change: the new value, or nullopt for a deleted key. The list keeps its room
    // from one Save to the next, so a Save of a few short keys costs the heap nothing.
    struct Change {
        std::string key;
        std::optional<Value> value;
    };
    struct Copy {
        std::string from, to;
    };
    // What SQLite said when a step failed.
    struct SqlFailure {
        int code = 0;
        std::string message;
    };

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // A connection that can write, with every statement of a Save prepared once for it. The
    // statements are finalized before the connection closes (members go in reverse order).
    struct Writer {
        Database db;
        Statement begin, commit, rollback, clear, copy, upsert, remove;
    };
    // The statements for `db`; nullopt, with `failure` set, when one does not compile.
    static std::optional<Writer> MakeWriter(Database db, SqlFailure& failure);

    Preferences(std::optional<Writer> writer, std::string path, ValueMap values, RowMap unreadable);

    static std::unique_ptr<Preferences> OpenUnwritable(const std::string& path, int code, std::string* error);
    // Fills `values` from the table and `unreadable` with the rows whose value does not fit
    // their type; returns why it failed, or nullopt.
    static std::optional<std::string> LoadValues(sqlite3* db, ValueMap& values, RowMap& unreadable);
    static std::optional<Value> DecodeRow(sqlite3_stmt* row);
    static StoredRow RawRow(sqlite3_stmt* row);

    void Set(std::string_view key, Value value);
    // Makes `value` (nullopt: deletion) the pending change of `key`.
    void Stage(std::string_view key, std::optional<Value> value);
    // The pending change of `key`, or changes_.end().
    std::vector<Change>::iterator FindChange(std::string_view key);
    template <class T>
    const T* Find(std::string_view key) const;
    // A writable connection for a store opened without one; false while there is none.
    bool Reconnect(SqlFailure& failure);
    std::optional<SqlFailure> WriteChanges();
    void ReportFailure(const SqlFailure& failure, std::string* error);

    std::optional<Writer> writer_;  // none while the file cannot be written
    std::string path_;
    ValueMap values_;        // what reads see: the file as loaded plus every change since
    RowMap unreadable_;      // rows whose value does not fit their type, untouched
    std::vector<Change> changes_;  // keys changed since the last Save, applied after a clear
    std::vector<Copy> copies_;  // rows to copy as the next Save begins
    bool clearAll_ = false;  // DeleteAll since the last Save: the table is emptied first
    std::optional<Failure> reportedFailure_;  // the kind of failure the log has been told of
};

}  // namespace engine
