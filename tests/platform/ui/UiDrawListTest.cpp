/*
 * Lays out small scenes and checks the flat list of items that uiDrawList makes of them. The list
 * is read right after ui.layOut(), since the screen rectangles come from that pass. The order
 * matters as much as the content: what comes later in the list is drawn on top.
 */
#include "UiFixture.h"

#include <fstream>
#include <iostream>

#include "platform/device/DebugLog.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/SpriteLibrary.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDrawList.h"
#include "tests/platform/TempFolder.h"

namespace gc::test {
namespace {

using UiDrawListTest = UiFixture;

TEST_F(UiDrawListTest, ShowsWhatIsShownFromTheBottomUpWithTextScaledByTheCanvas) {
    SceneObject& overlay = engine.createObject("Overlay");
    // Made before the panel yet expected last in the list, so sort order decides between canvases,
    // not the order of calls here.
    overlay.addComponent<Canvas>().sortOrder = 1;
    add(overlay, "Banner", {{0, 0}, {1, 0}, {0, 0}, {0, 50}, {.5f, 0}})
        .getComponent<UiImage>()
        ->colour = {1, 0, 0, 1};

    SceneObject& panel = add(*canvasObject, "Panel", {{0, 0}, {1, 1}, {0, 0}, {0, 0}});
    SceneObject& title = panel.createChild("Title");
    // Hangs from the panel's top edge: in canvas units it spans y 620 to 720, which at scale 2
    // becomes 1240 with height 200.
    addRect(title, {{0, 1}, {1, 1}, {0, 0}, {0, 100}, {.5f, 1}});
    TextLabel& label = title.addComponent<TextLabel>();
    label.text = "Garage";
    label.fontSize = 40;
    label.alignment = TextAlignment::Centre;
    // An inactive object and a disabled image are two ways to be left out; neither may add to the
    // three items expected below.
    add(panel, "Hidden", {}).setActive(false);
    SceneObject& off = add(panel, "Off", {});
    off.getComponent<UiImage>()->setEnabled(false);

    InputState::current().setScreen({2560, 1440}, 320);  // twice the reference
    ui.layOut();
    const std::vector<UiDrawItem> items = uiDrawList(ui);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Image);  // the panel, under its title
    expectRect(items[0].screen, {0, 0}, {2560, 1440});
    EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "Garage");
    EXPECT_FLOAT_EQ(items[1].pixelSize, 80);
    EXPECT_EQ(items[1].alignment, TextAlignment::Centre);
    expectRect(items[1].screen, {0, 1240}, {2560, 200});
    EXPECT_EQ(items[2].colour, glm::vec4(1, 0, 0, 1));  // the higher canvas on top
}

TEST_F(UiDrawListTest, AnImageShowsItsPictureElseItsNamedSpriteElseItsColour) {
    DebugLog::setSink(nullptr);
    TempFolder sprites;
    const std::vector<std::uint8_t> png = ImageCodec::encodePng(Texture(2, 2));
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the library looks for it.
    std::ofstream(sprites / "logo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    SpriteLibrary library(sprites.path());
    SpriteLibrary::setCurrent(&library);
    const auto made = std::make_shared<Sprite>();

    struct Case {
        const char* what;
        const char* sprite;
        std::shared_ptr<const Sprite> picture;
        std::shared_ptr<const Sprite> shown;
    };
    const Case cases[] = {
        {"a picture made at run time, over the name", "logo", made, made},
        {"the named sprite", "logo", nullptr, library.find("logo")},
        {"a name with no picture", "nothing", nullptr, nullptr},
        {"no name", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiImage& image = *add(*canvasObject, c.what, {}).getComponent<UiImage>();
        image.sprite = c.sprite;
        image.picture = c.picture;
        ui.layOut();
        const std::vector<UiDrawItem> items = uiDrawList(ui);
        // Images pile up on the canvas from case to case; the newest is the last sibling and
        // therefore the last item.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().picture, c.shown);
    }
    // Had the lookup failed, the named case would have compared null with null and passed without
    // proving anything.
    ASSERT_TRUE(library.find("logo"));
    // The library is a local, so the current pointer must be cleared before it goes out of scope.
    SpriteLibrary::setCurrent(nullptr);
    DebugLog::setSink(&std::cerr);
}

}  // namespace
}  // namespace gc::test
