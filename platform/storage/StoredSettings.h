#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
// after; a write of the value already stored writes nothing. Several copies of the game may share
// the file: a write waits a while for another copy's lock (see open()). A write that still
// can't be saved is kept for the rest of the run (reads see it), tried again at every later
// write and when the store closes, and logged once. Values read are kept in memory until
// another copy commits to the file, which every call looks for once. Errors are written to the
// debug log, never thrown: the game plays on.
class StoredSettings {
  public:
    // The settings file's name inside the data folder.
    static constexpr std::string_view fileName = "settings.db";

    // Another copy of the game holds the lock for well under a millisecond a commit, so this
    // rides out a crowd of them; only something holding the file for seconds outlasts it.
    static constexpr std::chrono::milliseconds kLockWait{2000};

    // Never fails. A damaged file is moved aside (to "<file>.damaged-<unix time>", with its
    // -wal and -shm files) and replaced by a fresh one; a damaged -wal beside a sound file is
    // copied aside the same way and the values saved before it are kept; a file that can't be
    // opened at all gives an in-memory store. Each gets one line in the debug log.
    // `lockWait` is how long opening, and each write, waits for another copy's lock.
    static std::unique_ptr<StoredSettings> open(const std::filesystem::path& file,
                                                std::chrono::milliseconds lockWait = kLockWait);
    static std::unique_ptr<StoredSettings> openIn(const std::filesystem::path& dataFolder,
                                                  std::chrono::milliseconds lockWait = kLockWait);
    static std::unique_ptr<StoredSettings> inMemory();

    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    // True when saved; false when kept unsaved for now, as said above.
    bool setInt(std::string_view key, int value);
    bool setString(std::string_view key, std::string_view value);

    // Many keys in one call: one look for other copies' writes, and the writes committed
    // together in one transaction, so all of them are saved or all kept unsaved.
    struct IntSetting {
        std::string_view key;
        int value;
    };
    std::vector<int> getInts(std::span<const std::string_view> keys, int defaultValue) const;
    bool setInts(std::span<const IntSetting> settings);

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
                   sqlite3_stmt* dataVersion, std::filesystem::path file);

    using Value = std::variant<int, std::string>;
    // Empty for a key without a row, or whose row holds neither an int nor text.
    using Row = std::optional<Value>;

    // Forgets the rows read when another copy has written since the last look.
    void dropRowsIfChangedElsewhere() const;
    // What a read of the key gives: its unsaved value, else its row's; null for neither.
    const Value* visible(std::string_view key) const;
    const Row& row(std::string_view key) const;
    // Sets `failed` when the file could not be read.
    Row readRow(std::string_view key, bool* failed) const;
    bool write(std::span<const std::pair<std::string_view, Value>> values);
    // Saves everything kept unsaved in one commit, or nothing.
    bool saveUnsaved();
    bool upsertAll();
    bool upsert(const std::string& key, const Value& value);

    sqlite3* db_;
    sqlite3_stmt* select_;
    sqlite3_stmt* upsert_;
    sqlite3_stmt* dataVersion_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> unsaved_;
    std::string unsavedReason_;
    // Rows as last read or written by this store, valid while the file's data version, which
    // only other connections' commits change, stays the one seen.
    mutable std::map<std::string, Row, std::less<>> rows_;
    mutable long long seenDataVersion_ = -1;
    // The prepared statements are shared state, even for reads.
    mutable std::mutex mutex_;
};

}  // namespace gc
