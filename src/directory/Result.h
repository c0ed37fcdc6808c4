#pragma once

#include <string>
#include <utility>
#include <variant>

// Why something could not be read or done: one French line (Windows-1252),
// as the utilities print it.
struct Failure
{
    std::string reason;
};

// A value, or the failure that left none.
template <class T> class Result final
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_value(std::move(failure)) {}

    explicit operator bool() const { return std::holds_alternative<T>(m_value); }
    T& operator*() { return std::get<T>(m_value); }
    const T& operator*() const { return std::get<T>(m_value); }
    T* operator->() { return &std::get<T>(m_value); }
    const T* operator->() const { return &std::get<T>(m_value); }

    // Why there is no value; empty when there is one.
    std::string Reason() const
    {
        const Failure* failure = std::get_if<Failure>(&m_value);
        return failure ? failure->reason : std::string();
    }

private:
    std::variant<T, Failure> m_value;
};

// A change made.
struct Done
{
};
// A change made, or why not.
using Status = Result<Done>;
