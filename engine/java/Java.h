#pragma once

#include "engine/core/Exception.h"

#include <array>
#include <filesystem>
#include <memory>
#include <span>
#include <variant>
#include <vector>

/// Calls into Java, by name, from the main thread.
namespace Engine::Java
{

/// Whatever goes wrong in a call: no virtual machine, no such class or method, or an exception on the Java side.
struct JavaException : Exception
{
    using Exception::Exception;
};

struct VmOptions
{
    std::filesystem::path Library; ///< The virtual machine's shared object.
    std::vector<std::string> Arguments;
};

/// Starts a virtual machine in this process. A process has at most one, for good: a second call does nothing.
void LoadVm(const VmOptions& options);

/// Ends the virtual machine that LoadVm started, once nothing calls into it any more: Java's daemon threads stop, the
/// others are awaited, and so are its background checks, which would otherwise run on while the process ends. The
/// references still held become empty. A second call does nothing, and LoadVm cannot start another one afterwards.
void UnloadVm();

/// Uses the virtual machine that the process already runs in, given as its JavaVM pointer.
void AdoptVm(void* vm);

/// The JavaVM pointer, or null.
[[nodiscard]] void* Vm();

class Object;
struct ClassInfo;

/// An argument or a result. Nothing is what a void method gives, and a null result.
using Value = std::variant<std::monostate, bool, std::int32_t, double, std::string, Object>;

/// A Java object, or a class when it came from FindClass; calls and fields are then the static ones. Copies share one
/// reference, which ends with the last. A default-made one is empty, and every call on it fails.
class Object
{
public:
    Object() = default;

    /// `name` is dotted.
    [[nodiscard]] static Object FindClass(const std::string& name);

    explicit operator bool() const { return m_Reference != nullptr; }

    /// Calls the public method of that name whose parameters take these arguments.
    Value Invoke(const std::string& method, std::span<const Value> arguments) const;

    /// The same, with the result as a `Result`. A null text is empty; any other kind of result fails.
    template <typename Result = void, typename... Args>
    Result Call(const std::string& method, const Args&... arguments) const;

    /// The object in a public field.
    [[nodiscard]] Object GetField(const std::string& name) const;

private:
    friend class Bridge;

    std::shared_ptr<void> m_Reference;
    mutable std::shared_ptr<ClassInfo> m_Class; ///< Looked up at the first call.
    bool m_IsClass = false;
};

template <typename Result, typename... Args>
Result Object::Call(const std::string& method, const Args&... arguments) const
{
    [[maybe_unused]] Value result = Invoke(method, std::array<Value, sizeof...(Args)>{Value(arguments)...});
    if constexpr (!std::is_void_v<Result>)
    {
        if (Result* typed = std::get_if<Result>(&result))
            return std::move(*typed);
        if (std::is_class_v<Result> && std::holds_alternative<std::monostate>(result))
            return Result{};
        throw JavaException("The method " + method + " has another kind of result.");
    }
}

/// The activity that the game runs in. Empty when there is no virtual machine.
[[nodiscard]] Object CurrentActivity();

/// The view that the game draws in.
[[nodiscard]] Object PlayerView(const Object& activity);

/// For a component that takes messages from Java. They arrive in the order they were sent, early in a frame, at every
/// active object of the name they were sent to.
class IMessageReceiver
{
public:
    virtual ~IMessageReceiver() = default;

    /// False when it has no handler of that name.
    virtual bool Receive(const std::string& method, const std::string& text) = 0;
};

/// What Java's Player.sendMessage does. Any thread may call it.
void SendMessage(std::string objectName, std::string method, std::string text);

} // namespace Engine::Java
