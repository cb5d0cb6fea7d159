#pragma once

#include "engine/canvas/Label.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scripts/ScriptModule.h"
#include "engine/tasks/Task.h"

namespace Sample
{

/// Plays the game off-screen, frame by frame. The first thing that is not as expected is an exception, and so is an
/// error line that nobody announced.
class Tour
{
public:
    static constexpr float k_Delta = 1.0f / 30;

    Tour(const Engine::RuntimeOptions& options, std::filesystem::path pictures, int picturesBefore, std::string server);
    ~Tour();

    /// Ends the runtime, which must go without errors too. Returns the number of the last picture.
    int End();

    void Step(float delta = k_Delta);

    /// Steps until the condition holds, for a minute of real time at most.
    void Until(const std::string& what, const Engine::Delegate<bool()>& condition);

    template <typename T>
    T Await(const Engine::Task<T>& task)
    {
        Until("a task to end", [&] { return task.IsDone(); });
        return task.Result();
    }

    static void Expect(bool holds, const std::string& what);

    /// One error line that contains `text` may come, and must have come by the end.
    void ExpectError(std::string text) { m_ExpectedErrors.push_back(std::move(text)); }

    /// Clicks the middle of the active object at that path, such as "Box/Confirm".
    void Click(std::string_view path);

    /// Clicks the middle of a running label that reads `text`, such as a button's caption.
    void ClickLabel(std::string_view text);

    /// A running label that reads `text`; null while there is none.
    [[nodiscard]] static Engine::Handle<Engine::Label> FindLabel(std::string_view text);

    /// Of the label at that path; empty while there is no such active object.
    [[nodiscard]] static std::string TextOf(std::string_view path);

    /// Saves the last frame under the next number.
    void Picture(const std::string& name);

    /// "http://127.0.0.1:port" of the sample's server.
    [[nodiscard]] const std::string& Server() const { return m_Server; }

    /// The body of the answer to a GET of that path on the sample's server.
    [[nodiscard]] std::string AskServer(const std::string& path);

    /// Calls a static method that the script module has registered.
    template <typename Result = void, typename... Args>
    static Result Call(std::string_view type, std::string_view method, Args... args)
    {
        const std::any result = FindMethod(type, method)({}, std::array<std::any, sizeof...(Args)>{std::move(args)...});
        if constexpr (!std::is_void_v<Result>)
            return Engine::ScriptType::Unbox<Result>(result);
    }

private:
    [[nodiscard]] static const Engine::ScriptMethod& FindMethod(std::string_view type, std::string_view method);

    void OnLog(const Engine::LogEntry& entry);

    std::filesystem::path m_Pictures;
    int m_PictureCount;
    std::string m_Server;
    std::vector<std::string> m_ExpectedErrors;
    std::optional<std::string> m_UnexpectedError;
    std::optional<Engine::Runtime> m_Runtime;
};

} // namespace Sample
