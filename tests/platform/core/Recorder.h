#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace gc::test {

// Writes each lifecycle call it receives into a shared journal as "name:call".
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    bool recordSteps = false;  // physics steps fall on whichever frames cross 0.02 s

  protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onPhysicsStep() override {
        if (recordSteps)
            note("step");
    }
    void onDisable() override { note("disable"); }

  private:
    void note(const char* call) { journal_.push_back(name_ + ":" + call); }
    std::vector<std::string>& journal_;
    std::string name_;
};

}  // namespace gc::test
