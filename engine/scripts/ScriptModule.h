#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Text.h"

#include <any>
#include <deque>

namespace Engine
{

using ScriptArgs = std::span<const std::any>;

/// A method with its arguments and result boxed. A result of `void` is an empty box.
using ScriptMethod = Delegate<std::any(const std::any& instance, ScriptArgs args)>;

/// A class of the scripts, as far as it can be reached by name.
class ScriptType
{
public:
    ScriptType(std::string fullName, const ScriptType* base) : m_FullName(std::move(fullName)), m_Base(base) {}

    [[nodiscard]] const std::string& FullName() const { return m_FullName; }

    /// Its own or inherited; null when there is none. A call with the wrong number of arguments is an
    /// ArgumentException, and one with an argument of another type an InvalidCastException.
    [[nodiscard]] const ScriptMethod* FindMethod(std::string_view name) const;

    /// A static method.
    template <typename Result, typename... Params>
    ScriptType& Add(const std::string& name, Result (*function)(Params...))
    {
        m_Methods[name] = [function](const std::any&, ScriptArgs args) {
            return Call<Result, Params...>(function, args, std::index_sequence_for<Params...>());
        };
        return *this;
    }

    /// A method whose instance is a `shared_ptr<Class>`.
    template <typename Class, typename Result, typename... Params>
    ScriptType& Add(const std::string& name, Result (Class::*method)(Params...))
    {
        m_Methods[name] = [method](const std::any& instance, ScriptArgs args) {
            const Delegate<Result(Params...)> bound(Unbox<std::shared_ptr<Class>>(instance), method);
            return Call<Result, Params...>(bound, args, std::index_sequence_for<Params...>());
        };
        return *this;
    }

    template <typename T>
    [[nodiscard]] static const T& Unbox(const std::any& box)
    {
        const T* value = std::any_cast<T>(&box);
        if (value == nullptr)
            throw InvalidCastException("The value is no " + TypeName<T>() + ".");
        return *value;
    }

private:
    template <typename Result, typename... Params, typename Function, std::size_t... Index>
    static std::any Call(const Function& function, ScriptArgs args, std::index_sequence<Index...>)
    {
        if (args.size() != sizeof...(Params))
            throw ArgumentException("The method takes another number of arguments.");
        if constexpr (std::is_void_v<Result>)
            return function(Unbox<std::remove_cvref_t<Params>>(args[Index])...), std::any();
        else
            return function(Unbox<std::remove_cvref_t<Params>>(args[Index])...);
    }

    std::string m_FullName;
    const ScriptType* m_Base;
    StringMap<ScriptMethod> m_Methods;
};

/// A native shared object with the one entry below. It is never unloaded, since its callbacks outlive restarts.
class ScriptModule
{
public:
    using Entry = void (*)(ScriptModule&);

    /// The same bytes give the same module again. Bytes that the loader refuses are an InvalidDataException; a shared
    /// object without the entry gives null. `name` is without an extension.
    [[nodiscard]] static const ScriptModule* Load(const std::string& name, std::span<const std::byte> image);

    /// In the order they came.
    [[nodiscard]] static std::vector<const ScriptModule*> Loaded();

    /// Takes a metadata supplement for code that was compiled ahead of time. Native code needs nothing from one, so
    /// this only says whether there was anything in it.
    static bool LoadSupplement(std::span<const std::byte> image) { return !image.empty(); }

    explicit ScriptModule(std::string name) : m_Name(std::move(name)) {}

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    [[nodiscard]] const std::deque<ScriptType>& Types() const { return m_Types; }
    [[nodiscard]] const ScriptType* FindType(std::string_view fullName) const;

    /// For the entry. A name that is taken is an ArgumentException.
    ScriptType& AddType(const std::string& fullName, const ScriptType* base = nullptr);

private:
    std::string m_Name;
    std::deque<ScriptType> m_Types;
};

} // namespace Engine

/// What a script module defines, to register its types and methods.
extern "C" void TqRegisterScriptModule(Engine::ScriptModule& module);
