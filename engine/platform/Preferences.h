#pragma once
// The game's typed key-value store (settings, progress markers, counters), kept in SQLite as
// "prefs.sqlite" in the data folder. Reads come from memory; writes stay in memory until
// Save, which writes every change since the previous Save in one transaction. A process that
// dies before Save loses those changes, and the file keeps the values of the last Save.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite";

    // Opens (or creates) the store in `dataDir`, which must exist. Returns nullptr and sets
    // `error` (naming the file) when the file cannot be opened or is not a preference store;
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

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last Save in one transaction. On failure nothing of it
    // reaches the file, the changes stay pending for the next Save, and `error` says why.
    bool Save(std::string* error = nullptr);

    const std::string& FilePath() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;
    using ValueMap = std::map<std::string, Value, std::less<>>;
    // A pending change: the new value, or nullopt for a deleted key.
    using ChangeMap = std::map<std::string, std::optional<Value>, std::less<>>;

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

    Preferences(Database db, std::string path, ValueMap values);

    // Fills `values` from the table; returns why it failed, or nullopt.
    static std::optional<std::string> LoadValues(sqlite3* db, ValueMap& values);
    // A row (key, type, value) whose value does not fit its type reads as nullopt.
    static std::optional<Value> DecodeRow(sqlite3_stmt* row);

    void Set(std::string_view key, Value value);
    template <class T>
    const T* Find(std::string_view key) const;
    bool WriteChanges() const;

    Database db_;
    std::string path_;
    ValueMap values_;        // what reads see: the file as loaded plus every change since
    ChangeMap changes_;      // keys changed since the last Save, applied after a clear
    bool clearAll_ = false;  // DeleteAll since the last Save: the table is emptied first
};

}  // namespace engine
