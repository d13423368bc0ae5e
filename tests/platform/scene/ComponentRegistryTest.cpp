/*
 * Checks how described fields of a component are read from JSON and given back as text. The
 * fixture registers two component types before each test; a test then looks a field up by type and
 * name and applies it to an object. One type covers a value behind a getter and setter, the other
 * plain fields, some of them from a base class.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonTree.h"

namespace gc::test {
namespace {

// Resolves every path to null, which is enough here because no field under test refers to an
// object.
struct NoPaths : FieldContext {
    SceneObject* object(std::string_view) const override { return nullptr; }
};

// Keeps its level within 0 to 10, which only its setter knows.
class Dial : public Component {
  public:
    int level() const { return level_; }
    void setLevel(int level) {
        level_ = std::clamp(level, 0, 10);
        ++writes;
    }
    // Counts the setter's calls, which tells a refused value from one that was written and
    // clamped.
    int writes = 0;

  private:
    int level_ = 3;
};

// Shared fields of a base that does not start where its derived class does.
struct Padding {
    virtual ~Padding() = default;
    double unused[4] = {};
};
class Tint {
  public:
    float strength = 0;
    int uses = 0;
    static void describeFields(FieldsBuilder<Tint>& fields) {
        fields.field("strength", &Tint::strength).state("uses", &Tint::uses);
    }
};
class Lens : public Component, public Padding, public Tint {
  public:
    float zoom = 1;
};

class ComponentRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.describe<Dial>("Dial").property("level", &Dial::level, &Dial::setLevel);
        registry.describe<Lens>("Lens").fieldsOf(&Tint::describeFields).field("zoom", &Lens::zoom);
    }
    // Both names must have been registered in SetUp, as the lookups' results are followed without
    // a check.
    const FieldInfo& field(const char* type, const char* name) {
        return *registry.find(type)->field(name);
    }
    ComponentRegistry registry;
};

TEST_F(ComponentRegistryTest, PropertyIsWrittenThroughTheSetterAndReadThroughTheGetter) {
    // Each value passes through the clamp, so 42 is kept as 10 and -5 as 0, and the text shows the
    // kept value, not the written one.
    const std::pair<const char*, int> cases[] = {{"7", 7}, {"42", 10}, {"-5", 0}};
    for (const auto& [written, kept] : cases) {
        SCOPED_TRACE(written);
        Dial dial;
        field("Dial", "level").read(&dial, JsonTree::parse(written).root(), NoPaths());
        EXPECT_EQ(dial.level(), kept);
        EXPECT_EQ(dial.writes, 1);
        EXPECT_EQ(field("Dial", "level").text(&dial), std::to_string(kept));
    }
}

TEST_F(ComponentRegistryTest, RefusedValueNeverReachesTheSetter) {
    const FieldInfo& level = field("Dial", "level");
    EXPECT_EQ(level.expected, "an int");
    Dial dial;
    for (const char* bad : {"\"high\"", "2.5"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(level.read(&dial, JsonTree::parse(bad).root(), NoPaths()), FieldError);
    }
    // The level alone would not prove this, since a setter called with 3 would leave it unchanged.
    EXPECT_EQ(dial.writes, 0);
    EXPECT_EQ(dial.level(), 3);
}

TEST_F(ComponentRegistryTest, BaseFieldsReachTheBaseInsideTheDescribedClass) {
    Lens lens;
    const TypeInfo& type = *registry.find("Lens");
    // Fields of the base and of the class itself are all read through this one pointer, so the
    // base's have to find their own way to the Tint part.
    void* self = type.self(lens);
    type.field("strength")->read(self, JsonTree::parse("0.5").root(), NoPaths());
    type.field("zoom")->read(self, JsonTree::parse("2").root(), NoPaths());
    EXPECT_EQ(lens.strength, 0.5f);
    EXPECT_EQ(lens.zoom, 2);
    EXPECT_EQ(type.field("strength")->text(self), "0.5");
    // A strength written at the wrong offset could land in the padding that comes before Tint.
    EXPECT_EQ(lens.unused[0], 0);
    // What the base keeps for itself stays so in every class built on it.
    ASSERT_NE(type.field("uses"), nullptr);
    EXPECT_FALSE(type.field("uses")->sceneSet);
}

}  // namespace
}  // namespace gc::test
