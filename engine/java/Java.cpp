/*
 * Lets the engine call Java through JNI and lets Java send messages to scene objects. LoadVm
 * starts a virtual machine and AdoptVm takes a running one; either stores it in s_Vm, from which
 * each Frame gets its thread's JNIEnv. Object::Invoke looks methods up by reflection, picks an
 * overload by argument types, converts the arguments and calls. Local references live in a Frame,
 * while whatever outlasts it is held by a global reference from Frame::Keep. Messages from Java
 * are copied to C++ strings and posted to the main thread, where Deliver seeks the receivers.
 */
#include "engine/java/Java.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"

#include <dlfcn.h>
#include <jni.h>

namespace Engine::Java
{
namespace
{

constexpr const char* k_PlayerClass = "com.tqgame.player.Player";
// The STATIC bit of java.lang.reflect.Modifier.
constexpr jint k_StaticModifier = 8;
// Local references each Frame reserves room for. Loops open a Frame per element to stay within it.
constexpr jint k_LocalCapacity = 32;

JavaVM* s_Vm = nullptr;
bool s_IsOwned = false;  ///< Started by LoadVm, so ours to end.
bool s_HasEnded = false; ///< A process cannot start a second one.

JNIEnv& Env()
{
    void* env = nullptr;
    if (s_Vm == nullptr)
        throw JavaException("There is no Java virtual machine.");
    // A JNIEnv belongs to one thread, so it is asked for each time. A thread unknown to the
    // virtual machine is attached on first use.
    if (s_Vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK && s_Vm->AttachCurrentThread(&env, nullptr) != JNI_OK)
        throw JavaException("The thread cannot be attached to the Java virtual machine.");
    return *static_cast<JNIEnv*>(env);
}

// Text goes through UTF-16: JNI's own UTF form encodes characters beyond the basic plane differently.
std::string ToText(JNIEnv& env, jobject object)
{
    const auto text = static_cast<jstring>(object);
    // A null string gives empty text.
    std::u16string units(text ? env.GetStringLength(text) : 0, u'\0');
    if (!units.empty())
        env.GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
    return ToUtf8(units);
}

/// Frees every local reference made during its life, and turns pending Java exceptions into ours.
class Frame
{
public:
    Frame() : Jni(Env())
    {
        // If this throws, the destructor does not run, so no frame is popped that was never
        // pushed.
        if (Jni.PushLocalFrame(k_LocalCapacity) != JNI_OK)
            Check();
    }

    Frame(const Frame&) = delete;
    ~Frame() { Jni.PopLocalFrame(nullptr); }

    void Check()
    {
        if (!Jni.ExceptionCheck())
            return;
        const jthrowable thrown = Jni.ExceptionOccurred();
        // Cleared before toString is called, since JNI forbids most calls while an exception is
        // pending.
        Jni.ExceptionClear();
        const jobject text = Jni.CallObjectMethod(
            thrown, Jni.GetMethodID(Jni.GetObjectClass(thrown), "toString", "()Ljava/lang/String;"));
        // toString can throw as well. Its exception is dropped and the fixed text stands in.
        const bool described = !Jni.ExceptionCheck();
        Jni.ExceptionClear();
        throw JavaException(described ? ToText(Jni, text) : "A Java exception.");
    }

    // Wrap a JNI call in this: the argument is evaluated first, so the check sees the exception
    // that call raised, and the result is passed on only if there was none.
    template <typename T>
    T Checked(T result)
    {
        Check();
        return result;
    }

