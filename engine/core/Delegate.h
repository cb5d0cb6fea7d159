#pragma once

#include "engine/core/Exception.h"
#include "engine/core/Type.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace Engine
{
namespace Detail
{

/// Room for a pointer to a function or to a member function.
using FunctionBits = std::array<std::uintptr_t, 2>;

[[nodiscard]] std::string CallableName(const FunctionBits& function);

} // namespace Detail

template <typename Signature>
class Delegate;

/// The framework's one callback: a function and the object it is bound to. Delegates of the same function on the
/// same object are equal, so a listener can be removed with a fresh `{this, &Class::Method}`. A closure equals only
/// the copies of the delegate that was made from it.
///
/// A delegate may be reassigned or destroyed by its own call: what it owns stays alive until the call returns.
template <typename Result, typename... Args>
class Delegate<Result(Args...)>
{
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// A method of an object that must outlive the delegate's use. Allocates nothing.
    template <typename Object, typename Method, typename Class>
        requires std::is_invocable_r_v<Result, Method Class::*, Object*, Args...>
    Delegate(Object* target, Method Class::* method)
    {
        const Class& object = Deref(target, "delegate's target");
        Bind<Class, Method Class::*>(const_cast<Class*>(&object), method);
    }

    /// A method of an object that the delegate keeps alive.
    template <typename Object, typename Method, typename Class>
    Delegate(std::shared_ptr<Object> target, Method Class::* method) : Delegate(target.get(), method)
    {
        m_Owned = std::move(target);
    }

    /// A free function or a closure. Only a closure that captures something allocates.
    template <typename Callable, typename Stored = std::decay_t<Callable>>
        requires(!std::same_as<Stored, Delegate> && std::is_invocable_r_v<Result, Stored&, Args...>)
    Delegate(Callable&& callable)
    {
        if constexpr (std::is_pointer_v<Stored>)
        {
            if (const Stored function = callable)
                Bind<void, Stored>(nullptr, function);
        }
        else if constexpr (std::is_empty_v<Stored> && std::is_default_constructible_v<Stored>)
        {
            static Stored s_Stateless;
            Bind<Stored, std::nullptr_t>(&s_Stateless, nullptr);
        }
        else
        {
            auto closure = std::make_shared<Stored>(std::forward<Callable>(callable));
            Bind<Stored, std::nullptr_t>(closure.get(), nullptr);
            m_Owned = std::move(closure);
        }
    }

    Delegate(const Delegate&) = default;
    Delegate(Delegate&& other) noexcept { Swap(other); }

    Delegate& operator=(Delegate other) noexcept
    {
        Swap(other);
        return *this;
    }

    /// Calling an empty delegate is a NullReferenceException.
    Result operator()(Args... args) const
    {
        if (m_Binding == nullptr)
            ThrowNullReference("delegate");
        const std::shared_ptr<const void> hold = m_Owned;
        return m_Binding->Invoke(m_Target, m_Function, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return m_Binding != nullptr; }
    bool operator==(const Delegate& other) const
    {
        return m_Target == other.m_Target && m_Function == other.m_Function;
    }

    /// The bound object or the closure; null for a free function.
    [[nodiscard]] const void* Target() const { return m_Target; }
    [[nodiscard]] Type TargetType() const { return m_Target ? m_Binding->TargetType() : Type(); }

    /// For log lines: "Namespace.Class.Method" where the symbol is exported, else the target's type or an address.
    [[nodiscard]] std::string MethodName() const
    {
        const std::string name = Detail::CallableName(m_Function);
        return name.empty() && m_Target ? TargetType().FullName() : name;
    }

    [[nodiscard]] std::size_t Hash() const { return reinterpret_cast<std::uintptr_t>(m_Target) * 31 + m_Function[0]; }

private:
    struct Binding
    {
        Result (*Invoke)(void* target, const Detail::FunctionBits& function, Args&&... args);
        Type (*TargetType)();
    };

    template <typename Class, typename Function>
    static Result Invoke([[maybe_unused]] void* target, const Detail::FunctionBits& bits, Args&&... args)
    {
        Function function;
        std::memcpy(&function, bits.data(), sizeof function);
        const auto call = [&]() -> decltype(auto) {
            if constexpr (std::is_void_v<Class>)
                return function(std::forward<Args>(args)...);
            else if constexpr (std::is_null_pointer_v<Function>)
                return (*static_cast<Class*>(target))(std::forward<Args>(args)...);
            else
                return (static_cast<Class*>(target)->*function)(std::forward<Args>(args)...);
        };
        if constexpr (std::is_void_v<Result> && requires { call().Forget(); })
            call().Forget(); // a task that nobody can wait for must not fail unseen
        else
            return static_cast<Result>(call());
    }

    template <typename Class, typename Function>
    void Bind(Class* target, [[maybe_unused]] Function function)
    {
        static_assert(sizeof function <= sizeof m_Function);
        static constexpr Binding k_Binding = {&Invoke<Class, Function>, &TypeOf<Class>};
        m_Binding = &k_Binding;
        m_Target = target;
        if constexpr (!std::is_null_pointer_v<Function>)
            std::memcpy(m_Function.data(), &function, sizeof function);
    }

    void Swap(Delegate& other) noexcept
    {
        std::swap(m_Binding, other.m_Binding);
        std::swap(m_Target, other.m_Target);
        std::swap(m_Function, other.m_Function);
        m_Owned.swap(other.m_Owned);
    }

    const Binding* m_Binding = nullptr;
    void* m_Target = nullptr;
    Detail::FunctionBits m_Function{};
    std::shared_ptr<const void> m_Owned;
};

/// A delegate without a result.
template <typename... Args>
using Action = Delegate<void(Args...)>;

} // namespace Engine

template <typename Signature>
struct std::hash<Engine::Delegate<Signature>>
{
    std::size_t operator()(const Engine::Delegate<Signature>& delegate) const { return delegate.Hash(); }
};
