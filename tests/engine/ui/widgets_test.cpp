/*
 * Exercises the toggle, slider, dropdown and input field through simulated taps, drags and keys. A
 * shared fixture builds graphics under the canvas, and each widget's own fixture assembles its
 * parts, connects listeners that record what is raised, and runs a frame before the test starts.
 * The tests then compare three things: the widget's value, the recorded events, and what is shown.
 * Setters with a silent variant are checked against those records, so the order in which values
 * are set and records cleared matters.
 */
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_module.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/support/ui_scene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using testing::ElementsAre;

class WidgetsTest : public lanesplit::testing::UISceneTest {
protected:
    WidgetsTest()
        : UISceneTest(Pointers::On)
    {
    }

    // A graphic of `size` under `parent`, centred on it.
    template <typename T = Image>
    T* Make(const char* name, Transform* parent, Vector2 size)
    {
        auto* graphic = GameObject::Create(name)->AddComponent<T>();
        graphic->transform()->SetParent(parent, false);
        graphic->rectTransform()->SetSizeDelta(size);
        return graphic;
    }
    // Stretched over its parent, `inset` inside each edge.
    template <typename T = Image>
    T* Stretch(const char* name, Transform* parent, float inset = 0.0f)
    {
        // With the anchors spread to the parent's corners, a negative size delta shrinks the
        // graphic equally on both sides: an inset of 4 in a 200 x 30 parent leaves 192 x 22.
        T* graphic = Make<T>(name, parent, {-2 * inset, -2 * inset});
        graphic->rectTransform()->SetAnchorMin(Vector2::zero);
        graphic->rectTransform()->SetAnchorMax(Vector2::one);
        return graphic;
    }
    // A bare rectangle filling its parent, with no graphic of its own. The slider's fill and
    // handle are anchored inside such areas.
    RectTransform* Area(const char* name, Transform* parent)
    {
        GameObject* object = GameObject::Create(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(parent, false);
        rect->SetAnchorMin(Vector2::zero);
        rect->SetAnchorMax(Vector2::one);
        rect->SetSizeDelta(Vector2::zero);
        return rect;
    }
};

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsGraphic)
{
    auto* box = Make("Toggle", canvas_->transform(), {40, 40});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    auto* check = Make("Checkmark", box->transform(), {30, 30});
    toggle->SetGraphic(check);
    std::vector<bool> changes;
    toggle->onValueChanged().Add([&changes](bool on) { changes.push_back(on); });
    Frame();
    EXPECT_FALSE(toggle->isOn());
    // The check mark is hidden by its tint and not by switching its object off.
    EXPECT_FLOAT_EQ(check->tintColor().a, 0.0f);

    Tap({400, 300});
    EXPECT_TRUE(toggle->isOn());
    // The state changes at the tap, but the tint needs frames to follow it.
    Frames(10);
    EXPECT_FLOAT_EQ(check->tintColor().a, 1.0f) << "faded in over 0.1 s";
    Tap({400, 300});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_THAT(changes, ElementsAre(true, false));

    // The toggle is already off, so this raises nothing, as the final list of changes confirms.
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    toggle->SetToggleTransition(Toggle::ToggleTransition::None);
    toggle->SetIsOnWithoutNotify(false);
    // Read with no frame in between, so a fade would still show here.
    EXPECT_FLOAT_EQ(check->tintColor().a, 0.0f) << "no transition: at once";
    toggle->SetInteractable(false);
    // The tap reaches a toggle that takes no input, so neither the state nor the record changes.
    Tap({400, 300});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_THAT(changes, ElementsAre(true, false));
}

class SliderTest : public WidgetsTest {
protected:
    // A 200 x 20 slider centred at (400, 300): x runs from 300 to 500.
    SliderTest()
    {
        auto* background = Make("Slider", canvas_->transform(), {200, 20});
        slider_ = background->gameObject()->AddComponent<Slider>();
        fill_ = Stretch("Fill", Area("Fill Area", background->transform()))->rectTransform();
        // The slider sets the handle's anchors from bottom to top of this area, so a height of 0
        // here means the full height; the width stays 20.
        handle_
            = Make("Handle", Area("Handle Slide Area", background->transform()), {20, 0})->rectTransform();
        slider_->SetFillRect(fill_);
        slider_->SetHandleRect(handle_);
        // A range of 0 to 100 over 200 pixels: two pixels for each unit.
        slider_->SetMaxValue(100);
        slider_->SetWholeNumbers(true);
        // Added after the range and rounding are set, so whatever those setters raise is not
        // recorded.
        slider_->onValueChanged().Add([this](float v) { values_.push_back(v); });
        Frame();
    }