    jstring NewText(std::string_view text)
    {
        const std::u16string units = ToUtf16(text);
        return Checked(Jni.NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
    }

    jmethodID MethodOf(jobject object, const char* name, const char* signature)
    {
        const jclass type = Jni.GetObjectClass(object);
        const jmethodID method = Checked(Jni.GetMethodID(type, name, signature));
        // Released at once, so that many lookups in one frame do not use up its room.
        Jni.DeleteLocalRef(type);
        return method;
    }

    /// For reflection, whose signatures are known.
    template <typename Result = jobject, typename... Args>
    Result Ask(jobject object, const char* name, const char* signature, Args... arguments)
    {
        // The cast to Result is not checked at run time, so the signature must name a matching
        // type. MethodOf runs before the call and checks for its own exception.
        return static_cast<Result>(
            Checked(Jni.CallObjectMethod(object, MethodOf(object, name, signature), arguments...)));
    }

    std::string NameOf(jobject reflected)
    {
        const jobject name = Ask(reflected, "getName", "()Ljava/lang/String;");
        std::string text = ToText(Jni, name);
        Jni.DeleteLocalRef(name);
        return text;
    }

    std::shared_ptr<void> Keep(jobject local)
    {
        if (local == nullptr)
            return nullptr;
        // A reference that outlives the virtual machine went with it.
        return {Jni.NewGlobalRef(local), [](jobject global) {
                    if (s_Vm != nullptr)
                        Log::Guard([&] { Env().DeleteGlobalRef(global); });
                }};
    }

    JNIEnv& Jni;
};

/// A parameter's or result's type.
struct JavaType
{
    std::string Name;
    std::shared_ptr<void> Class;
    // True where a Java String can be passed: String itself, but also CharSequence or Object.
    bool TakesText = false;
    bool IsPrimitive = false;
};

struct Method
{
    // Valid only while its class stays loaded, which the global reference in ClassInfo sees to.
    jmethodID Id;
    bool IsStatic;
    JavaType Result;
    std::vector<JavaType> Parameters;
};

// The result holds only text, flags and a global reference, so it stays valid after this frame has
// gone.
JavaType Describe(jobject type)
{
    Frame frame;
    const jclass text = frame.Checked(frame.Jni.FindClass("java/lang/String"));
    const bool isPrimitive =
        frame.Checked(frame.Jni.CallBooleanMethod(type, frame.MethodOf(type, "isPrimitive", "()Z")));
    return {frame.NameOf(type), frame.Keep(type),
            !isPrimitive && frame.Jni.IsAssignableFrom(text, static_cast<jclass>(type)), isPrimitive};
}

Method Reflect(Frame& frame, jobject method)
{
    JNIEnv& jni = frame.Jni;
    const jint modifiers = frame.Checked(jni.CallIntMethod(method, frame.MethodOf(method, "getModifiers", "()I")));
    Method result{jni.FromReflectedMethod(method), (modifiers & k_StaticModifier) != 0,
                  Describe(frame.Ask(method, "getReturnType", "()Ljava/lang/Class;"))};

    const auto parameters = frame.Ask<jobjectArray>(method, "getParameterTypes", "()[Ljava/lang/Class;");
    for (jsize i = 0; i < jni.GetArrayLength(parameters); ++i)
    {
        Frame element;
        result.Parameters.push_back(Describe(element.Checked(jni.GetObjectArrayElement(parameters, i))));
    }
    return result;
}

std::vector<Method> MethodsNamed(jclass type, const std::string& name)
{
    Frame frame;
    std::vector<Method> found;
    // getMethods lists the public methods, inherited ones included.
    const auto methods = frame.Ask<jobjectArray>(type, "getMethods", "()[Ljava/lang/reflect/Method;");
    for (jsize i = 0; i < frame.Jni.GetArrayLength(methods); ++i)
    {
        Frame element;
        const jobject method = element.Checked(element.Jni.GetObjectArrayElement(methods, i));
        if (element.NameOf(method) == name)
            found.push_back(Reflect(element, method));
    }
    return found;
}

void Deliver(const std::string& objectName, const std::string& method, const std::string& text)
{
    bool handled = false;
    for (const Handle<Component> component : FindObjects<Component>())
    {
        auto* receiver = dynamic_cast<IMessageReceiver*>(component.Get());
        // Each matching active component gets the message, not just the first. When Guard returns
        // false the message counts as handled, so the warning below is left out.
        if (receiver && component->Owner().ActiveInHierarchy() && component->Name() == objectName &&
            !Log::Guard([&] { handled |= receiver->Receive(method, text); }))
            handled = true;
    }
    if (!handled)
        Log::Warning("No object '{0}' takes the message '{1}'.", objectName, method);
}

void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring objectName, jstring method, jstring text)
{
    // The strings are converted here because the references from Java hold only during this call.
    // A C++ exception must not unwind into Java, hence the guard.
    Log::Guard([&] { SendMessage(ToText(*env, objectName), ToText(*env, method), ToText(*env, text)); });
}

/// The virtual machine's own complaints, those of -Xcheck:jni among them.
jint JNICALL LogVmOutput(FILE*, const char* format, va_list arguments)
{
    std::array<char, 1024> line{};
    // Output beyond 1023 characters is cut in the log, yet the returned length is that of the full
    // text, as with vfprintf.
    const int length = std::vsnprintf(line.data(), line.size(), format, arguments);
    if (const std::string_view text = Trim(line.data()); !text.empty())
        Log::Error("Java: {0}", text);
    return length;
}

} // namespace

struct ClassInfo
{
    std::shared_ptr<void> Class;
    StringMap<std::vector<Method>> Methods; ///< Each name is resolved once.
};

/// The part of a call that needs an object's insides.
class Bridge
{
public:
    // Borrowed: valid only while the object keeps its reference. An empty object gives null.
    static jobject Raw(const Object& object) { return static_cast<jobject>(object.m_Reference.get()); }

