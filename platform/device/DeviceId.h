#pragma once

#include <filesystem>
#include <string>

namespace gc {

// The device's unique identifier: 32 hexadecimal digits, made once at random and kept in the
// data folder, so it stays the same from run to run. A damaged file is replaced, with a line
// in the debug log.
class DeviceId {
  public:
    // Reads the identifier kept in `folder`, making and storing one when there is none.
    static std::string load(const std::filesystem::path& folder);
    // The identifier of the last load; empty before.
    static const std::string& current() { return current_; }

    static constexpr const char* kFileName = "device-id";

  private:
    static inline std::string current_;
};

}  // namespace gc