    Slider* slider_ = nullptr;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
    std::vector<float> values_;
};

TEST_F(SliderTest, DragSetsTheValueAndRaisesOncePerChange)
{
    // A press beside the handle jumps there; each move sets the value the pointer points at.
    input().BeginTouch(0, {350, 300});
    Frame();
    // (350 - 300) / 200 x 100 = 25.
    EXPECT_FLOAT_EQ(slider_->value(), 25.0f);
    // These moves point at 50, 50.2, 75 and then twice past the end at x = 500. Only a rounded,
    // clamped value that differs from the last one is raised, so five moves give three changes.
    for (const float x : {400.0f, 400.4f, 450.0f, 600.0f, 650.0f}) {
        input().MoveTouch(0, {x, 300});
        Frame();
    }
    input().EndTouch(0);
    Frame();
    EXPECT_THAT(values_, ElementsAre(25.0f, 50.0f, 75.0f, 100.0f))
        << "50.2 rounds to 50; past the end stays 100";

    slider_->SetValue(75);
    EXPECT_FLOAT_EQ(slider_->normalizedValue(), 0.75f);
    EXPECT_EQ(fill_->anchorMin(), Vector2(0, 0));
    // The fill stretches from the start to the value, while both of the handle's anchors sit at
    // the value, which makes it a point that slides along.
    EXPECT_EQ(fill_->anchorMax(), Vector2(0.75f, 1));
    EXPECT_EQ(handle_->anchorMin(), Vector2(0.75f, 0));
    EXPECT_EQ(handle_->anchorMax(), Vector2(0.75f, 1));

    // A press on the handle keeps the grab point: no jump, then the value follows the pointer.
    slider_->SetValue(50);
    // The two SetValue calls above raise changes as well; they are dropped so that only the next
    // drag is recorded.
    values_.clear();
    // At 50 the handle covers x 390 to 410, so this press grabs it 5 pixels right of its centre.
    input().BeginTouch(0, {405, 300});
    Frame();
    EXPECT_TRUE(values_.empty());
    input().MoveTouch(0, {425, 300});
    Frame();
    input().EndTouch(0);
    Frame();
    // The grab offset is taken off: (425 - 5 - 300) / 2 = 60.
    EXPECT_THAT(values_, ElementsAre(60.0f));

    // Clamped to a new range, which raises the change; silent sets raise nothing.
    slider_->SetMaxValue(40);
    // Whole numbers apply to silent sets too: 10.6 becomes 11.
    slider_->SetValueWithoutNotify(10.6f);
    EXPECT_FLOAT_EQ(slider_->value(), 11.0f);
    slider_->SetInteractable(false);
    // A press at the left end would give 0 if the slider took input. The record keeps just the 60
    // from the drag and the 40 from the smaller range.
    Tap({300, 300});
    EXPECT_THAT(values_, ElementsAre(60.0f, 40.0f));
}

TEST_F(WidgetsTest, SliderDirectionsMeasureFromTheirStart)
{
    // One direction, with the value and the fill anchors that the same press must give. The two
    // reversed directions read 1 - 0.25 = 0.75, and their fill reaches from 0.25 to the far edge
    // at 1.
    struct Case {
        Slider::Direction direction;
        float value;
        Vector2 fillMin;
        Vector2 fillMax;
    };
    // A press at (350, 250) on a 200 x 200 slider centred at (400, 300): a quarter from the left
    // and from the bottom.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}},
        {Slider::Direction::RightToLeft, 0.75f, {0.25f, 0}, {1, 1}},
        {Slider::Direction::BottomToTop, 0.25f, {0, 0}, {1, 0.25f}},
        {Slider::Direction::TopToBottom, 0.75f, {0, 0.25f}, {1, 1}},
    };
    for (const Case& c : cases) {
        // Names the direction in a failure message, as all the cases share the same checks.
        SCOPED_TRACE(static_cast<int>(c.direction));
        auto* background = Make("Slider", canvas_->transform(), {200, 200});
        auto* slider = background->gameObject()->AddComponent<Slider>();
        RectTransform* fill = Stretch("Fill", Area("Fill Area", background->transform()))->rectTransform();
        slider->SetFillRect(fill);
        slider->SetDirection(c.direction);
        Tap({350, 250});
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_EQ(fill->anchorMin(), c.fillMin);
        EXPECT_EQ(fill->anchorMax(), c.fillMax);
        // Removed at once, because the next slider takes the same place and its tap must not meet
        // this one.
        Object::DestroyImmediate(background->gameObject());
    }
}

