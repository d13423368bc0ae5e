/*
 * Flattens the canvases' object trees into a list of draw items by walking each tree depth first.
 * An object's items are appended before its children's, so the list order is the drawing order. It
 * reads the screen rectangles and scale left by the last layout pass, so layout has to run first.
 */
#include "platform/ui/UiDrawList.h"

#include "platform/image/SpriteLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace gc {

namespace {

// Null for an empty name or while there is no current library.
std::shared_ptr<const Sprite> namedSprite(const std::string& name) {
    SpriteLibrary* library = SpriteLibrary::current();
    return library && !name.empty() ? library->find(name) : nullptr;
}

void gather(const SceneObject& o, const Canvas& canvas, std::vector<UiDrawItem>& out) {
    // Leaves out the whole subtree, children included.
    if (!o.activeInHierarchy())
        return;
    // An object without a UiRect adds no item itself, but its children are still visited.
    if (const UiRect* r = o.getComponent<UiRect>()) {
        const Rect screen = r->screenRect();
        for (const auto& c : o.components()) {
            if (!c->enabled())
                continue;
            if (const auto* image = dynamic_cast<const UiImage*>(c.get())) {
                UiDrawItem item;
                item.screen = screen;
                item.colour = image->colour;
                // A picture set directly on the image wins over its sprite name.
                item.picture = image->picture ? image->picture : namedSprite(image->sprite);
                out.push_back(std::move(item));
            } else if (const auto* label = dynamic_cast<const TextLabel*>(c.get())) {
                UiDrawItem item;
                item.kind = UiDrawItem::Kind::Text;
                item.screen = screen;
                item.colour = label->colour;
                item.text = label->text;
                // Canvas units to screen pixels: size 24 at scale 1.5 gives 36. The scale is that
                // of the canvas the walk began from, even below a nested one.
                item.pixelSize = label->fontSize * canvas.scale();
                item.alignment = label->alignment;
                out.push_back(std::move(item));
            }
        }
    }
    for (const auto& child : o.children())
        gather(*child, canvas, out);
}

}  // namespace

std::vector<UiDrawItem> uiDrawList(const UiSystem& ui) {
    std::vector<UiDrawItem> out;
    for (const Canvas* canvas : ui.canvases())
        gather(canvas->object(), *canvas, out);
    return out;
}

}  // namespace gc
