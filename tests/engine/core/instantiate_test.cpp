/*
 * Checks what a copy made by Object::Instantiate shares with its source and what becomes its own.
 * References, named methods and event handlers that point into the copied tree must lead to the
 * copy's objects, while those pointing outside it stay as they are. The small behaviours count the
 * calls they receive, so a call that lands on the wrong object shows in the numbers. Prefabs are
 * built by factories registered with Resources and kept as hidden templates, from which the tests
 * make live copies. Asynchronous loads and zero-delay calls are given one Frame to finish before
 * their results are read.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/io/asset_archive.h"
#include "engine/io/resources.h"
#include "engine/io/text_asset.h"
#include "engine/ui/button.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

class Wheel : public Behaviour {
public:
    Wheel() = default;
    // Copies only the base, so awakes starts at 0 in the copy. If the count were copied too, a
    // copy of a live wheel would read 2 after its own Awake instead of 1.
    Wheel(const Wheel& other)
        : Behaviour(other)
    {
    }
    void Awake() override { ++awakes; }
    int awakes = 0;
};

// Points at its own child and at something outside its tree.
class Bike : public Behaviour {
public:
    Bike() = default;
    // A hand-written copy: the Refs it copies are remapped all the same; the counter starts anew.
    Bike(const Bike& other)
        : Behaviour(other)
        , frontWheel(other.frontWheel)
        , seat(other.seat.get())
        , wheels(other.wheels)
    {
        // The Refs are filled in three ways: copied, built from a raw pointer, and assigned here
        // in the body. The tests expect seat to lead to the copy's own child even though it was
        // built from the original's pointer.
        outside = other.outside;
    }
    void Awake() override { ++awakes; }
    Ref<Wheel> frontWheel;
    Ref<Transform> seat;
    Ref<GameObject> outside;
    std::vector<Ref<Wheel>> wheels;
    int awakes = 0;
};

class InstantiateTest : public lanesplit::testing::HeadlessTest {
protected:
    // Static, so the prefab factories can call it from lambdas that do not capture the fixture.
    static GameObject* BuildBike()
    {
        GameObject* root = GameObject::Create("Moto1");
        GameObject* wheel = GameObject::Create("Wheel");
        GameObject* seat = GameObject::Create("Seat");
        wheel->transform()->SetParent(root->transform());
        seat->transform()->SetParent(root->transform());
        wheel->transform()->SetLocalPosition(Vector3(0, 0, 1));
        auto* bike = root->AddComponent<Bike>();
        // The same Wheel is stored in frontWheel and in the vector, so the test can check that
        // both still agree after a copy.
        bike->frontWheel = wheel->AddComponent<Wheel>();
        bike->seat = seat->transform();
        bike->wheels.push_back(bike->frontWheel);
        return root;
    }
};

TEST_F(InstantiateTest, ACopyOfALiveTemplatePointsAtItsOwnChildren)
{
    GameObject* original = BuildBike();
    GameObject* road = GameObject::Create("Road");
    original->GetComponent<Bike>()->outside = road;

    // Instantiating a component copies the whole tree of its GameObject and returns the matching
    // component of the copy.
    Bike* copy = Object::Instantiate(original->GetComponent<Bike>());
    ASSERT_NE(copy, nullptr);
    GameObject* copyRoot = copy->gameObject();
    EXPECT_EQ(copyRoot->name(), "Moto1(Clone)");
    EXPECT_NE(copyRoot, original);
    // Compared with the child found by name under the copy's root. A reference still pointing at
    // the original's wheel would look valid but fail here.
    EXPECT_EQ(copy->frontWheel.get(), copyRoot->transform()->Find("Wheel")->GetComponent<Wheel>());
    EXPECT_EQ(copy->seat.get(), copyRoot->transform()->Find("Seat"));
    ASSERT_EQ(copy->wheels.size(), 1u);
    EXPECT_EQ(copy->wheels[0], copy->frontWheel);
    EXPECT_EQ(copy->outside.get(), road); // outside the tree: unchanged
    EXPECT_EQ(copy->awakes, 1);
    EXPECT_EQ(copy->frontWheel->awakes, 1);
    EXPECT_EQ(copy->frontWheel->transform()->localPosition(), Vector3(0, 0, 1));
    // The original must keep its own children; copying must not move them to the new root.
    EXPECT_EQ(original->GetComponent<Bike>()->frontWheel->gameObject()->transform()->parent(),
        original->transform());
}

TEST_F(InstantiateTest, PlacementAndInactiveCopies)
{
    GameObject* original = BuildBike();
    original->transform()->SetPosition(Vector3(5, 0, 0));
    GameObject* parent = GameObject::Create("Garage");
    parent->transform()->SetPosition(Vector3(0, 10, 0));

    GameObject* placed = Object::Instantiate(original, Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed->transform()->position(), Vector3(1, 2, 3));
    // With only a parent given, the local pose is kept: local (5, 0, 0) under a parent at (0, 10,
    // 0) ends up at (5, 10, 0) in the world. With true as the last argument, the world position
    // (5, 0, 0) is kept instead.
    GameObject* underParent = Object::Instantiate(original, parent->transform());
    EXPECT_EQ(underParent->transform()->parent(), parent->transform());
    EXPECT_EQ(underParent->transform()->position(), Vector3(5, 10, 0)); // local pose kept
    GameObject* kept = Object::Instantiate(original, parent->transform(), true);
    EXPECT_EQ(kept->transform()->position(), Vector3(5, 0, 0));

    // A copy of an inactive object is inactive too, and its Awake waits until it is first
    // activated.
    original->SetActive(false);
    GameObject* inactive = Object::Instantiate(original);
    EXPECT_FALSE(inactive->activeSelf());
    EXPECT_EQ(inactive->GetComponent<Bike>()->awakes, 0);
    inactive->SetActive(true);
    EXPECT_EQ(inactive->GetComponent<Bike>()->awakes, 1);
}

TEST_F(InstantiateTest, PrefabsByPathAreInertTemplates)
{
    Resources::RegisterPrefab("_Bikes/Ingame/Moto1", [] { return BuildBike(); });
    Resources::RegisterAsset("Localization/Localization",
        [] { return std::make_shared<TextAsset>("Localization", "key,en\nplay,Play"); });

    auto* prefab = Resources::Load<GameObject>("_Bikes/Ingame/Moto1");
    ASSERT_NE(prefab, nullptr);
    // A second load returns the same template; the factory's result is kept.
    EXPECT_EQ(prefab, Resources::Load<GameObject>("_Bikes/Ingame/Moto1"));
    EXPECT_EQ(prefab->GetComponent<Bike>()->awakes, 0);
    EXPECT_EQ(GameObject::Find("Moto1"), nullptr);
    EXPECT_TRUE(Object::FindObjectsOfType<Bike>(true).empty());
    // Switching a template off and on must not wake it, although the same step wakes an ordinary
    // inactive copy.
    prefab->SetActive(false);
    prefab->SetActive(true);
    EXPECT_EQ(prefab->GetComponent<Bike>()->awakes, 0);

    GameObject* copy = Object::Instantiate(prefab);
    EXPECT_EQ(copy->GetComponent<Bike>()->awakes, 1);
    EXPECT_EQ(copy->scene(), runtime().activeScene());
    EXPECT_EQ(Object::FindObjectsOfType<Bike>().size(), 1u);

    auto* text = Resources::Load<TextAsset>("Localization/Localization");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "key,en\nplay,Play");
    // Asking for the wrong type gives null, just as an unknown path does.
    EXPECT_EQ(Resources::Load<GameObject>("Localization/Localization"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Missing"), nullptr);
    EXPECT_EQ(Resources::LoadAll<TextAsset>("Localization").size(), 1u);

    // The Ref notices that the asset was unloaded and turns false. The path stays registered, so
    // the next load succeeds again.
    Ref<TextAsset> ref = text;
    Resources::UnloadAsset(text);
    EXPECT_FALSE(ref);
    EXPECT_NE(Resources::Load<TextAsset>("Localization/Localization"), nullptr);

    auto request = Resources::LoadAsync("Localization/Localization");
    EXPECT_FALSE(request->isDone());
    Frame();
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(dynamic_cast<TextAsset*>(request->asset()), nullptr);
}

TEST_F(InstantiateTest, PrefabTemplatesOutliveEverySceneLoadAreBuiltOnceAndStayHidden)
{
    int builds = 0;
    // Counts how often the factory runs. The count must stay at 1 across all the scene changes
    // below.
    Resources::RegisterPrefab("_Bikes/Ingame/Moto1", [&builds] {
        ++builds;
        GameObject* root = BuildBike();
        root->SetTag("Player");
        return root;
    });
    SceneManager::AddToBuild("Menu", [](Scene&) { GameObject::Create("MenuObject"); });
    SceneManager::AddToBuild("Race", [](Scene&) { GameObject::Create("RaceObject"); });

    // Loaded before the first load, then across single and additive loads and an unload.
    const struct {
        const char* scene;
        LoadSceneMode mode;
    } loads[] = {{"Menu", LoadSceneMode::Single}, {"Race", LoadSceneMode::Single},
        {"Menu", LoadSceneMode::Additive}, {"Race", LoadSceneMode::Single}, {"Menu", LoadSceneMode::Single}};
    for (const auto& load : loads) {
        auto* prefab = Resources::Load<GameObject>("_Bikes/Ingame/Moto1");
        ASSERT_NE(prefab, nullptr) << load.scene;
        Bike* copy = Object::Instantiate(prefab)->GetComponent<Bike>();
        EXPECT_EQ(copy->frontWheel.get(), copy->transform()->Find("Wheel")->GetComponent<Wheel>());
        EXPECT_EQ(copy->awakes, 1);

        SceneManager::LoadScene(load.scene, load.mode);
        Frame();
        // In the additive step Race is still open and active next to the new Menu. Unloading it
        // leaves Menu as the active scene, which the check after this block expects.
        if (load.mode == LoadSceneMode::Additive) {
            ASSERT_NE(SceneManager::UnloadSceneAsync("Race"), nullptr);
            Frame();
        }
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), load.scene);
    }
    EXPECT_EQ(builds, 1);

    // No query of the game sees the template: only the one copy made in the open scene.
    GameObject* last = Object::Instantiate(Resources::Load<GameObject>("_Bikes/Ingame/Moto1"));
    // The template is named "Moto1" and the copy "Moto1(Clone)", so finding nothing proves the
    // template is hidden. Children keep their plain names, so the "Wheel" found next has to be the
    // copy's.
    EXPECT_EQ(GameObject::Find("Moto1"), nullptr);
    EXPECT_EQ(GameObject::Find("Wheel"), last->transform()->Find("Wheel")->gameObject());
    EXPECT_EQ(GameObject::FindWithTag("Player"), last);
    EXPECT_THAT(GameObject::FindGameObjectsWithTag("Player"), ::testing::ElementsAre(last));
    EXPECT_THAT(Object::FindObjectsOfType<Bike>(true), ::testing::ElementsAre(last->GetComponent<Bike>()));
    EXPECT_EQ(Object::FindObjectOfType<Wheel>(true), last->GetComponentInChildren<Wheel>());
    for (const auto& scene : runtime().scenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            EXPECT_FALSE(root->isTemplate()) << scene->name();
        }
    }
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(log().lines(LogType::Error).empty());
}

// Answers by name, to the click of a button of its own prefab and to a score event of a child.
class Pinger : public Behaviour {
public:
    // Pinger declares no copy constructor, and the implicit one does not run this body, so a copy
    // has to get "Ping" along with its Behaviour part. The implicit copy also takes over the
    // counters, so copies must be made before anything is counted.
    Pinger() { RegisterMethod("Ping", &Pinger::Ping); }
    void Ping() { ++pings; }
    void OnClick() { ++clicks; }
    void OnScore(int points) { score += points; }
    Routine Count(const Boxed& argument)
    {
        const int32_t step = argument.ValueOr<int32_t>(0); // the argument lives only until the first wait
        for (;;) {
            // Adds before the first wait, so starting the routine already counts one step and each
            // later frame counts another.
            counted += step;
            co_await NextFrame{};
        }
    }
    int pings = 0;
    int clicks = 0;
    int score = 0;
    int counted = 0;
};

class Scorer : public Behaviour {
public:
    Event<int> scored;
};

TEST_F(InstantiateTest, CopiesCallTheirOwnMembersByNameAndFromTheirEvents)
{
    int shared = 0;
    Pinger* outside = GameObject::Create("Outside")->AddComponent<Pinger>();
    Resources::RegisterPrefab("UI/Dialog", [&shared, outside] {
        GameObject* root = GameObject::Create("Dialog");
        auto* pinger = root->AddComponent<Pinger>();
        pinger->RegisterRoutine("Count", &Pinger::Count);
        // Captures nothing but the test's counter, so it can be copied as it is. The "Self"
        // callable on the next line captures this very pinger, which a copy must not go on
        // calling.
        pinger->RegisterMethod("Shared", [&shared] { ++shared; });
        pinger->RegisterMethod("Self", [pinger] { pinger->Ping(); });
        GameObject* ok = GameObject::Create("Ok");
        ok->transform()->SetParent(root->transform());
        auto* button = ok->AddComponent<Button>();
        // Three kinds of handler on one event: a member of the same tree, which follows the copy,
        // a member of an object outside, which stays, and a plain callable, which is copied along.
        button->onClick() += Action<>(pinger, &Pinger::OnClick);
        button->onClick() += Action<>(outside, &Pinger::OnClick); // outside the tree: stays
        button->onClick() += Action<>([&shared] { shared += 10; });
        ok->AddComponent<Scorer>()->scored += Action<int>(pinger, &Pinger::OnScore);
        return root;
    });
    auto* prefab = Resources::Load<GameObject>("UI/Dialog");
    Pinger* original = prefab->GetComponent<Pinger>();

    // A pool of two, and a copy of a copy.
    Pinger* first = Object::Instantiate(original);
    Pinger* second = Object::Instantiate(original);
    // Copied from a copy, so the links must be redirected a second time, away from the first copy
    // and not just from the template.
    Pinger* third = Object::Instantiate(first);
    for (Pinger* copy : {first, second, third}) {
        ASSERT_NE(copy, nullptr);
        // A delay of 0 still goes through the scheduler; the result is read after the Frame below.
        copy->Invoke("Ping", 0.0f);
        EXPECT_TRUE(copy->CallMethod("Shared"));
        EXPECT_TRUE(copy->StartRoutine("Count", Boxed(2)));
        copy->GetComponentInChildren<Button>()->onClick().Invoke();
        copy->GetComponentInChildren<Scorer>()->scored.Invoke(7);
    }
    Frame();
    for (Pinger* copy : {first, second, third}) {
        EXPECT_EQ(copy->pings, 1) << copy->name();
        EXPECT_EQ(copy->clicks, 1) << copy->name();
        EXPECT_EQ(copy->score, 7) << copy->name();
        EXPECT_EQ(copy->counted, 4) << copy->name(); // the first step in the start, one more frame
        Button* button = copy->GetComponentInChildren<Button>();
        EXPECT_TRUE(button->onClick().Contains(Action<>(copy, &Pinger::OnClick)));
        // Removal must find the handler by the copy as its target. Three handlers less this one
        // leave 2.
        button->onClick() -= Action<>(copy, &Pinger::OnClick);
        EXPECT_EQ(button->onClick().count(), 2u);
    }
    // Each of the three copies clicks the outside object once, and adds 1 through "Shared" and 10
    // through the button, so shared is 3 times 11.
    EXPECT_EQ(outside->clicks, 3);
    EXPECT_EQ(shared, 33);
    EXPECT_EQ(original->pings + original->clicks + original->score + original->counted, 0);
    // The template keeps its own three handlers; removing one from a copy must not reach back to
    // it.
    EXPECT_EQ(prefab->GetComponentInChildren<Button>(true)->onClick().count(), 3u);
    EXPECT_TRUE(log().lines(LogType::Error).empty());

    // A callable that captured the original is not carried: the copy says so rather than calling
    // the template.
    EXPECT_TRUE(original->HasMethod("Self"));
    EXPECT_FALSE(first->HasMethod("Self"));
    EXPECT_FALSE(first->CallMethod("Self"));
    EXPECT_EQ(original->pings, 0);
    EXPECT_EQ(log().Count("'Self' of Dialog(Clone) (Pinger) was not copied"), 1u);
    // Registering it again on the copy, with the copy, makes it work there.
    first->RegisterMethod("Self", [first] { first->Ping(); });
    EXPECT_TRUE(first->CallMethod("Self"));
    // One ping from the earlier Invoke and one from the newly registered callable.
    EXPECT_EQ(first->pings, 2);

    // A member of another type is refused.
    Scorer* scorer = first->GetComponentInChildren<Scorer>();
    // This compiles although a Scorer is no Pinger, so the mismatch has to be caught when
    // registering.
    scorer->RegisterMethod("Ping", &Pinger::Ping);
    EXPECT_FALSE(scorer->HasMethod("Ping"));
}

TEST_F(InstantiateTest, ArchivesOpenAndLoadAsynchronouslyAndUnloadWithOrWithoutTheirObjects)
{
    const auto folder = std::filesystem::path(std::getenv("LANESPLIT_DATA_DIR")) / "bundle";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // the archive is opened.
    std::ofstream(folder / "track.json") << "{\"lanes\":4}";

    auto open = AssetArchive::LoadFromFileAsync(folder.string());
    Frame();
    ASSERT_TRUE(open->isDone());
    std::shared_ptr<AssetArchive> archive = open->archive();
    ASSERT_NE(archive, nullptr);
    EXPECT_THAT(archive->GetAllAssetNames(), ::testing::ElementsAre("track.json"));

    auto load = archive->LoadAssetAsync("track.json");
    // A missing asset does not fail the request itself; its asset is null.
    auto missing = archive->LoadAssetAsync("nothing");
    Frame();
    ASSERT_TRUE(load->isDone());
    auto* track = dynamic_cast<TextAsset*>(load->asset());
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->text(), "{\"lanes\":4}");
    EXPECT_EQ(missing->asset(), nullptr);

    // Unload(false) closes the archive but leaves the loaded objects alive, so the Ref stays
    // valid. Unload(true) at the end of the test destroys them, and the Ref to the car turns
    // false.
    Ref<Object> kept = track;
    archive->Unload(false);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(archive->isOpen());

    // Registers an archive in memory under a path of its own, which is then opened by the same
    // call as one on disk.
    AssetArchive::Register(
        "memory/cars", {{"car", [] { return std::make_shared<TextAsset>("car", "red"); }}});
    auto second = AssetArchive::LoadFromFileAsync("memory/cars");
    auto nowhere = AssetArchive::LoadFromFileAsync("/no/such/archive");
    Frame();
    ASSERT_NE(second->archive(), nullptr);
    EXPECT_EQ(nowhere->archive(), nullptr);
    auto car = second->archive()->LoadAssetAsync("car");
    Frame();
    Ref<Object> carRef = car->asset();
    EXPECT_TRUE(carRef);
    second->archive()->Unload(true);
    EXPECT_FALSE(carRef);
}

} // namespace
} // namespace engine