class DropdownTest : public WidgetsTest {
protected:
    // A 160 x 30 dropdown centred at (400, 300), its list template hanging from its bottom edge:
    // a content row at the top with one 20-high item, its toggle, check mark and label.
    DropdownTest()
    {
        auto* background = Make("Dropdown", canvas_->transform(), {160, 30});
        dropdown_ = background->gameObject()->AddComponent<Dropdown>();
        caption_ = Stretch<Text>("Label", background->transform());

        auto* templ = Make("Template", background->transform(), {0, 150});
        // Anchored to the dropdown's bottom edge with the pivot at its own top, and raised by 2:
        // the top lies at 285 + 2 = 287. A width delta of 0 gives it the dropdown's width.
        RectTransform* rect = templ->rectTransform();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 0});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, 2});
        GameObject* content = GameObject::Create("Content");
        auto* contentRect = content->AddComponent<RectTransform>();
        contentRect->SetParent(rect, false);
        contentRect->SetAnchorMin({0, 1});
        contentRect->SetAnchorMax({1, 1});
        contentRect->SetPivot({0.5f, 1});
        // The item is 20 high in a 28-high row, which leaves the margin of 4 above and below that
        // the opened list keeps.
        contentRect->SetSizeDelta({0, 28});
        contentRect->SetAnchoredPosition({0, 0});
        GameObject* item = GameObject::Create("Item");
        auto* itemRect = item->AddComponent<RectTransform>();
        itemRect->SetParent(contentRect, false);
        itemRect->SetAnchorMin({0, 0.5f});
        itemRect->SetAnchorMax({1, 0.5f});
        itemRect->SetSizeDelta({0, 20});
        // The item has to carry a toggle: the open list marks the current option with it, and a
        // template lacking an item is refused.
        auto* toggle = item->AddComponent<Toggle>();
        toggle->SetTargetGraphic(Stretch("Item Background", itemRect));
        toggle->SetGraphic(Make("Item Checkmark", itemRect, {20, 20}));
        auto* itemLabel = Stretch<Text>("Item Label", itemRect);

        // Set once the template is complete, with its item already in place.
        dropdown_->SetTemplateRect(rect);
        dropdown_->SetCaptionText(caption_);
        dropdown_->SetItemText(itemLabel);
        dropdown_->AddOptions({"Tilt", "Buttons", "Handlebar", "Gamepad"});
        // Connected after the options are added, so the record starts with the first choice a test
        // makes.
        dropdown_->onValueChanged().Add([this](int32_t v) { values_.push_back(v); });
        Frame();
    }

    // Looks the list up by name on each call, because it exists only while the dropdown is open.
    // Returns null once the list is gone.
    GameObject* List() const
    {
        Transform* found = dropdown_->transform()->Find("Dropdown List");
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // Call this only while the list is open, since the result of List() is used without a check.
    std::vector<std::string> ItemLabels() const
    {
        std::vector<std::string> labels;
        for (Text* text : List()->GetComponentsInChildren<Text>()) {
            labels.push_back(text->text());
        }
        return labels;
    }

    Dropdown* dropdown_ = nullptr;
    Text* caption_ = nullptr;
    std::vector<int32_t> values_;
};

