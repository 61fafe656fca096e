// The view system on a real canvas: three views and an alert opened through the UI module, drawn
// offscreen, one frame per state.

#include "framework/Core/Main/Main.h"
#include "framework/Core/UI/AlertSetup.h"
#include "framework/Core/UI/AlertView.h"
#include "framework/Core/UI/EventSystemManager.h"
#include "framework/Core/UI/ListViewSO.h"
#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/UIManager.h"
#include "framework/Core/UI/View.h"
#include "framework/Utility/CurrencyUtils.h"
#include "framework/View/GUI/UIShape.h"
#include "tests/framework/Core/UI/UITestScene.h"
#include "tests/framework/support/FrameworkGlTest.h"
#include "tests/framework/support/FrameworkTest.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/rect_transform.h"
#include "engine/graphics/camera.h"
#include "engine/io/resources.h"
#include "engine/render/canvas_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Zarvo {
namespace {

// A portrait phone's shape; the canvas is laid out in 1080 x 1920 units (a quarter pixel each).
constexpr int kWidth = 270;
constexpr int kHeight = 480;
// Pixels per canvas unit, the same on both axes: 270 / 1080 and 480 / 1920. AtCanvas and Tap
// convert with it, so it has to change together with the frame size or the scaler's reference
// resolution.
constexpr float kUnit = 0.25f;

const engine::Color kHomeColor{0.10f, 0.14f, 0.30f, 1.0f};
const engine::Color kShopColor{0.85f, 0.45f, 0.10f, 1.0f};
const engine::Color kSettingsColor{0.15f, 0.55f, 0.30f, 1.0f};
const engine::Color kAlertColor{0.92f, 0.92f, 0.95f, 1.0f};

using testing::HomeView;
using testing::NoticeAlert;
using testing::ShopView;
// Adds nothing to View; it is a separate type so that Open<SettingsView> can tell it from the
// other views.
class SettingsView : public View { };

// A child rectangle centred at `position` (canvas units from its parent's centre).
engine::RectTransform* AddRect(
    engine::GameObject& parent, const std::string& name, engine::Vector2 position, engine::Vector2 size)
{
    return testing::AddRectChild(parent, name, position, size)->GetComponent<engine::RectTransform>();
}

engine::Image* AddPanel(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
    engine::Vector2 size, engine::Color color)
{
    auto* image = AddRect(parent, name, position, size)->gameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* AddLabel(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
    engine::Vector2 size, const std::string& text, int32_t fontSize)
{
    auto* label = AddRect(parent, name, position, size)->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

// The constructor fixes only the frame size. A test calls StartScene itself before it asks for
// Main::UI(), because the module is set up in the last step there.
class UIManagerGlTest : public testing::FrameworkGlTest {
protected:
    UIManagerGlTest()
        : FrameworkGlTest(kWidth, kHeight)
    {
    }

    // Registers the prefab "Views/" + name, builds it with `build` and lists its T as a template.
    template <typename T>
    void AddTemplate(const std::string& name, int32_t depth, void (*build)(engine::GameObject&, T&))
    {
        // The captures are copies because the prefab function outlives this call. The builder is a
        // plain function pointer, so the lambdas passed in cannot capture anything and must work
        // from their arguments, constants and static members.
        engine::Resources::RegisterPrefab("Views/" + name, [name, depth, build] {
            engine::GameObject* object = engine::GameObject::Create(name);
            auto* rect = object->AddComponent<engine::RectTransform>();
            // Anchors on opposite corners with a zero size delta make the view as large as its
            // parent, whatever size that is.
            rect->SetAnchorMin({0.0f, 0.0f});
            rect->SetAnchorMax({1.0f, 1.0f});
            rect->SetSizeDelta({0.0f, 0.0f});
            T* view = object->AddComponent<T>();
            view->depth = depth;
            build(*object, *view);
            return object;
        });
        // The load has to follow the registration, since its result is dereferenced at once. The
        // depth is stored twice, here and in the view, and both come from the same argument.
        list->_listView.push_back(DataViewUI{
            depth, engine::Resources::Load<engine::GameObject>("Views/" + name)->GetComponent<T>()});
    }

    // The first scene: the UI root with its canvas, scaler, raycaster, camera, view container and
    // event-system guard, and the framework root with the UI module.
    void StartScene()
    {
        AddTemplate<HomeView>("Home", 0, [](engine::GameObject& object, HomeView&) {
            AddPanel(object, "Background", {0.0f, 0.0f}, {1080.0f, 1920.0f}, kHomeColor);
            AddLabel(object, "Title", {0.0f, 760.0f}, {1000.0f, 160.0f}, "HOME", 120);
            AddLabel(object, "Coins", {0.0f, -760.0f}, {1000.0f, 160.0f},
                "Coins " + CurrencyUtils::FormatCurrency(1500), 96);
            auto* ring = AddRect(object, "Ring", {0.0f, 0.0f}, {600.0f, 600.0f})
                             ->gameObject()
                             ->AddComponent<UIShape>();
            ring->SetColor(engine::Color(0.95f, 0.80f, 0.20f, 1.0f));
            ring->SetSegments(6);
            ring->SetThickness(60.0f);
            ring->SetFillPercent(0.75f);
        });
        AddTemplate<ShopView>("Shop", 1, [](engine::GameObject& object, ShopView&) {
            AddPanel(object, "Panel", {0.0f, 300.0f}, {900.0f, 900.0f}, kShopColor);
            AddLabel(object, "Title", {0.0f, 600.0f}, {800.0f, 160.0f}, "SHOP", 110);
        });
        AddTemplate<SettingsView>("Settings", 2, [](engine::GameObject& object, SettingsView&) {
            AddPanel(object, "Panel", {0.0f, -400.0f}, {900.0f, 700.0f}, kSettingsColor);
            AddLabel(object, "Title", {0.0f, -200.0f}, {800.0f, 160.0f}, "SETTINGS", 100);
        });
        AddTemplate<NoticeAlert>("Notice", 10, [](engine::GameObject& object, NoticeAlert& alert) {
            alert.isPreloadSpawn = false;
            AddPanel(
                object, "Shade", {0.0f, 0.0f}, {1080.0f, 1920.0f}, engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
            // Added after the shade and so drawn over it. The other way round the box would be
            // darkened too, and the test expects its full colour.
            AddPanel(object, "Box", {0.0f, 0.0f}, {900.0f, 700.0f}, kAlertColor);
            engine::RectTransform* title = AddRect(object, "Title", {0.0f, 220.0f}, {800.0f, 140.0f});
            auto* titleText = title->gameObject()->AddComponent<engine::UIRichText>();
            titleText->SetFontSize(100.0f);
            titleText->SetAlignment(engine::TextAnchor::MiddleCenter);
            titleText->SetColor(engine::Color::black);
            engine::Text* message = AddLabel(object, "Message", {0.0f, 20.0f}, {800.0f, 200.0f}, "", 70);
            message->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
            engine::Image* ok = AddPanel(object, "Ok", kOkPosition, {340.0f, 160.0f}, kSettingsColor);
            AddLabel(*ok->gameObject(), "Label", {0.0f, 0.0f}, {340.0f, 160.0f}, "OK", 80);
            engine::Image* cancel = AddPanel(
                object, "Cancel", {200.0f, -230.0f}, {340.0f, 160.0f}, engine::Color(0.7f, 0.2f, 0.2f, 1.0f));
            AddLabel(*cancel->gameObject(), "Label", {0.0f, 0.0f}, {340.0f, 160.0f}, "NO", 80);
            // Title and message are handed over as objects, not as text components, and they carry
            // different kinds: rich text on the title, plain text on the message.
            alert.title = title->gameObject();
            alert.message = message->gameObject();
            // The button goes on the object that already has the panel's image, so the area that
            // is drawn and the area that is tapped are the same 340 x 160 rectangle.
            alert.okButton = ok->gameObject()->AddComponent<engine::Button>();
            alert.cancelButton = cancel->gameObject()->AddComponent<engine::Button>();
        });

        engine::GameObject* object = engine::GameObject::Create("UIRoot");
        // Inactive until the root's fields are filled, so that whatever its components do on
        // activation finds the camera, canvas, scaler and view container in place.
        object->SetActive(false);
        auto* canvas = object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        // Starts at 1 while the test expects 0 after start-up, so the value has to be rewritten
        // for that check to pass.
        scaler->SetMatchWidthOrHeight(1.0f);
        object->AddComponent<engine::GraphicRaycaster>();
        object->AddComponent<EventSystemManager>();
        auto* root = object->AddComponent<RootUI>();
        engine::GameObject* camera = engine::GameObject::Create("UICamera");
        camera->transform()->SetParent(object->transform(), false);
        auto* uiCamera = camera->AddComponent<engine::Camera>();
        uiCamera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        uiCamera->SetBackgroundColor(engine::Color::black);
        auto* views = AddRect(*object, "Views", {0.0f, 0.0f}, {0.0f, 0.0f});
        views->SetAnchorMin({0.0f, 0.0f});
        views->SetAnchorMax({1.0f, 1.0f});
        root->_uiCamera = uiCamera;
        root->_canvas = canvas;
        root->_canvasScaler = scaler;
        root->_viewContainer = views;
        object->SetActive(true);

        // Made last, when the list of templates is complete and the UI root is active, because the
        // UI module started here works with both.
        testing::RootSetup setup;
        setup.modules = ModuleType::UIManager;
        setup.configInit->data.listViewS0 = list;
        testing::MakeRoot(setup);
    }

    engine::FramePixels Shot() { return Draw(2); }

    // A pixel at a point of the canvas (units from the screen's centre).
    static engine::Color32 AtCanvas(const engine::FramePixels& pixels, engine::Vector2 point)
    {
        // Canvas points count from the centre and pixels from a corner. For example {-500, 900}
        // becomes 135 - 125 = 10 across and 240 + 225 = 465 up, inside the 270 x 480 frame. A
        // fraction is cut off by the cast.
        return At(pixels, static_cast<int>(kWidth / 2 + point.x * kUnit),
            static_cast<int>(kHeight / 2 + point.y * kUnit));
    }
    static void ExpectColor(const engine::FramePixels& pixels, engine::Vector2 point, engine::Color expected)
    {
        // Channels are compared in steps of 0 to 255, with 3 either way allowed for rounding and
        // blending. Alpha is not compared. The point is added to each message because one frame is
        // probed at several places.
        const engine::Color32 got = AtCanvas(pixels, point);
        const engine::Color32 want(expected);
        EXPECT_NEAR(got.r, want.r, 3) << "at " << point.x << ", " << point.y;
        EXPECT_NEAR(got.g, want.g, 3) << "at " << point.x << ", " << point.y;
        EXPECT_NEAR(got.b, want.b, 3) << "at " << point.x << ", " << point.y;
    }
    void Tap(engine::Vector2 point)
    {
        // Same conversion as AtCanvas but without rounding to a pixel: kOkPosition {-200, -230}
        // becomes {85, 182.5}.
        const engine::Vector2 at{kWidth / 2 + point.x * kUnit, kHeight / 2 + point.y * kUnit};
        runtime().input().BeginTouch(0, at);
        // A frame runs between press and release so that the input is seen first as down and then
        // as up; the tap is complete only after the second frame.
        Frame();
        runtime().input().EndTouch(0);
        Frame();
    }

    // Shared by the builder that places the button and the test that taps it. Being a static
    // constant, it can be used in the builder's lambda, which has no captures.
    static constexpr engine::Vector2 kOkPosition{-200.0f, -230.0f};
    // Points only one of the panels covers.
    static constexpr engine::Vector2 kShopOnly{0.0f, 500.0f};
    // The shop panel spans -150 to 750 in height and the settings panel -750 to -50, so 500 and
    // -600 each fall in just one of them. Both points also miss the titles and the home ring,
    // which ends 300 units from the centre, so a plain colour is expected there.
    static constexpr engine::Vector2 kSettingsOnly{0.0f, -600.0f};
    // Left of both panels, whose edge is at -450, and above the home title, which ends at 840.
    static constexpr engine::Vector2 kHomeOnly{-500.0f, 900.0f};

    // Filled by AddTemplate and then handed to the framework's configuration, which shares this
    // same object.
    std::shared_ptr<ListViewSO> list = std::make_shared<ListViewSO>();
};

TEST_F(UIManagerGlTest, ThreeViewsAndAnAlertOpenedThroughTheUIModuleMatchTheirGoldenFrames)
{
    StartScene();
    UIManager* ui = Main::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(log().Contains("Ratio: 0.5625. IsPad False matchWidthOrHeight: 0 (Match Height)"))
        << "matched at start-up";
    // The frame's ratio 270 / 480 equals 1080 / 1920, so the scale is 0.25 by width or by height
    // and this value does not move the layout here.
    EXPECT_EQ(ui->RootUI()->CanvasScaler()->matchWidthOrHeight(), 0.0f);

    // The home screen fills the canvas, drawn at a quarter pixel per unit.
    ASSERT_NE(ui->Open<HomeView>(), nullptr);
    engine::FramePixels frame = Shot();
    ExpectColor(frame, kHomeOnly, kHomeColor);
    ExpectColor(frame, kShopOnly, kHomeColor);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(frame, "framework_ui_home"));

    // The shop opens over it.
    ShopView* shop = ui->Open<ShopView>();
    ASSERT_NE(shop, nullptr);
    frame = Shot();
    ExpectColor(frame, kShopOnly, kShopColor);
    // The home view stays visible around the shop: opening a view does not by itself hide the one
    // below.
    ExpectColor(frame, kHomeOnly, kHomeColor);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(frame, "framework_ui_shop"));

    // The settings replace the shop, which is hidden first.
    ASSERT_NE(ui->Open<SettingsView>({}, true), nullptr);
    EXPECT_FALSE(ui->IsShowing(shop));
    frame = Shot();
    // Where the shop was, the home colour shows again, so only the shop was hidden and not the
    // view beneath it.
    ExpectColor(frame, kShopOnly, kHomeColor);
    ExpectColor(frame, kSettingsOnly, kSettingsColor);
    const engine::FramePixels settings = frame;
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(frame, "framework_ui_settings"));

    // An alert over everything, half-shading what is outside its box.
    int confirmed = 0;
    AlertSetup setup;
    setup.title = "Notice";
    setup.message = "Reward 1.5K coins?";
    setup.onOk = engine::Action<>([&confirmed] { ++confirmed; });
    setup.onCancel = engine::Action<>([] {});
    NoticeAlert* alert = ui->OpenAlert<NoticeAlert>(setup);
    ASSERT_NE(alert, nullptr);
    frame = Shot();
    // This point lies in the gap between the buttons, which span -370 to -30 and 30 to 370, and
    // above the box's lower edge at -350.
    ExpectColor(frame, {0.0f, -300.0f}, kAlertColor);
    // The shade is black at half alpha, so each channel is halved: blue goes from 0.30 to 0.15,
    // about 38 of 255.
    ExpectColor(frame, kHomeOnly, kHomeColor * 0.5f + engine::Color::black * 0.5f);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(frame, "framework_ui_alert"));

    // Its OK button is hit through the canvas: the action runs and the alert goes, leaving the
    // settings as they were drawn.
    const engine::Ref<NoticeAlert> shown = alert;
    Tap(kOkPosition);
    EXPECT_EQ(confirmed, 1);
    // The reference was taken before the tap and reads as false once the alert is gone. The raw
    // pointer would not show that, and must not be used from here on.
    EXPECT_FALSE(shown);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(Shot(), "framework_ui_settings"));
}

} // namespace
} // namespace Zarvo
