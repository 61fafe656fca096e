/*
 * Checks a result type that holds either a value or an error, along with the operations that
 * build, combine, chain and inspect such results. The side that is not held reads as its type's
 * default, so the tests can look at both sides of one result.
 */
#include "framework/Core/ROP/Result.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using IntResult = Result<int32_t, std::string>;

TEST(ResultTest, SuccessAndFailureHoldOneSideAndTheOtherDefault)
{
    const IntResult ok = IntResult::Success(7);
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_FALSE(ok.IsFailure());
    EXPECT_EQ(ok.Value(), 7);
    EXPECT_EQ(ok.Error(), "");
    EXPECT_EQ(ok.ToString(), "Success: 7");

    const IntResult failed = IntResult::Failure("broken");
    EXPECT_TRUE(failed.IsFailure());
    // The default 0 is also a legal value, so only IsSuccess or IsFailure tells the two cases
    // apart.
    EXPECT_EQ(failed.Value(), 0);
    EXPECT_EQ(failed.ToString(), "Failure: broken");

    // A text error for a result of any error type.
    const Result<float, int32_t> coded = Result<float, int32_t>::Failure(404);
    EXPECT_EQ(coded.ToString(), "Failure: 404");
    // Failure accepts a text even though the error type named here is int32_t; what it returns
    // fits a result whose error is a std::string.
    const Result<float, std::string> texted = Result<float, int32_t>::Failure(std::string("gone"));
    EXPECT_EQ(texted.Error(), "gone");
    EXPECT_EQ((Result<float, bool>::Success(2.5f).ToString()), "Success: 2.5");
}

TEST(ResultTest, TryTurnsAnyThrowIntoTheGivenError)
{
    EXPECT_EQ(IntResult::Try([] { return 7; }, "unused").Value(), 7);
    // The return type is spelled out because the body only throws; it would otherwise be deduced
    // as void. The exception's own text is lost and the given error takes its place.
    const IntResult thrown
        = IntResult::Try([]() -> int32_t { throw std::runtime_error("dropped"); }, "given");
    EXPECT_TRUE(thrown.IsFailure());
    EXPECT_EQ(thrown.Error(), "given");
    // A thrown int does not derive from std::exception, yet it is caught as well.
    EXPECT_EQ(IntResult::Try([]() -> int32_t { throw 3; }, "any").Error(), "any");
}

TEST(ResultTest, CombineGivesTheEarliestErrorOrTheLatestValue)
{
    struct Case {
        std::vector<IntResult> results;
        bool success;
        int32_t value;
        std::string error;
    };
    // An empty list counts as success with the default value 0. In the last case A comes before B,
    // so A is kept, and the successes 1 and 2 leave no trace: the value reads 0.
    const std::vector<Case> cases{
        {{}, true, 0, ""},
        {{IntResult::Success(1), IntResult::Success(2)}, true, 2, ""},
        {{IntResult::Success(1), IntResult::Failure("A"), IntResult::Success(2), IntResult::Failure("B")},
            false, 0, "A"},
    };
    for (const Case& c : cases) {
        const IntResult combined = IntResult::Combine(c.results);
        EXPECT_EQ(combined.IsSuccess(), c.success);
        EXPECT_EQ(combined.Value(), c.value);
        EXPECT_EQ(combined.Error(), c.error);
    }
}

TEST(ResultTest, CombineWithPairsTwoSuccessesOrKeepsTheFirstError)
{
    // The value types may differ, here int32_t and std::string, as long as the error type is
    // shared; the pair keeps the left value first.
    const auto both = IntResult::Success(1).CombineWith(Result<std::string, std::string>::Success("one"));
    EXPECT_EQ(both.Value(), (std::pair<int32_t, std::string>{1, "one"}));
    // When both have failed, the error of the result the call is made on wins.
    EXPECT_EQ(IntResult::Failure("mine").CombineWith(IntResult::Failure("theirs")).Error(), "mine");
    EXPECT_EQ(IntResult::Success(1).CombineWith(IntResult::Failure("theirs")).Error(), "theirs");
}

TEST(ResultTest, BindAndMapErrorCallOnlyOnTheirSide)
{
    int calls = 0;
    // Returns a result of double, so Bind changes the value type while the error type stays: 8
    // gives 4.0, and the odd 3 gives an error.
    const auto half = [&calls](int32_t n) {
        ++calls;
        return n % 2 == 0 ? Result<double, std::string>::Success(n / 2.0)
                          : Result<double, std::string>::Failure("odd");
    };
    EXPECT_EQ(IntResult::Success(8).Bind(half).Value(), 4.0);
    EXPECT_EQ(IntResult::Success(3).Bind(half).Error(), "odd");
    EXPECT_EQ(IntResult::Failure("early").Bind(half).Error(), "early");
    // Three binds but two calls: the failed result passes its error on without running the
    // function.
    EXPECT_EQ(calls, 2);

    const auto length = [&calls](const std::string& error) {
        ++calls;
        return static_cast<int32_t>(error.size());
    };
    EXPECT_EQ(IntResult::Failure("four").MapError(length).Error(), 4);
    // The error type becomes int32_t here too, although the function is not run and the value 5
    // passes through.
    EXPECT_EQ(IntResult::Success(5).MapError(length).Value(), 5);
    // The counter carries on from 2, and only the failed result has added to it.
    EXPECT_EQ(calls, 3);
}

TEST(ResultTest, MatchAndTheSideActionsChainOnTheSameResult)
{
    std::vector<std::string> seen;
    const IntResult ok = IntResult::Success(1);
    const IntResult& chained = ok.OnSuccess([&](int32_t v) {
                                     seen.push_back("value " + std::to_string(v));
                                 }).OnFailure([&](const std::string& e) { seen.push_back("error " + e); });
    // Equal addresses show that both actions return the result itself and not a copy. It is a
    // named object, so the reference stays valid after the chain.
    EXPECT_EQ(&chained, &ok);
    IntResult::Failure("bad").Match([&](int32_t) { seen.push_back("matched value"); },
        [&](const std::string& e) { seen.push_back("matched " + e); });
    EXPECT_EQ(seen, (std::vector<std::string>{"value 1", "matched bad"}));
}

} // namespace
} // namespace Zarvo