    static Object Wrap(Frame& frame, jobject local, bool isClass = false)
    {
        Object object;
        object.m_Reference = frame.Keep(local);
        object.m_IsClass = isClass;
        return object;
    }

    static jclass ClassOf(Frame& frame, const Object& object)
    {
        if (!object)
            throw JavaException("The Java object is null.");
        if (!object.m_Class)
        {
            object.m_Class = std::make_shared<ClassInfo>();
            // An object that stands for a class is its own answer. GetObjectClass would give
            // java.lang.Class instead.
            object.m_Class->Class =
                object.m_IsClass ? object.m_Reference : frame.Keep(frame.Jni.GetObjectClass(Raw(object)));
        }
        return static_cast<jclass>(object.m_Class->Class.get());
    }

    static const Method& Resolve(Frame& frame, const Object& object, const std::string& name,
                                 std::span<const Value> arguments)
    {
        const jclass type = ClassOf(frame, object);
        auto named = object.m_Class->Methods.find(name);
        // A name without methods is stored too, as an empty list, so reflection is not repeated
        // for it.
        if (named == object.m_Class->Methods.end())
            named = object.m_Class->Methods.emplace(name, MethodsNamed(type, name)).first;

        const auto accepts = [&](const JavaType& parameter, const Value& value) {
            return Accepts(frame, parameter, value);
        };
        for (const Method& method : named->second)
        {
            // Static methods are reached only through a class object, others only through an
            // instance. The first fit in getMethods order wins, with no ranking of overloads.
            if (method.IsStatic == object.m_IsClass && std::ranges::equal(method.Parameters, arguments, accepts))
                return method;
        }
        throw JavaException(Format("{0} has no method {1} for these arguments.", frame.NameOf(type), name));
    }

    static jvalue ToJava(Frame& frame, const Value& value)
    {
        if (const auto* truth = std::get_if<bool>(&value))
            return {.z = *truth};
        if (const auto* integer = std::get_if<std::int32_t>(&value))
            return {.i = *integer};
        if (const auto* real = std::get_if<double>(&value))
            return {.d = *real};
        // The new string is a local reference of `frame`, which must therefore last until the call
        // is over.
        if (const auto* text = std::get_if<std::string>(&value))
            return {.l = frame.NewText(*text)};
        const auto* object = std::get_if<Object>(&value);
        return {.l = object ? Raw(*object) : nullptr};
    }

