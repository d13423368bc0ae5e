#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace gc {

// The persistent key-value store of ints and strings the game keeps between runs.
//
// Every read names a default, returned for a key never written and for a key that holds the
// other kind of value: ints and strings are two kinds, and writing one kind replaces the other.
// Keys are case-sensitive and may be any bytes, the empty key too.
//
// Every write is committed before it returns, so it survives the process being killed straight
// after. Several copies of the game may share the file: a write waits a few seconds for another
// copy's lock. One that still can't be saved is kept for the rest of the run (reads see it),
// tried again at every later write and when the store closes, and logged once. Errors are
// written to the debug log, never thrown: the game plays on.
class StoredSettings {
  public:
    // The settings file's name inside the data folder.
    static constexpr std::string_view fileName = "settings.db";

    // Never fails. A damaged file is moved aside (to "<file>.damaged-<unix time>", with its
    // -wal and -shm files) and replaced by a fresh one; a damaged -wal beside a sound file is
    // copied aside the same way and the values saved before it are kept; a file that can't be
    // opened at all gives an in-memory store. Each gets one line in the debug log.
    static std::unique_ptr<StoredSettings> open(const std::filesystem::path& file);
    static std::unique_ptr<StoredSettings> openIn(const std::filesystem::path& dataFolder);
    static std::unique_ptr<StoredSettings> inMemory();

    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    // True when saved; false when kept unsaved for now, as said above.
    bool setInt(std::string_view key, int value);
    bool setString(std::string_view key, std::string_view value);

    // Why the values kept unsaved could not be saved; empty when every write is saved.
    std::string unsavedReason() const;

    // The file the values are kept in; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

    // The process-wide store the game reads and writes, set by the app at start-up and not
    // owned here. Until one is set (or after setCurrent(nullptr)) it is an in-memory store.
    static StoredSettings& current();
    static void setCurrent(StoredSettings* settings);

  private:
    StoredSettings(sqlite3* db, sqlite3_stmt* select, sqlite3_stmt* upsert,
                   std::filesystem::path file);

    using Value = std::variant<int, std::string>;

    // Leaves select_ stepped onto the key's row; false when there is none.
    bool findRow(std::string_view key) const;
    // The unsaved value of the key, if it has one.
    const Value* unsaved(std::string_view key) const;
    bool write(std::string_view key, Value value);
    // Saves what is kept unsaved, key by key, up to the first that fails.
    bool saveUnsaved();
    bool upsert(const std::string& key, const Value& value);

    sqlite3* db_;
    sqlite3_stmt* select_;
    sqlite3_stmt* upsert_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> unsaved_;
    std::string unsavedReason_;
    // The prepared statements are shared state, even for reads.
    mutable std::mutex mutex_;
};

}  // namespace gc
