#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gc {

class Component;

struct RunningSequence {
    Sequence::Handle handle;
    Ref<Component> host;
    double resumeAt = 0;
    std::uint64_t resumeFrame = 0;
    bool stopped = false;

    ~RunningSequence() {
        if (handle)
            handle.destroy();
    }
};

// Owns every running timed sequence and resumes those whose wait is over.
class SequenceRunner {
  public:
    SequenceHandle start(Component& host, Sequence sequence);
    void resumeDue();
    // Drops the sequences whose host is gone; call before the host's memory is freed.
    void dropOrphans();
    void clear() { running_.clear(); }
    std::size_t size() const { return running_.size(); }

  private:
    // Runs until the next wait; false when the sequence has finished.
    bool step(RunningSequence& s);

    std::vector<std::shared_ptr<RunningSequence>> running_;
};

}  // namespace gc