    static Value Call(Frame& frame, const Object& target, const Method& method, const jvalue* arguments)
    {
        const auto call = [&](auto onClass, auto onObject) {
            return method.IsStatic ? (frame.Jni.*onClass)(ClassOf(frame, target), method.Id, arguments)
                                   : (frame.Jni.*onObject)(Raw(target), method.Id, arguments);
        };
        const std::string& kind = method.Result.Name;
        if (kind == "boolean")
            return frame.Checked(call(&JNIEnv::CallStaticBooleanMethodA, &JNIEnv::CallBooleanMethodA)) != JNI_FALSE;
        if (kind == "int")
            return frame.Checked(call(&JNIEnv::CallStaticIntMethodA, &JNIEnv::CallIntMethodA));
        if (kind == "double")
            return frame.Checked(call(&JNIEnv::CallStaticDoubleMethodA, &JNIEnv::CallDoubleMethodA));
        if (kind == "void")
        {
            call(&JNIEnv::CallStaticVoidMethodA, &JNIEnv::CallVoidMethodA);
            // A void call has no result to wrap, so the check follows it with an empty value.
            return frame.Checked(Value());
        }
        // Refused before the call, so a method returning long or float is never run.
        if (method.Result.IsPrimitive)
            throw JavaException(Format("A result of type {0} cannot be passed on.", kind));

        const jobject result = frame.Checked(call(&JNIEnv::CallStaticObjectMethodA, &JNIEnv::CallObjectMethodA));
        if (result == nullptr)
            return {};
        // Goes by the declared type: a String returned from a method declared to return Object
        // arrives as an Object, not as text.
        return kind == "java.lang.String" ? Value(ToText(frame.Jni, result)) : Value(Wrap(frame, result));
    }

private:
    static bool Accepts(Frame& frame, const JavaType& parameter, const Value& value)
    {
        if (std::holds_alternative<bool>(value))
            return parameter.Name == "boolean";
        // Numbers are not widened: an integer fits int, but neither long nor double.
        if (std::holds_alternative<std::int32_t>(value))
            return parameter.Name == "int";
        if (std::holds_alternative<double>(value))
            return parameter.Name == "double";
        if (std::holds_alternative<std::string>(value))
            return parameter.TakesText;
        // JNI counts null as an instance of every class, so a null argument fits any parameter
        // that is not primitive.
        return !parameter.IsPrimitive &&
               frame.Jni.IsInstanceOf(ToJava(frame, value).l, static_cast<jclass>(parameter.Class.get()));
    }
};

void LoadVm(const VmOptions& options)
{
    if (s_Vm != nullptr)
        return;
    if (s_HasEnded)
        throw JavaException("The Java virtual machine of this process has ended, and cannot start again.");
    void* library = dlopen(options.Library.c_str(), RTLD_NOW);
    const auto create =
        library ? reinterpret_cast<decltype(&JNI_CreateJavaVM)>(dlsym(library, "JNI_CreateJavaVM")) : nullptr;
    if (create == nullptr)
        throw JavaException(Format("Cannot load a Java virtual machine: {0}", dlerror()));

    std::vector<std::string> arguments = options.Arguments;
    arguments.emplace_back("-Xrs"); // Ctrl-C and the like stay the application's
    std::string outputHook = "vfprintf";
    std::vector<JavaVMOption> settings = {{outputHook.data(), reinterpret_cast<void*>(LogVmOutput)}};
    // Pointers into the strings are taken only now that the list is complete, since adding to it
    // could move them. The strings must last until the virtual machine has been created.
    for (std::string& argument : arguments)
        settings.push_back({argument.data(), nullptr});

    // JNI_FALSE makes an unknown option fail the start instead of being ignored.
    JavaVMInitArgs init{JNI_VERSION_1_6, static_cast<jint>(settings.size()), settings.data(), JNI_FALSE};
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (const jint result = create(&vm, &env, &init); result != JNI_OK)
        throw JavaException(Format("The Java virtual machine did not start (error {0}).", result));
    AdoptVm(vm);
    s_IsOwned = true;
}

void UnloadVm()
{
    if (s_Vm == nullptr || !s_IsOwned)
        return;
    // Cleared before the shutdown, so that global references released from now on are left alone
    // and Env refuses new work.
    JavaVM* const vm = std::exchange(s_Vm, nullptr);
    s_IsOwned = false;
    s_HasEnded = true;
    if (const jint result = vm->DestroyJavaVM(); result != JNI_OK)
        Log::Error("The Java virtual machine did not end (error {0}).", result);
}

void AdoptVm(void* vm)
{
    // Set first, because FindClass and Frame below reach the virtual machine through it.
    s_Vm = static_cast<JavaVM*>(vm);
    const Object player = Object::FindClass(k_PlayerClass);
    std::string name = "sendMessage";
    std::string signature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const JNINativeMethod native{name.data(), signature.data(), reinterpret_cast<void*>(SendMessageFromJava)};
    Frame frame;
    frame.Checked(frame.Jni.RegisterNatives(Bridge::ClassOf(frame, player), &native, 1));
}

void* Vm()
{
    return s_Vm;
}

Object Object::FindClass(const std::string& name)
{
    Frame frame;
    // JNI wants slashes: "a.b.C" is looked up as "a/b/C".
    return Bridge::Wrap(frame, frame.Checked(frame.Jni.FindClass(ReplaceAll(name, ".", "/").c_str())), true);
}

Value Object::Invoke(const std::string& method, std::span<const Value> arguments) const
{
    Frame frame;
    const Method& resolved = Bridge::Resolve(frame, *this, method, arguments);
    // Each text argument needs a local reference of its own. Three arguments ask for room for 35.
    frame.Checked(frame.Jni.EnsureLocalCapacity(k_LocalCapacity + static_cast<jint>(arguments.size())));
    std::vector<jvalue> converted;
    for (const Value& argument : arguments)
        converted.push_back(Bridge::ToJava(frame, argument));
    return Bridge::Call(frame, *this, resolved, converted.data());
}

Object Object::GetField(const std::string& name) const
{
    Frame frame;
    const jobject field = frame.Ask(Bridge::ClassOf(frame, *this), "getField",
                                    "(Ljava/lang/String;)Ljava/lang/reflect/Field;", frame.NewText(name));
    // Field.get boxes primitives, so an int field comes back as a java.lang.Integer object. The
    // null target is how reflection reads a static field.
    return Bridge::Wrap(frame, frame.Ask(field, "get", "(Ljava/lang/Object;)Ljava/lang/Object;",
                                         m_IsClass ? nullptr : Bridge::Raw(*this)));
}

Object CurrentActivity()
{
    return s_Vm ? Object::FindClass(k_PlayerClass).GetField("currentActivity") : Object();
}

Object PlayerView(const Object& activity)
{
    return activity.GetField("playerView");
}

void SendMessage(std::string objectName, std::string method, std::string text)
{
    // The task owns its strings, so it does not depend on the caller's when it runs.
    MainThread::Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        Deliver(objectName, method, text);
    });
}

} // namespace Engine::Java
