#pragma once
// The result of an operation that either succeeded with a value or failed with an error, with the
// operations of railway-oriented programming:
//
//   auto parsed = Result<int32_t, std::string>::Try([&] { return Parse(text); }, "not a number");
//   parsed.Bind([](int32_t n) { return n > 0 ? Result<int32_t, std::string>::Success(n)
//                                            : Result<int32_t, std::string>::Failure("not positive"); })
//         .OnFailure([](const std::string& error) { Logg::LogError(error); });
//
// A result is immutable; a failure holds the default value of T, a success the default of E.

#include "framework/Utility/TextForm.h"

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

namespace Zarvo {

template <typename T, typename E>
class Result {
public:
    static Result Success(T value) { return Result(std::move(value), E{}, true); }
    static Result Failure(E error) { return Result(T{}, std::move(error), false); }
    // A failure with a text as its error, whatever E is.
    static Result<T, std::string> Failure(std::string error) requires(!std::is_same_v<E, std::string>)
    {
        return Result<T, std::string>::Failure(std::move(error));
    }

    // A success holding what `func` returns, or, when it throws anything, a failure holding
    // `error` (the exception itself is dropped).
    template <typename F>
    static Result Try(F&& func, E error)
    {
        try {
            return Success(std::invoke(std::forward<F>(func)));
        } catch (...) {
            return Failure(std::move(error));
        }
    }

    // A failure holding the error of the earliest failure, else a success holding the value of the
    // latest success (the default of T for no results).
    static Result Combine(std::span<const Result> results)
    {
        const Result* firstFailure = nullptr;
        const Result* lastSuccess = nullptr;
        for (const Result& result : results) {
            if (result.IsFailure()) {
                firstFailure = firstFailure != nullptr ? firstFailure : &result;
            } else {
                lastSuccess = &result;
            }
        }
        if (firstFailure != nullptr) {
            return Failure(firstFailure->Error());
        }
        return Success(lastSuccess != nullptr ? lastSuccess->Value() : T{});
    }

    const T& Value() const { return value_; }
    const E& Error() const { return error_; }
    bool IsSuccess() const { return isSuccess_; }
    bool IsFailure() const { return !isSuccess_; }

    template <typename OnSuccess, typename OnFailure>
    void Match(OnSuccess&& onSuccess, OnFailure&& onFailure) const
    {
        if (isSuccess_) {
            std::invoke(std::forward<OnSuccess>(onSuccess), value_);
        } else {
            std::invoke(std::forward<OnFailure>(onFailure), error_);
        }
    }

    // `func(Value)` (a Result<U, E>) for a success; for a failure, a failure holding the same error
    // without calling `func`.
    template <typename F>
    auto Bind(F&& func) const -> std::invoke_result_t<F, const T&>
    {
        using Next = std::invoke_result_t<F, const T&>;
        if (isSuccess_) {
            return std::invoke(std::forward<F>(func), value_);
        }
        return Next::Failure(error_);
    }

    // A failure holding `map(Error)`, or a success holding the same value without calling `map`.
    template <typename F>
    auto MapError(F&& map) const -> Result<T, std::invoke_result_t<F, const E&>>
    {
        using Next = Result<T, std::invoke_result_t<F, const E&>>;
        if (isSuccess_) {
            return Next::Success(value_);
        }
        return Next::Failure(std::invoke(std::forward<F>(map), error_));
    }

    // A success holding both values, in order, when both are successes; else a failure holding the
    // error of this result when it failed, or of `other`.
    template <typename U>
    Result<std::pair<T, U>, E> CombineWith(const Result<U, E>& other) const
    {
        using Next = Result<std::pair<T, U>, E>;
        if (!isSuccess_) {
            return Next::Failure(error_);
        }
        if (other.IsFailure()) {
            return Next::Failure(other.Error());
        }
        return Next::Success({value_, other.Value()});
    }

    // Calls `action(Value)` for a success; returns this very result.
    template <typename F>
    const Result& OnSuccess(F&& action) const
    {
        if (isSuccess_) {
            std::invoke(std::forward<F>(action), value_);
        }
        return *this;
    }

    // Calls `action(Error)` for a failure; returns this very result.
    template <typename F>
    const Result& OnFailure(F&& action) const
    {
        if (!isSuccess_) {
            std::invoke(std::forward<F>(action), error_);
        }
        return *this;
    }

    // "Success: " + the value's text form, or "Failure: " + the error's.
    std::string ToString() const
    {
        return isSuccess_ ? "Success: " + TextForm(value_) : "Failure: " + TextForm(error_);
    }

private:
    Result(T value, E error, bool isSuccess)
        : value_(std::move(value))
        , error_(std::move(error))
        , isSuccess_(isSuccess)
    {
    }

    T value_;
    E error_;
    bool isSuccess_;
};

} // namespace Zarvo
