/*
 * Checks that the buttons placed in the scenes are wired to the operations the screens need,
 * without pressing them. A test opens a scene and names its root objects; the tree below each root
 * is walked, and every button's click bindings are turned into text such as
 * "startMenu.RateAndMoreApps(1)". Those texts are then compared with the expected click sound and
 * with a list of required operations. The scene must be open before the roots are looked up.
 */
#include <cstring>
#include <map>
#include <set>

#include "MainSceneFixture.h"
#include "platform/scene/Event.h"
#include "toolkit/IButton.h"

namespace gc::test {
namespace {

// "Component.operation(arg)", as the tables of the screens name a button's operation.
std::string describe(const Binding& b) {
    // The argument holds one of several types, and get_if gives null for those it does not hold,
    // so a binding without a matching argument ends as the bare name. Strings get quotes, objects
    // give their name: LoadScene("main") but hideDialog(LevelLockedDialog). The required lists
    // must be spelled the same way.
    std::string s = b.component->name + "." + b.operation->name;
    if (const int* i = std::get_if<int>(&b.arg))
        s += "(" + std::to_string(*i) + ")";
    else if (const std::string* t = std::get_if<std::string>(&b.arg))
        s += "(\"" + *t + "\")";
    else if (const auto* o = std::get_if<Ref<SceneObject>>(&b.arg))
        s += "(" + ((*o) ? (*o)->name() : std::string("none")) + ")";
    return s;
}

class ScreensContent : public MainSceneFixture {
  protected:
    // The objects with a button under `screens`, and what each one's click calls.
    std::map<std::string, std::vector<std::string>> buttonsUnder(
        const std::vector<std::string>& screens) {
        // The result is keyed by path and the calls are appended, so roots that overlap would list
        // a button's calls twice. Pass roots that do not contain one another.
        std::map<std::string, std::vector<std::string>> out;
        for (const std::string& path : screens)
            collect(at(path), out);
        return out;
    }
    // Walks the tree depth first and adds to `out` as it goes. The entry is made before the
    // bindings are read, so a button bound to nothing stays in the map with an empty list and
    // fails the count in expectButtons.
    void collect(SceneObject& o, std::map<std::string, std::vector<std::string>>& out) {
        if (auto* button = o.getComponent<IButton>()) {
            auto& calls = out[o.path()];
            for (const Binding& b : button->onClick.bindings())
                calls.push_back(describe(b));
        } else {
            const std::string& name = o.name();
            // Catches an object that looks like a button but lacks the component: "PlayButton"
            // would be reported, while an object named just "Button" passes, as the name must be
            // longer than the ending.
            for (std::string end : {"Button", "Arrow"})
                EXPECT_FALSE(name.size() > end.size() &&
                             name.compare(name.size() - end.size(), end.size(), end) == 0)
                    << o.path() << " is named as a button but is none";
        }
        // Children are visited below buttons too, so a button nested in another one is still
        // found.
        for (const auto& child : o.children())
            collect(*child, out);
    }

    // Each button sounds its click first, then does what its screen says; between them the
    // buttons call every operation in `required`.
    void expectButtons(const std::vector<std::string>& screens, const std::string& clickSound,
                       const std::vector<std::string>& required) {
        // Pools what the buttons do over all the given screens, so a required operation counts on
        // whichever screen it is found.
        std::set<std::string> bound;
        for (const auto& [path, calls] : buttonsUnder(screens)) {
            SCOPED_TRACE(path);
            // The assertion leaves the function when it fails, which keeps front() and begin() + 1
            // from being used on an empty list. The required operations are then not looked at.
            ASSERT_GE(calls.size(), 2u) << "the click sound and what the button does";
            EXPECT_EQ(calls.front(), clickSound);
            // The first call is left out, so the click sound cannot stand in for a required
            // operation.
            bound.insert(calls.begin() + 1, calls.end());
        }
        // Only absence is reported: a button may call further operations that the list does not
        // name.
        for (const std::string& op : required)
            EXPECT_TRUE(bound.count(op)) << "no button calls " << op;
    }
};

// The whole canvas is searched, so it does not matter which panel holds a button. Operations that
// take a selector are listed once per value, since each value needs a button of its own.
TEST_F(ScreensContent, EveryMenuOperationHasItsButton) {
    engine.openScene("menu");
    std::vector<std::string> required = {"startMenu.PlayButton",
                                         "startMenu.backButton_LevelsPanel",
                                         "startMenu.upgradeButton",
                                         "startMenu.backButton_UpgradePanel",
                                         "startMenu.RateAndMoreApps(1)",
                                         "startMenu.RateAndMoreApps(2)",
                                         "startMenu.settingsDialogON",
                                         "startMenu.settingsDialogOFF",
                                         "startMenu.soundsOn",
                                         "startMenu.soundsOff",
                                         "startMenu.ExitDialogON",
                                         "startMenu.ExitDialogOFF",
                                         "startMenu.exitGame",
                                         "startMenu.hideDialog(LevelLockedDialog)",
                                         "startMenu.hideDialog(NotEnoughCashDialog)",
                                         "levelSelection.levelLocked_Clicked",
                                         "upgradeCharacter.upgradeAttributes(1)",
                                         "upgradeCharacter.upgradeAttributes(2)",
                                         "upgradeCharacter.RewardedVideoButtonCashAward",
                                         "vehiclePurchasing1.RightArrow",
                                         "vehiclePurchasing1.LeftArrow",
                                         "vehiclePurchasing1.PurchaseVehicle",
                                         "vehiclePurchasing1.NextButton"};
    // Adds LoadLevel(1) to LoadLevel(10), so a level without a button is reported by its number.
    for (int level = 1; level <= 10; ++level)
        required.push_back("levelSelection.LoadLevel(" + std::to_string(level) + ")");
    expectButtons({"Canvas"}, "startMenu.button_Clicked", required);
}

TEST_F(ScreensContent, EveryInGameOperationHasItsButton) {
    // Level 1 is enough here, as the test reads the wiring of the screens and does not play the
    // level.
    openLevel(1);
    expectButtons(
        {"@uiManager.objectivesDialog", "@uiManager.CombatTutorialPanel", "@uiManager.pausePanel",
         "@uiManager.LevelfailedPanel", "@uiManager.levelCompletePanel",
         "@uiManager.gameplay_buttons[0]"},
        "uiManager.button_Clicked",
        {"uiManager.startGame", "uiManager.HideCombatTutorial", "uiManager.PauseResumeGame(1)",
         "uiManager.PauseResumeGame(2)", "uiManager.LoadScene(\"main\")",
         "uiManager.LoadScene(\"menu\")", "uiManager.loadNextLevel"});
}

}  // namespace
}  // namespace gc::test
