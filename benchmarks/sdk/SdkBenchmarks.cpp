/*
 * Measures calls into Java and a logger call made when its store is already full. The Java cases
 * make one call first, so that whatever is created once is not taken for growth, and then compare
 * the JNI reference counts before and after 100,000 calls. A reference leaked per call would show
 * up as a difference of that size. The logger case prepares a full logger untimed in each round
 * and times the call that goes over the limit.
 */
#include "app/managers/sdk/Logger.h"
#include "engine/preferences/Preferences.h"
#include "engine/runtime/Runtime.h"
#include "sample/standin/StandIn.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <jvmti.h>

namespace
{

using namespace Engine;

/// The JNI references, global and local, that the virtual machine itself counts.
double JniReferences()
{
    jvmtiEnv* tool = nullptr;
    static_cast<JavaVM*>(Java::Vm())->GetEnv(reinterpret_cast<void**>(&tool), JVMTI_VERSION_1_2);
    // FollowReferences needs this capability, so it is added before the walk.
    const jvmtiCapabilities tagging{.can_tag_objects = 1};
    tool->AddCapabilities(&tagging);

    jvmtiHeapCallbacks callbacks{};
    // A lambda without captures can serve as the C callback, so the counter travels through the
    // user data pointer.
    callbacks.heap_reference_callback = [](jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong,
                                           jlong, jlong*, jlong*, jint, void* count) {
        *static_cast<double*>(count) +=
            kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL || kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL;
        // Zero means that the objects behind a reference are not visited. JNI references are roots
        // of the walk, so they are all reported without crossing the heap.
        return 0;
    };
    double count = 0;
    tool->FollowReferences(0, nullptr, nullptr, &callbacks, &count);
    // Each call obtains a tool environment of its own and has to release it.
    tool->DisposeEnvironment();
    return count;
}

/// With -Xcheck:jni on, as in the tests.
void JavaCall(benchmark::State& state)
{
    StandIn::StartJava();
    const auto sdk = Java::Object::FindClass("com.tqrz.androidsdk.UAMain");
    const auto call = [&] { return sdk.Call("reportEvent", "battle_won", "battle_won:将军|"); };
    call();
    state.counters["references_before"] = JniReferences();
    for (auto _ : state)
        call();
    state.counters["references_after"] = JniReferences();
}
BENCHMARK(JavaCall)->Name("Sdk/JavaCall")->Iterations(100'000)->Unit(benchmark::kMicrosecond);

/// A call on the activity that answers true or false, and one of the SDK's that answers text, as one iteration.
void JavaCallsWithResults(benchmark::State& state)
{
    StandIn::StartJava();
    const auto sdk = Java::Object::FindClass("com.tqrz.androidsdk.UAMain");
    const Java::Object activity = Java::CurrentActivity();
    const auto call = [&] {
        benchmark::DoNotOptimize(activity.Call<bool>("showUserCenter"));
        benchmark::DoNotOptimize(sdk.Call<std::string>("getAppsFlayerUID"));
    };
    call();
    state.counters["references_before"] = JniReferences();
    for (auto _ : state)
        call();
    state.counters["references_after"] = JniReferences();
}
BENCHMARK(JavaCallsWithResults)->Name("Sdk/JavaCallsWithResults")->Iterations(100'000)->Unit(benchmark::kMicrosecond);

void LogThatSpills(benchmark::State& state)
{
    using TqGame::AOT::SDK::Logger;
    // Declared before the runtime, so it outlives the runtime that keeps its data there.
    const Testing::TempFolder folder;
    const Runtime runtime({.DataFolder = folder.Path()});
    for (auto _ : state)
    {
        state.PauseTiming();
        // Clears what the previous round stored, so each round starts alike.
        Preferences::DeleteAll();
        Logger logger;
        logger.SetUrl("http://127.0.0.1:1", "key");
        for (std::size_t i = 0; i < Logger::s_MaxCount; ++i)
            logger.OnLoading("Completed");
        state.ResumeTiming();
        // The one logging call that is timed, with s_MaxCount entries before it. The logger's
        // destruction at the end of the round is timed as well.
        logger.OnLoading("Completed");
    }
}
BENCHMARK(LogThatSpills)->Name("Sdk/LogThatSpills")->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace
