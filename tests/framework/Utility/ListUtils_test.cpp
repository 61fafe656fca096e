/*
 * Checks list comparison, nearest-transform search, mapping, pruning of dead references and adding
 * points at either end. Several helpers change the list they are given, so the tests look at the
 * list afterwards as well as at the result.
 */
#include "framework/Utility/ListUtils.h"

#include "engine/core/game_object.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

class ListUtilsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(ListUtilsTest, CompareListsMatchesMultisetsAndConsumesTheLists)
{
    struct Case {
        std::vector<int32_t> list1;
        std::vector<int32_t> list2;
        bool same;
        std::vector<int32_t> left1;
        std::vector<int32_t> left2;
    };
    // Equal elements are removed in pairs: {1, 1, 2} against {1, 2, 2} loses one 1 and one 2 on
    // each side, leaving {1} and {2}. Lists of different length are left untouched, as in the
    // fourth case.
    const std::vector<Case> cases{
        {{1, 2, 2}, {2, 1, 2}, true, {}, {}},
        {{2, 1}, {1, 3}, false, {2}, {3}},
        {{1, 1, 2}, {1, 2, 2}, false, {1}, {2}},
        {{1}, {1, 1}, false, {1}, {1, 1}},
        {{}, {}, true, {}, {}},
    };
    // Copied, because CompareLists removes elements from the lists passed in and the table is
    // const.
    for (Case c : cases) {
        EXPECT_EQ(ListUtils::CompareLists(c.list1, c.list2), c.same);
        EXPECT_EQ(c.list1, c.left1);
        EXPECT_EQ(c.list2, c.left2);
    }
}

TEST_F(ListUtilsTest, GetClosestTakesTheFirstOfTheNearest)
{
    std::vector<engine::Transform*> transforms;
    for (const float x : {5.0f, -2.0f, 2.0f, 9.0f}) {
        engine::Transform* t = engine::GameObject::Create("at " + std::to_string(x))->transform();
        t->SetPosition({x, 0, 0});
        transforms.push_back(t);
    }
    // -2 and 2 are equally far from the origin, so the earlier entry wins. From 8 the distances to
    // 9 and 5 are 1 and 3.
    EXPECT_EQ(
        ListUtils::GetClosest(std::span<engine::Transform* const>(transforms), {0, 0, 0}), transforms[1]);
    EXPECT_EQ(
        ListUtils::GetClosest(std::span<engine::Transform* const>(transforms), {8, 0, 0}), transforms[3]);
    EXPECT_EQ(ListUtils::GetClosest(std::span<engine::Transform* const>(), {0, 0, 0}), nullptr);
    // The null entry is skipped, and it shifts the expected transform from index 1 to 2.
    transforms.insert(transforms.begin(), nullptr);
    EXPECT_EQ(
        ListUtils::GetClosest(std::span<engine::Transform* const>(transforms), {0, 0, 0}), transforms[2]);
}

TEST_F(ListUtilsTest, MapRefreshAndVectorLists)
{
    EXPECT_EQ(ListUtils::Map(std::vector<int32_t>{1, 2, 3}, [](int32_t n) { return std::to_string(n * 2); }),
        (std::vector<std::string>{"2", "4", "6"}));

    engine::GameObject* kept = engine::GameObject::Create("kept");
    engine::GameObject* gone = engine::GameObject::Create("gone");
    std::vector<engine::Ref<engine::GameObject>> refs{kept, gone, nullptr, kept};
    // Destroying the object makes its reference equal to null, so RefreshList drops it with the
    // plain null. Order and the repeated entry stay.
    engine::Object::DestroyImmediate(gone);
    ListUtils::RefreshList(refs);
    EXPECT_EQ(refs, (std::vector<engine::Ref<engine::GameObject>>{kept, kept}));

    std::vector<engine::Vector3> points{{1, 0, 0}};
    std::vector<engine::Vector3>& same = ListUtils::AddFirstList(points, {0, 0, 0});
    // The returned reference is the caller's own list, not a copy.
    EXPECT_EQ(&same, &points);
    ListUtils::AddLastList(points, {2, 0, 0});
    EXPECT_EQ(points, (std::vector<engine::Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
}

} // namespace
} // namespace Zarvo