TEST_F(DropdownTest, ClickOpensTheListAndAnItemChoosesItsOption)
{
    EXPECT_EQ(caption_->text(), "Tilt");
    // The template itself stays switched off; what opens is a separate object named "Dropdown
    // List".
    EXPECT_FALSE(dropdown_->templateRect()->gameObject()->activeSelf());

    Tap({400, 300});
    ASSERT_TRUE(dropdown_->IsExpanded());
    ASSERT_NE(List(), nullptr);
    EXPECT_THAT(ItemLabels(), ElementsAre("Tilt", "Buttons", "Handlebar", "Gamepad"));
    // Items are named by their index and their option's text, which the lookups here and below
    // rely on.
    ASSERT_NE(List()->transform()->Find("Content/Item 2: Handlebar"), nullptr);
    EXPECT_TRUE(List()->transform()->Find("Content/Item 0: Tilt")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(List()->transform()->Find("Content/Item 1: Buttons")->GetComponent<Toggle>()->isOn());
    // The list shrinks to its items (4 x 20, and 4 above and below them); its top overlaps the
    // dropdown's bottom edge (285) by 2, and item i is centred 14 + 20 i below that top.
    auto* list = dynamic_cast<RectTransform*>(List()->transform());
    // 4 x 20 + 8 = 88, not the 150 of the template.
    EXPECT_FLOAT_EQ(list->rect().height, 88.0f);
    EXPECT_FLOAT_EQ(list->GetWorldCorners()[1].y, 287.0f);
    Transform* third = List()->transform()->Find("Content/Item 2: Handlebar");
    EXPECT_FLOAT_EQ(third->position().y, 287.0f - 14.0f - 40.0f);

    // 233 is the centre of the third item just worked out: 287 - 14 - 40.
    Tap({400, 233});
    EXPECT_THAT(values_, ElementsAre(2));
    EXPECT_EQ(dropdown_->value(), 2);
    EXPECT_EQ(caption_->text(), "Handlebar");
    // The choice counts immediately, but the list fades first, and the dropdown is expanded until
    // the list is gone.
    Frames(10);
    EXPECT_FALSE(dropdown_->IsExpanded()) << "faded out and gone";
    EXPECT_EQ(List(), nullptr);
    // Nothing named "Blocker" may remain after closing.
    EXPECT_EQ(GameObject::Find("Blocker"), nullptr);

    // A tap beside the open list closes it; choosing the current option changes nothing.
    Tap({400, 300});
    ASSERT_TRUE(dropdown_->IsExpanded());
    // The open list covers x 320 to 480 and y 199 to 287, so this point is outside both it and the
    // dropdown.
    Tap({100, 500});
    Frames(10);
    EXPECT_FALSE(dropdown_->IsExpanded());
    Tap({400, 300});
    Tap({400, 233});
    Frames(10);
    EXPECT_FALSE(dropdown_->IsExpanded());
    // Still the single entry from before: neither closing the list nor picking option 2 again was
    // raised.
    EXPECT_THAT(values_, ElementsAre(2));

    // Values are clamped to the options; a silent set raises nothing.
    dropdown_->SetValue(9);
    dropdown_->SetValueWithoutNotify(0);
    // 9 was clamped to 3, the last of four options, and raised. The silent 0 is missing here, yet
    // the caption follows it.
    EXPECT_THAT(values_, ElementsAre(2, 3));
    EXPECT_EQ(caption_->text(), "Tilt");
}

TEST_F(DropdownTest, ListOpensUpwardsWhereBelowIsOffTheCanvas)
{
    // The dropdown now spans y 25 to 55. Opened downwards, an 88-high list would reach from 27 to
    // -61.
    dropdown_->transform()->SetPosition({400, 40, 0});
    Tap({400, 40});
    ASSERT_NE(List(), nullptr);
    const auto corners = dynamic_cast<RectTransform*>(List()->transform())->GetWorldCorners();
    // Mirrored: its bottom overlaps the dropdown's top edge by 2.
    EXPECT_FLOAT_EQ(corners[0].y, 40.0f + 15.0f - 2.0f);
    // From 53 up to 141, the same height as when it opens downwards.
    EXPECT_FLOAT_EQ(corners[1].y, 40.0f + 15.0f - 2.0f + 88.0f);
}

TEST_F(DropdownTest, TemplateWithoutAnItemIsRefused)
{
    // A plain image with no toggle below it, so there is nothing to make list items from.
    auto* bare = Make("Bare", canvas_->transform(), {100, 100});
    dropdown_->SetTemplateRect(bare->rectTransform());
    Tap({400, 300});
    EXPECT_FALSE(dropdown_->IsExpanded());
    EXPECT_TRUE(log().Contains("The dropdown template is not valid"));
    // Even a refused template ends up switched off, so it does not stay visible on the canvas.
    EXPECT_FALSE(bare->gameObject()->activeSelf());
}

class InputFieldTest : public WidgetsTest {
protected:
    InputFieldTest()
    {
        auto* background = Make("Name", canvas_->transform(), {200, 30});
        field_ = background->gameObject()->AddComponent<InputField>();
        // The label and the placeholder fill the same area, so only one of them should be seen at
        // a time.
        label_ = Stretch<Text>("Text", background->transform(), 4);
        placeholder_ = Stretch<Text>("Placeholder", background->transform(), 4);
        placeholder_->SetText("Enter a name");
        field_->SetTextComponent(label_);
        field_->SetPlaceholder(placeholder_);
        field_->onValueChanged().Add([this](const std::string& text) { changes_.push_back(text); });
        field_->onEndEdit().Add([this](const std::string& text) { ends_.push_back(text); });
        Frame();
    }

    // Hands over the whole string within a single frame; the field works through it character by
    // character.
    void Type(std::string_view text)
    {
        input().AddText(text);
        Frame();
    }
    // The key goes down and up in separate frames, so the field sees the press before the release.
    void Press(KeyCode key)
    {
        input().PressKey(key);
        Frame();
        input().ReleaseKey(key);
        Frame();
    }

    InputField* field_ = nullptr;
    Text* label_ = nullptr;
    Text* placeholder_ = nullptr;
    std::vector<std::string> changes_;
    std::vector<std::string> ends_;
};

TEST_F(InputFieldTest, TakesTypedTextAndEndsEditingOnEnter)
{
    field_->SetTextWithoutNotify("Ride");
    // The label and placeholder follow the text at once, with no frame run in between.
    EXPECT_EQ(label_->text(), "Ride");
    EXPECT_FALSE(placeholder_->enabled());
    Type("r");
    EXPECT_EQ(field_->text(), "Ride") << "typing before a press goes nowhere";

    Tap({400, 300});
    ASSERT_TRUE(field_->isFocused());
    // The tab is dropped. The two letters arrive in one frame but raise one change each.
    Type("rZ\t");
    // The backspace removes the Z and raises a change of its own before the x is added: four
    // changes from two calls.
    Type("\bx");
    EXPECT_EQ(field_->text(), "Riderx");
    EXPECT_EQ(label_->text(), "Riderx");
    EXPECT_THAT(changes_, ElementsAre("Rider", "RiderZ", "Rider", "Riderx"));
    // The caret is an image below the label. The pointer is used again after editing ends, where
    // the caret is made transparent and not destroyed.
    const Image* caret = label_->GetComponentInChildren<Image>();
    ASSERT_NE(caret, nullptr);
    EXPECT_GT(caret->color().a, 0.0f) << "the caret shows after typing";
    // 300 is the left edge of the field, so the caret has moved in with the text.
    EXPECT_GT(caret->transform()->position().x, 300.0f);

    Press(KeyCode::Return);
    EXPECT_FALSE(field_->isFocused());
    EXPECT_THAT(ends_, ElementsAre("Riderx"));
    EXPECT_FLOAT_EQ(caret->color().a, 0.0f);
    Type("more");
    // Without focus the typed text is ignored, just as it was before the first press.
    EXPECT_EQ(field_->text(), "Riderx");

    // A line break in the typed text ends editing too; what follows it is not taken.
    Tap({400, 300});
    Type("!\nlost");
    EXPECT_FALSE(field_->isFocused());
    // The exclamation mark before the line break is kept and reported; "lost" is not.
    EXPECT_THAT(ends_, ElementsAre("Riderx", "Riderx!"));

    Tap({400, 300});
    // "Riderx!" has seven characters, and each backspace takes one.
    for (int i = 0; i < 7; ++i) {
        Type("\b");
    }
    EXPECT_EQ(field_->text(), "");
    EXPECT_TRUE(placeholder_->enabled());
}

TEST_F(InputFieldTest, LimitCountsCharactersAndEditingEndsByEscapeOrPressElsewhere)
{
    field_->SetCharacterLimit(4);
    field_->SetText("Motorbike");
    // The limit applies to text set by code as well, by cutting it and not by refusing it.
    EXPECT_EQ(field_->text(), "Moto");
    field_->SetText("Ré");
    Tap({400, 300});
    // Two characters are there already, so the n and é fill the limit of four and the exclamation
    // mark is refused.
    Type("né!");
    EXPECT_EQ(field_->text(), "Réné") << "four characters, six bytes";
    // The backspace must remove é as a whole, both of its bytes, which makes room for one more
    // character.
    Type("\bç");
    EXPECT_EQ(field_->text(), "Rénç");

    // Escape puts back the text editing started with.
    Press(KeyCode::Escape);
    EXPECT_EQ(field_->text(), "Ré");
    // The end event carries the restored text, not what had been typed.
    EXPECT_THAT(ends_, ElementsAre("Ré"));

    // A press elsewhere ends editing and keeps the text; a press on the field itself does not.
    Tap({400, 300});
    Type("x");
    // The field spans y 285 to 315, so this press is still on it.
    Tap({400, 305});
    EXPECT_TRUE(field_->isFocused());
    Tap({100, 100});
    EXPECT_FALSE(field_->isFocused());
    // One entry for each time editing ended: the press on the field itself added none.
    EXPECT_THAT(ends_, ElementsAre("Ré", "Réx"));

    field_->SetInteractable(false);
    // A field that takes no input does not gain focus when pressed.
    Tap({400, 300});
    EXPECT_FALSE(field_->isFocused());
}

} // namespace
} // namespace engine
