#include "level/LevelStart.h"

#include "level/gameMgr.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

// On creation, not on the first frame: the hero's fall recovery and the view's follow take
// where they stand from their first frame, which must already be the level's place. The
// level manager, earlier in the scene, has taken the level's number by now.
void LevelStart::onCreate() {
    gameMgr* manager = gameMgr::gm.get();
    if (!manager || level != gameMgr::selectedLevel)
        return;
    if (manager->player) {
        manager->player->transform().setPosition(heroStart);
        manager->player->transform().setEulerAngles({0, heading, 0});
    }
    if (manager->playerCam)
        manager->playerCam->transform().setEulerAngles({viewPitch, heading, 0});
}

void LevelStart::describe(ComponentRegistry& registry) {
    registry.describe<LevelStart>("LevelStart")
        .field("level", &LevelStart::level)
        .field("heroStart", &LevelStart::heroStart)
        .field("heading", &LevelStart::heading)
        .field("viewPitch", &LevelStart::viewPitch);
}

}  // namespace gc
