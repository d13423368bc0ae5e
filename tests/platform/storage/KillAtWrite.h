#pragma once

#include <functional>

namespace gc::test {

// A crash at a chosen moment of saving: the process is killed just before its n-th change to a
// file through SQLite (a write, a truncation or a deletion), so changes 1 to n − 1 are on disk
// and none after.
class KillAtWrite {
  public:
    enum class Outcome { killed, finished, failed };

    // In inChild's work: the n-th change from now on (n ≥ 1) is never made. Only files opened
    // inside the work are watched.
    static void arm(int n);

    // Runs `work` in a child process. `failed` when the work threw or the child ended any other
    // way than killed by the armed change or running to its end.
    static Outcome inChild(const std::function<void()>& work);

    // Crashes `work` at every change it makes, one child a change, and then lets it run to its
    // end: for n = 1, 2, … `prepare()` in this process, `work(n)` in a child, which is to call
    // arm(n) where the changes of interest start, and `check(outcome)` here, until a child
    // finishes. A child that fails, or more than `maxChanges` changes, is a test failure.
    static void atEveryChange(const std::function<void()>& prepare,
                              const std::function<void(int n)>& work,
                              const std::function<void(Outcome)>& check, int maxChanges = 200);
};

}  // namespace gc::test
