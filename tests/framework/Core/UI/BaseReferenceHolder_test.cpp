/*
 * Checks holders that give out scene objects, numbers and colours by name, using one fixture whose
 * "Card" object carries a button, an image and two boxed values. Entries are put in DataRefs while
 * the object is inactive, and the set-up that makes them answer runs when the object becomes
 * active or at the first object lookup. The tests query a holder awake, asleep, with a repeated
 * name and on an instantiated copy, then through components that forward to it. Failures are
 * checked by returned value and by log line, so the log is cleared before silence is asserted.
 */
#include "framework/Core/UI/BaseReferenceHolder.h"

#include "framework/Core/UI/BindObjectMono.h"
#include "framework/Core/UI/MonoReferenceHolder.h"
#include "framework/Core/UI/UIBaseItem.h"
#include "framework/Core/UI/UIRefMono.h"
#include "tests/framework/support/FrameworkTest.h"

#include "engine/core/game_object.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace Zarvo {
namespace {

using engine::Boxed;
using ::testing::ElementsAre;

class ReferenceHolderTest : public testing::FrameworkTest {
protected:
    // "Card": a holder naming its "Play" button and "Icon" image and two values.
    engine::GameObject* MakeCard(bool active = true)
    {
        engine::GameObject* card = engine::GameObject::Create("Card");
        // Inactive before the holder is added, so that its waking waits until DataRefs is filled.
        // On an active card the set-up would run with an empty list.
        card->SetActive(false);
        engine::GameObject* play = engine::GameObject::Create("Play");
        play->transform()->SetParent(card->transform());
        play->AddComponent<engine::Button>();
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(card->transform());
        icon->AddComponent<engine::Image>();
        auto* holder = card->AddComponent<MonoReferenceHolder>();
        // Kind and payload are independent: "Speed" and "Tint" carry component kinds but hold
        // boxed values, so GetValue and GetColor read them.
        holder->DataRefs = {RefData("Play", EComponentType::Button, play),
            RefData("Icon", EComponentType::Image, icon), RefData("Speed", EComponentType::Text, Boxed(2.5f)),
            RefData("Tint", EComponentType::Image, Boxed(engine::Color(1.0f, 0.5f, 0.0f, 1.0f)))};
        // With `active` false the holder stays asleep and its entries are not yet set up.
        card->SetActive(active);
        return card;
    }
    // Flattens Foreach into "name=object" strings, so that one ElementsAre checks both the order
    // and the pairing. A null object would show as "-".
    static std::vector<std::string> Visited(IReferenceHolder& holder)
    {
        std::vector<std::string> names;
        holder.Foreach([&](const std::string& name, engine::Object* object) {
            names.push_back(name + "=" + (object != nullptr ? object->name() : "-"));
        });
        return names;
    }
};

TEST_F(ReferenceHolderTest, LookupsAnswerByNameAndClassAndSayWhatIsMissing)
{
    engine::GameObject* card = MakeCard();
    auto* holder = card->GetComponent<BaseReferenceHolder>();
    // Activating the card in MakeCard has already run the set-up, with no lookup needed first.
    EXPECT_TRUE(holder->hasInit);
    EXPECT_EQ(holder->GetRef<engine::Button>("Play"),
        card->transform()->Find("Play")->gameObject()->GetComponent<engine::Button>());
    EXPECT_NE(holder->GetRef<engine::Behaviour>("Play"), nullptr) << "an is-a match";
    log().Clear();
    // "Icon" exists but holds an image, so asking for a button gives null silently. An unknown
    // name such as "Banner" also gives null but writes a line, unless the second argument is true.
    EXPECT_EQ(holder->GetRef<engine::Button>("Icon"), nullptr);
    EXPECT_TRUE(log().lines().empty()) << "another class: none, and no line";
    EXPECT_EQ(holder->GetRef<engine::Image>("Banner"), nullptr);
    EXPECT_TRUE(log().Contains("Miss Ref Banner"));
    log().Clear();
    EXPECT_EQ(holder->GetRef<engine::Image>("Banner", true), nullptr);
    EXPECT_TRUE(log().lines().empty());

    EXPECT_EQ(holder->GetValue("Speed"), 2.5f);
    // Missing values fall back to 0 and to white, so a caller cannot tell an absent number from
    // one stored as 0.
    EXPECT_EQ(holder->GetValue("Nothing"), 0.0f);
    EXPECT_EQ(holder->GetColor("Tint"), engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(holder->GetColor("Nothing"), engine::Color::white);
    EXPECT_THAT(Visited(*holder), ElementsAre("Play=Play", "Icon=Icon")) << "values are not visited";

    engine::Object::DestroyImmediate(card);
}

TEST_F(ReferenceHolderTest, ValuesWaitForTheHolderToWakeAndLookupsSetItUp)
{
    engine::GameObject* card = MakeCard(false);
    auto* holder = card->GetComponent<BaseReferenceHolder>();
    EXPECT_FALSE(holder->hasInit);
    // Reading a value does not start the set-up, so the answer is the fallback 0 although DataRefs
    // already holds 2.5. The GetRef that follows does start it, and then the same call gives 2.5.
    EXPECT_EQ(holder->GetValue("Speed"), 0.0f);
    EXPECT_NE(holder->GetRef<engine::Image>("Icon"), nullptr);
    EXPECT_EQ(holder->GetValue("Speed"), 2.5f);
}

TEST_F(ReferenceHolderTest, ARepeatedNameStopsTheSetUpThere)
{
    engine::GameObject* object = engine::GameObject::Create("Broken");
    object->SetActive(false);
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    auto* holder = object->AddComponent<BaseReferenceHolder>();
    holder->DataRefs = {RefData("Same", EComponentType::SceneObject, a),
        RefData("Same", EComponentType::SceneObject, b), RefData("Later", EComponentType::SceneObject, b)};
    // The set-up takes entries in order and stops at the second "Same". The first object keeps the
    // name, and "Later" is never reached, so looking it up reports it as missing.
    object->SetActive(true);
    EXPECT_TRUE(log().Contains("An item with the same key has already been added. Key: Same"));
    EXPECT_EQ(holder->GetRef<engine::GameObject>("Same"), a);
    EXPECT_EQ(holder->GetRef<engine::GameObject>("Later"), nullptr);
    EXPECT_TRUE(log().Contains("Miss Ref Later"));
}

TEST_F(ReferenceHolderTest, ACopyOfATemplateAnswersWithItsOwnObjects)
{
    engine::Resources::RegisterPrefab("UI/Card", [this] { return MakeCard(); });
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/Card");
    engine::GameObject* copy = engine::Object::Instantiate(prefab);
    auto* holder = copy->GetComponent<BaseReferenceHolder>();
    engine::Button* play = holder->GetRef<engine::Button>("Play");
    ASSERT_NE(play, nullptr);
    // Template and copy both have a child called "Play", so the parent is what proves that the
    // button belongs to the copy.
    EXPECT_EQ(play->gameObject()->transform()->parent(), copy->transform());

    // Called directly rather than by destroying the object, so that the holder can still be read
    // afterwards. It empties the entry list as well as both lookups.
    holder->OnDestroy();
    EXPECT_TRUE(holder->DataRefs.empty());
    EXPECT_TRUE(holder->objectRefs.empty());
    EXPECT_TRUE(holder->valueRefs.empty());
}

// A level button of a campaign screen.
class LevelButton : public BindObjectMono { };

TEST_F(ReferenceHolderTest, ComponentsForwardToTheHolderOnTheirObject)
{
    engine::GameObject* card = MakeCard();
    auto* level = card->AddComponent<LevelButton>();
    // LevelButton adds no code, so this answer comes from its base class and the holder on the
    // same card.
    EXPECT_NE(level->GetRef<engine::Image>("Icon"), nullptr);
    EXPECT_EQ(level->ReferenceHolder(), card->GetComponent<BaseReferenceHolder>());
    log().Clear();
    // The silencing argument is passed on to the holder: null, and no line.
    EXPECT_EQ(level->GetRef<engine::Image>("Nope", true), nullptr);
    EXPECT_TRUE(log().lines().empty());
    std::vector<std::string> names;
    level->IterateRefs([&](const std::string& name, engine::Object*) { names.push_back(name); });
    EXPECT_THAT(names, ElementsAre("Play", "Icon"));

    auto* refMono = card->AddComponent<UIRefMono>();
    EXPECT_NE(refMono->GetRef<engine::Button>("Play"), nullptr);
    refMono->AddBindRef();
    // The card already has a holder, so AddBindRef only says so.
    EXPECT_TRUE(log().Contains("ReferenceHolder already exists."));

    // Without a holder: the error line, then a holder added later is found again.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* lonely = bare->AddComponent<UIRefMono>();
    // The line is there before any lookup is made, because the component looks for its holder as
    // soon as it is added to an active object.
    EXPECT_TRUE(log().Contains("IReferenceHolder component is missing on Bare"));
    EXPECT_EQ(lonely->GetRef<engine::Button>("Play"), nullptr);
    lonely->AddBindRef();
    EXPECT_TRUE(log().Contains("ReferenceHolder added."));
    EXPECT_NE(lonely->ReferenceHolder(), nullptr);

    auto* item = bare->AddComponent<UIBaseItem>();
    // Bind looks for a holder on the given object itself. "Icon" is a child of the card, yet the
    // card's holder is not picked up.
    item->Bind(card->transform()->Find("Icon"));
    EXPECT_FALSE(item->Holder) << "the icon has no holder";
    EXPECT_EQ(item->HolderObject(), nullptr);
    item->Bind(card->transform());
    EXPECT_EQ(item->HolderObject(), card);
    EXPECT_NE(item->GetRef<engine::Button>("Play"), nullptr);
    // Bind takes a component too: `level` sits on the card, which leads to the card's holder.
    item->Bind(level);
    EXPECT_EQ(item->Holder.get(), card->GetComponent<BaseReferenceHolder>());
}

} // namespace
} // namespace Zarvo
