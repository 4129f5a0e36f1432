#pragma once

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tandrel {

// Why the database refused: SQLite's own words ("attempt to write a readonly
// database") and its result code, for callers that must tell kinds apart.
struct StoreError {
    QString text;
    int code = 0;
};

// A value, or the reason there is none. The compiler insists that every
// result is looked at, so no store failure passes unnoticed.
template <typename T> class [[nodiscard]] Result {
    // How a temporary result hands its value to step.
    template <typename Step> using HandedOn = std::conditional_t<std::is_invocable_v<Step, T&&>, T&&, T&>;

public:
    Result(T value)
        : content_(std::in_place_index<0>, std::move(value))
    {
    }
    Result(StoreError error)
        : content_(std::in_place_index<1>, std::move(error))
    {
    }

    bool Ok() const { return content_.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // Only for a result that is Ok.
    T& operator*() { return std::get<0>(content_); }
    const T& operator*() const { return std::get<0>(content_); }
    T* operator->() { return &std::get<0>(content_); }
    const T* operator->() const { return &std::get<0>(content_); }

    // The value, or fallback where a failure is meant to read as nothing.
    T ValueOr(T fallback) const& { return Ok() ? std::get<0>(content_) : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::get<0>(std::move(content_)) : std::move(fallback); }

    // Only for a result that is not Ok.
    const StoreError& Error() const { return std::get<1>(content_); }

    // The next step, given the value: next returns a Result or an Outcome of
    // its own, and a failure so far is passed on without calling it.
    template <typename Next> std::invoke_result_t<Next, T&> AndThen(Next&& next) &
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Next>(next), std::get<0>(content_));
    }
    template <typename Next> std::invoke_result_t<Next, const T&> AndThen(Next&& next) const&
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Next>(next), std::get<0>(content_));
    }
    // A temporary result's value is handed on to be moved from, or to be used
    // in place when next takes it by reference.
    template <typename Next> std::invoke_result_t<Next, HandedOn<Next>> AndThen(Next&& next) &&
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Next>(next), static_cast<HandedOn<Next>>(std::get<0>(content_)));
    }

    // What convert makes of the value, which cannot fail; a failure so far is passed on.
    template <typename Convert> Result<std::invoke_result_t<Convert, T&>> Map(Convert&& convert) &
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Convert>(convert), std::get<0>(content_));
    }
    template <typename Convert> Result<std::invoke_result_t<Convert, const T&>> Map(Convert&& convert) const&
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Convert>(convert), std::get<0>(content_));
    }
    template <typename Convert> Result<std::invoke_result_t<Convert, HandedOn<Convert>>> Map(Convert&& convert) &&
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Convert>(convert), static_cast<HandedOn<Convert>>(std::get<0>(content_)));
    }

private:
    std::variant<T, StoreError> content_;
};

// The outcome of a call that yields nothing but may fail.
class [[nodiscard]] Outcome {
public:
    Outcome() = default;
    Outcome(StoreError error)
        : error_(std::move(error))
        , failed_(true)
    {
    }

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }

    // Only for an outcome that is not Ok.
    const StoreError& Error() const { return error_; }

    // The next step once this one succeeded: next returns a Result or an
    // Outcome of its own, and a failure is passed on without calling it.
    template <typename Next> std::invoke_result_t<Next> AndThen(Next&& next) const
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Next>(next));
    }

    // The value make gives once this step succeeded; a failure is passed on.
    template <typename Make> Result<std::invoke_result_t<Make>> Map(Make&& make) const
    {
        if (!Ok())
            return Error();
        return std::invoke(std::forward<Make>(make));
    }

private:
    StoreError error_;
    bool failed_ = false;
};

// The alert text for a change the database refused: what was not done, a
// line of its own ending in a line break, then SQLite's reason.
inline QString RefusedChangeText(const QString& whatWasNotDone, const StoreError& error)
{
    return whatWasNotDone + error.text + QLatin1Char('\n');
}

} // namespace tandrel
