#include "framework/View/GUI/UIParticle.h"

#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Core/UI/UIManager.h"
#include "tests/framework/View/GUI/UIParticleTest.h"
#include "tests/framework/support/LogLines.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using testing::ErrorLogLine;
using ::testing::IsEmpty;
using testing::StraightEffect;
using testing::WarningLine;

class UIParticleTest : public testing::FrameworkTest {
protected:
    // Builds the scene and lets the canvas lay itself out once.
    UIParticle* Start(std::vector<EffectSetting> effects)
    {
        scene.Build(std::move(effects));
        Frame();
        return scene.particle;
    }
    UIParticle::SpawnedIcons Burst(const std::string& name, int32_t num = -1)
    {
        return scene.particle->Spawn(UIParticle::ETypeSpawn::UIToUI, name, scene.icon, scene.from, scene.to,
            num, engine::Action<>([this] { ++completions; }));
    }
    static int Active(const UIParticle::SpawnedIcons& icons)
    {
        int count = 0;
        for (const auto& icon : *icons) {
            count += icon && icon->activeSelf() ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> Lines() { return testing::ZarvoLines(log()); }

    testing::UIParticleScene scene;
    int completions = 0;
};

TEST_F(UIParticleTest, TheRootInitialisesOneGroupPerEffectUnderTheCanvas)
{
    EffectSetting path = StraightEffect("path", 1.0f);
    path.typeMove = TypeMove::Path;
    UIParticle* particle = Start({StraightEffect("coins", 1.0f), StraightEffect("gems", 1.0f), path});

    EXPECT_EQ(Main::UI()->UIParticle(), particle);
    ASSERT_EQ(particle->ParentEffects().size(), 3u);
    const char* names[] = {"coins", "gems", "path"};
    for (size_t i = 0; i < 3; ++i) {
        const engine::GameObject* group = particle->ParentEffects()[i].get();
        EXPECT_EQ(group->name(), names[i]);
        EXPECT_EQ(group->transform()->parent(), scene.canvas->transform());
        EXPECT_EQ(group->transform()->localScale(), engine::Vector3::one);
    }
    // The canvas is an overlay: no camera draws it.
    EXPECT_EQ(particle->UICamera(), nullptr);
    // A path effect gets its own list of waypoints, empty: each burst frames it with its own ends.
    ASSERT_NE(particle->EffectSettings()[2].paths, nullptr);
    EXPECT_THAT(*particle->EffectSettings()[2].paths, IsEmpty());
}

TEST_F(UIParticleTest, ABurstLaunchesItsCountOfPooledIconsThatArriveAndGoBack)
{
    Start({StraightEffect("coins", 0.5f)});
    const struct {
        int32_t num;
        size_t expected;
    } cases[] = {{-1, 4}, {0, 4}, {3, 3}};
    for (const auto& c : cases) {
        const UIParticle::SpawnedIcons icons = Burst("coins", c.num);
        ASSERT_NE(icons, nullptr);
        ASSERT_EQ(icons->size(), c.expected) << c.num;
        const engine::GameObject* first = (*icons)[0].get();
        EXPECT_EQ(first->transform()->parent(), scene.particle->ParentEffects()[0]->transform());
        EXPECT_EQ(first->transform()->position(), scene.from->position());
        EXPECT_EQ(Active(icons), static_cast<int>(c.expected));
        Frames(12);
        const float left = engine::Vector3::Distance(first->transform()->position(), scene.to->position());
        EXPECT_GT(left, 100.0f);
        EXPECT_LT(left, 600.0f);
        Frames(18);
        EXPECT_EQ(Active(icons), 0) << c.num;
        EXPECT_EQ(first->transform()->position(), scene.to->position());
    }
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(Main::Pool()->HasGroup("UIEffect"));
    // The icons are reused: four copies served every burst.
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::Image>(true).size(), 5u); // the template + 4

    scene.particle->DestroyEffect("nothing");
    scene.particle->DestroyAllEffects();
    EXPECT_FALSE(Main::Pool()->HasGroup("UIEffect"));
}

TEST_F(UIParticleTest, TheCallbackComesAfterTheMeanDropAndMoveTimesLessATenth)
{
    EffectSetting effect = StraightEffect("coins", 1.0f);
    effect.isDrop = true;
    effect.sphereRadius = 20.0f;
    effect.timeDrop = {0.5f, 0.5f};
    effect.delayDrop = {0.0f, 0.0f};
    effect.delayMove = {0.0f, 0.2f};
    Start({effect});
    const UIParticle::SpawnedIcons icons = Burst("coins");
    Frames(74); // 1.48 s
    EXPECT_EQ(completions, 0);
    Frames(2); // 1.52 s
    EXPECT_EQ(completions, 1);
    Frames(20);
    EXPECT_EQ(Active(icons), 0);

    // Paused time holds a burst where it was launched.
    engine::Time::SetTimeScale(0.0f);
    const UIParticle::SpawnedIcons held = Burst("coins");
    Frames(30);
    EXPECT_EQ((*held)[0]->transform()->position(), scene.from->position());
    EXPECT_EQ(Active(held), 4);
    engine::Time::SetTimeScale(1.0f);
    Frames(100);
    EXPECT_EQ(Active(held), 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(UIParticleTest, ANewBurstWithTheSameEndsCancelsTheEarlierCallback)
{
    Start({StraightEffect("coins", 0.5f)});
    const UIParticle::SpawnedIcons earlier = Burst("coins");
    Frames(5);
    Burst("coins");
    // Other ends are another burst.
    scene.particle->Spawn(UIParticle::ETypeSpawn::UIToUI, "coins", scene.icon, scene.to, scene.from, 2,
        engine::Action<>([this] { completions += 10; }));
    Frames(40);
    EXPECT_EQ(completions, 11);
    EXPECT_EQ(Active(earlier), 0); // its icons flew on
}

TEST_F(UIParticleTest, BadRequestsAndPathsAreReportedAndEndAtOnce)
{
    EffectSetting bezier = StraightEffect("bezier", 1.0f, 2);
    bezier.typeMove = TypeMove::Beziers;
    bezier.paths = std::make_shared<std::vector<engine::Vector3>>(
        std::vector<engine::Vector3>{{100.0f, 600.0f, 0.0f}, {900.0f, 600.0f, 0.0f}});
    EffectSetting catmull = StraightEffect("catmull", 1.0f, 1);
    catmull.typeMove = TypeMove::CatmullRom;
    EffectSetting hidden = StraightEffect("hidden", 1.0f);
    Start({bezier, catmull, hidden});
    scene.particle->ParentEffects()[2]->SetActive(false);

    EXPECT_EQ(scene.particle->Spawn(UIParticle::ETypeSpawn::UIToUI, "bezier", nullptr, scene.from, scene.to),
        nullptr);
    EXPECT_EQ(scene.particle->Spawn(UIParticle::ETypeSpawn::UIToUI, "bezier", scene.icon, nullptr, scene.to),
        nullptr);
    EXPECT_THAT(Lines(),
        ElementsAre(ErrorLogLine("Effect template is null, please assign a template to spawn effect."),
            ErrorLogLine("Effect bezier needs both ends to spawn: from and to.")));
    log().Clear();

    // The burst's ends frame the two waypoints: four of them, not a multiple of three.
    const UIParticle::SpawnedIcons bezierIcons = Burst("bezier");
    EXPECT_EQ(bezierIcons->size(), 2u);
    EXPECT_EQ(Active(bezierIcons), 0);
    EXPECT_EQ(completions, 2);
    // Three waypoints, fewer than four.
    const UIParticle::SpawnedIcons catmullIcons = Burst("catmull");
    EXPECT_EQ(Active(catmullIcons), 0);
    EXPECT_EQ(completions, 3);
    EXPECT_THAT(Lines(),
        ElementsAre(ErrorLogLine("CubicBezier paths must contain waypoints in multiple of 3"),
            ErrorLogLine("CubicBezier paths must contain waypoints in multiple of 3"),
            ErrorLogLine("CatmullRom paths must contain at least 4 waypoints")));
    // The shared list is as it was authored.
    EXPECT_EQ(scene.particle->EffectSettings()[0].paths->size(), 2u);

    // An unknown effect, or one whose group is inactive, ends without icons or a callback.
    EXPECT_THAT(*Burst("unknown"), IsEmpty());
    EXPECT_THAT(*Burst("hidden"), IsEmpty());
    Frames(60);
    EXPECT_EQ(completions, 5); // the two path bursts' own callbacks
}

TEST_F(UIParticleTest, MovesFlyThroughTheirShapesToTheTarget)
{
    // Off the straight line, as far from either end.
    const engine::Vector3 via{542.0f, 534.4f, 0.0f};
    EffectSetting path = StraightEffect("path", 1.0f, 1);
    path.typeMove = TypeMove::Path;
    path.easeMove = engine::tween::Ease::Linear;
    path.paths = std::make_shared<std::vector<engine::Vector3>>(std::vector<engine::Vector3>{via});
    EffectSetting jump = StraightEffect("jump", 1.0f, 1);
    jump.typeMove = TypeMove::DoJump;
    jump.jumpPower = {100.0f, 100.0f};
    jump.jumpNumber = 1;
    EffectSetting around = StraightEffect("around", 1.0f, 1);
    around.typeMove = TypeMove::Around;
    around.height = {200.0f, 200.0f};
    EffectSetting wave = StraightEffect("wave", 1.0f, 1);
    wave.typeMove = TypeMove::Sin;
    wave.pointsCount = 9;
    wave.height = {50.0f, 50.0f};
    EffectSetting single = wave;
    single.name = "single";
    single.pointsCount = 1; // taken as two points: a straight line
    EffectSetting scaled = StraightEffect("scaled", 1.0f, 1);
    scaled.isScaleMove = true;
    scaled.scaleMoveStart = 0.5f;
    scaled.scaleMoveTarget = 2.0f;
    Start({path, jump, around, wave, single, scaled});

    // The path goes from the spawn point (320, 180) through the waypoint to the target (960, 540):
    // halfway through the move, at the waypoint.
    const UIParticle::SpawnedIcons viaIcons = Burst("path");
    Frames(26);
    EXPECT_LT(engine::Vector3::Distance((*viaIcons)[0]->transform()->position(), via), 30.0f);

    for (const char* name : {"jump", "around", "wave", "single"}) {
        const UIParticle::SpawnedIcons icons = Burst(name);
        Frames(26);
        const engine::Vector3 middle = (*icons)[0]->transform()->position();
        const engine::Vector3 line = (scene.from->position() + scene.to->position()) * 0.5f;
        if (std::string(name) == "jump" || std::string(name) == "around") {
            EXPECT_GT(middle.y, line.y + 40.0f) << name; // above the straight line
        }
        EXPECT_TRUE(std::isfinite(middle.x) && std::isfinite(middle.y)) << name;
        Frames(30);
        EXPECT_EQ(Active(icons), 0) << name;
    }

    const UIParticle::SpawnedIcons grown = Burst("scaled");
    EXPECT_EQ((*grown)[0]->transform()->localScale(), engine::Vector3::one * 0.5f);
    Frames(51);
    EXPECT_EQ(Active(grown), 0);
    EXPECT_EQ((*grown)[0]->transform()->localScale(), engine::Vector3::one * 2.0f);
}

TEST_F(UIParticleTest, AWaveCrossesTheStraightLineAtItsStartMiddleAndEnd)
{
    EffectSetting wave = StraightEffect("wave", 1.0f, 1);
    wave.typeMove = TypeMove::Sin;
    wave.easeMove = engine::tween::Ease::Linear;
    wave.pointsCount = 9;
    wave.height = {50.0f, 50.0f};
    Start({wave});
    const engine::Vector3 from = scene.from->position();
    const engine::Vector3 to = scene.to->position();
    const UIParticle::SpawnedIcons icons = Burst("wave");
    // Height above the straight line, sampled by how far along it the icon is.
    struct Sample {
        float along;
        float lift;
    };
    std::vector<Sample> samples;
    for (int frame = 0; frame < 50; ++frame) {
        Frame();
        const engine::Vector3 at = (*icons)[0]->transform()->position();
        const float along = (at.x - from.x) / (to.x - from.x);
        samples.push_back({along, at.y - (from.y + along * (to.y - from.y))});
    }
    const auto highest = std::max_element(
        samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.lift < b.lift; });
    const auto lowest = std::min_element(
        samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.lift < b.lift; });
    // One period: up a quarter of the way, down three quarters of the way.
    EXPECT_NEAR(highest->lift, 50.0f, 1.0f);
    EXPECT_NEAR(highest->along, 0.25f, 0.03f);
    EXPECT_NEAR(lowest->lift, -50.0f, 1.0f);
    EXPECT_NEAR(lowest->along, 0.75f, 0.03f);
    // Between its ends it crosses the line once, halfway, and it ends on the target.
    std::vector<float> crossings;
    for (size_t i = 1; i < samples.size(); ++i) {
        if ((samples[i - 1].lift > 0.0f) != (samples[i].lift > 0.0f) && samples[i - 1].along > 0.01f
            && samples[i].along < 0.99f) {
            crossings.push_back(samples[i].along);
        }
    }
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_NEAR(crossings[0], 0.5f, 0.03f);
    EXPECT_EQ((*icons)[0]->transform()->position(), to);
}

TEST_F(UIParticleTest, WorldPointsAreTakenIntoTheUICamerasSpace)
{
    Start({StraightEffect("coins", 1.0f)});
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    scene.particle->SetMainCamera(camera->GetComponent<engine::Camera>());
    engine::GameObject* ahead = engine::GameObject::Create("Ahead");
    ahead->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    engine::GameObject* behind = engine::GameObject::Create("Behind");
    behind->transform()->SetPosition({0.0f, 0.0f, -10.0f});

    // Overlay canvas: a world point becomes its screen point, and a point of the canvas stays where
    // it is, although the root has a camera of its own (an overlay canvas is drawn by none).
    const engine::Vector3 screen = scene.particle->ConvertToUICameraSpace(ahead->transform());
    EXPECT_NEAR(screen.x, 640.0f, 0.5f);
    EXPECT_NEAR(screen.y, 360.0f, 0.5f);
    EXPECT_EQ(scene.particle->UICamera(), nullptr);
    const engine::Vector3 onCanvas = scene.particle->ConvertToUICameraSpace(scene.to);
    EXPECT_NEAR(onCanvas.x, scene.to->position().x, 0.01f);
    EXPECT_NEAR(onCanvas.y, scene.to->position().y, 0.01f);
    EXPECT_NEAR(onCanvas.z, scene.to->position().z, 0.01f);

    // A canvas drawn by the UI camera: the main camera's screen point seen by the UI camera.
    scene.canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    scene.canvas->SetWorldCamera(scene.root->UICamera());
    scene.particle->Initialize();
    EXPECT_EQ(scene.particle->UICamera(), scene.root->UICamera());
    scene.particle->SetMainCamera(camera->GetComponent<engine::Camera>());
    const engine::Vector3 point = scene.particle->ConvertToUICameraSpace(ahead->transform());
    EXPECT_FLOAT_EQ(point.z, 0.0f);
    EXPECT_EQ(scene.particle->ConvertToUICameraSpace(behind->transform()), engine::Vector3::zero);
    EXPECT_THAT(
        Lines(), ElementsAre(WarningLine("Object is behind the main camera, unable to convert position.")));

    // A burst from the world flies from the converted point.
    const UIParticle::SpawnedIcons icons = scene.particle->Spawn(
        UIParticle::ETypeSpawn::WorldToUI, "coins", scene.icon, ahead->transform(), scene.to, 1);
    EXPECT_EQ((*icons)[0]->transform()->position(), point);
}

} // namespace
} // namespace Zarvo
