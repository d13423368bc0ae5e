/*
 * Loads device ids from temporary folders and checks that an id is 32 lower-case hex digits, is
 * kept in its folder and replaces a damaged one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../TempFolder.h"
#include "platform/device/DebugLog.h"
#include "platform/device/DeviceId.h"

namespace gc::test {
namespace {

bool hex32(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(DeviceId, IsMadeOnceAndStaysTheSameInTheNextRun) {
    TempFolder data;
    const std::string first = DeviceId::load(data.path());
    EXPECT_TRUE(hex32(first)) << first;
    // A second load from the same folder plays the part of the next run.
    EXPECT_EQ(DeviceId::load(data.path()), first);
    EXPECT_EQ(DeviceId::current(), first);

    TempFolder other;
    EXPECT_NE(DeviceId::load(other.path()), first);
}

TEST(DeviceId, ADamagedFileIsReplacedAndLogged) {
    DebugLog::setSink(nullptr);
    DebugLog::clear();
    // The last entry has the right length, but upper-case digits don't count.
    for (const char* damaged : {"", "not-an-id", "0123456789ABCDEF0123456789ABCDEF"}) {
        SCOPED_TRACE(damaged);
        TempFolder data;
        std::ofstream(data / DeviceId::kFileName) << damaged;
        const std::string id = DeviceId::load(data.path());
        EXPECT_TRUE(hex32(id)) << id;
        EXPECT_EQ(DeviceId::load(data.path()), id);
    }
    // Each damaged file must log at least one line.
    EXPECT_GE(DebugLog::lines().size(), 3u);
    DebugLog::setSink(&std::cerr);
}

}  // namespace
}  // namespace gc::test
