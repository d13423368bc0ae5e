#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/storage/StoredSettings.h"

namespace gc::test {

// A fresh in-memory store as the process-wide stored settings.
class SettingsFixture : public ::testing::Test {
  protected:
    SettingsFixture() { StoredSettings::setCurrent(settings.get()); }
    ~SettingsFixture() override { StoredSettings::setCurrent(nullptr); }
    std::unique_ptr<StoredSettings> settings = StoredSettings::inMemory();
};

}  // namespace gc::test
