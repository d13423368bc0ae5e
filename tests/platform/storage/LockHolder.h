#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace gc::test {

// Another process holding a settings file's write lock, as something busy with the file for a
// long time would: from construction until release(), or for `holdMs` when that is given.
class LockHolder {
  public:
    explicit LockHolder(const std::filesystem::path& file, int holdMs = -1) : file_(file) {
        if (pipe(taken_) != 0 || pipe(release_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            sqlite3* db = nullptr;
            const bool locked =
                sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            char c = locked ? 'y' : 'n';
            if (write(taken_[1], &c, 1) != 1)
                _exit(1);
            if (holdMs >= 0)
                usleep(static_cast<useconds_t>(holdMs) * 1000);
            else if (read(release_[0], &c, 1) < 0)
                _exit(1);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        char c = 'n';
        held_ = pid_ > 0 && read(taken_[0], &c, 1) == 1 && c == 'y';
    }
    ~LockHolder() {
        release();
        for (int fd : {taken_[0], taken_[1], release_[0], release_[1]})
            if (fd >= 0)
                close(fd);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Whether the lock was taken.
    bool held() const { return held_; }
    const std::filesystem::path& file() const { return file_; }

    // Lets go of the lock (at once, or when `holdMs` is up) and waits for the process to end.
    void release() {
        if (pid_ <= 0)
            return;
        const char c = 'r';
        if (write(release_[1], &c, 1) != 1)
            kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    std::filesystem::path file_;
    int taken_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool held_ = false;
};

}  // namespace gc::test
