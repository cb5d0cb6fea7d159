/*
 * Drives the runtime frame by frame and turns whatever is not as expected into an exception.
 * Waiting, clicking and asking the server all advance through Step, which checks after each frame
 * for an error that OnLog has kept. OnLog itself only records; the throw comes from Step or End.
 * End is also where announced errors that never came are found, so a run has to finish with it.
 */
#include "sample/tour/Tour.h"

#include "app/core/App.h"
#include "app/managers/hotfix/HotfixManager.h"
#include "engine/canvas/Label.h"
#include "engine/graphics/Graphics.h"
#include "engine/http/Http.h"
#include "engine/input/Input.h"
#include "engine/runtime/Patience.h"
#include "engine/scene/SceneObject.h"

namespace Sample
{

using namespace Engine;

Tour::Tour(const RuntimeOptions& options, std::filesystem::path pictures, int picturesBefore, std::string server)
    : m_Pictures(std::move(pictures)), m_PictureCount(picturesBefore), m_Server(std::move(server)), m_Runtime(options)
{
    Log::SetEcho(std::getenv("TQ_TEST_LOG") != nullptr);
    Log::Received().Add({this, &Tour::OnLog});
}

Tour::~Tour()
{
    // The runtime goes while OnLog is still subscribed and the members it writes to are alive.
    // After End this does nothing.
    m_Runtime.reset();
    Log::Received().Remove({this, &Tour::OnLog});
}

int Tour::End()
{
    // Ended before the checks, so that errors logged during the shutdown count too.
    m_Runtime.reset();
    Expect(!m_UnexpectedError, "no error at the exit, but: " + m_UnexpectedError.value_or(""));
    Expect(m_ExpectedErrors.empty(), "an error that did not come");
    return m_PictureCount;
}

void Tour::Step(float delta)
{
    Deref(m_Runtime, "runtime").Step(delta);
    // The kept error is never cleared, so once one has come, each later step throws as well.
    Expect(!m_UnexpectedError, "no error, but: " + m_UnexpectedError.value_or(""));
}

void Tour::Until(const std::string& what, const Delegate<bool()>& condition)
{
    // The deadline is in real time, not in frames. A condition that already holds returns without
    // a step.
    const auto deadline = std::chrono::steady_clock::now() + Patience();
    while (!condition())
    {
        Expect(std::chrono::steady_clock::now() < deadline, what);
        Step();
    }
}

void Tour::Expect(bool holds, const std::string& what)
{
    if (!holds)
        throw InvalidOperationException("The tour expected " + what);
}

void Tour::Click(std::string_view path)
{
    const Handle<SceneObject> target = SceneObject::Find(path);
    Expect(static_cast<bool>(target), Format("{0} to be there to click", path));
    Input::InjectClick(target->GetComponent<RectTransform>()->ScreenCenter());
    Step();
    Step();
}

void Tour::ClickLabel(std::string_view text)
{
    const Handle<Label> label = FindLabel(text);
    Expect(static_cast<bool>(label), Format("\"{0}\" on the screen to click", text));
    Input::InjectClick(label->Owner().GetComponent<RectTransform>()->ScreenCenter());
    Step();
    Step();
}

Handle<Label> Tour::FindLabel(std::string_view text)
{
    // Where several running labels read the same, the first one found is taken.
    for (const Handle<Label> label : FindObjects<Label>())
    {
        if (label->IsRunning() && label->Text() == text)
            return label;
    }
    return {};
}

std::string Tour::TextOf(std::string_view path)
{
    const Handle<SceneObject> object = SceneObject::Find(path);
    return object ? object->GetComponent<Label>()->Text() : "";
}

void Tour::Picture(const std::string& name)
{
    // The number is raised before use: with 4 pictures before, "online-beacon" is saved as
    // "05-online-beacon.png".
    File::WriteAtomically(m_Pictures / Format("{0:D2}-{1}.png", ++m_PictureCount, name),
                          Graphics::Screenshot().EncodePng());
}

std::string Tour::AskServer(const std::string& path)
{
    // The wait steps the game, so frames pass before the answer is returned.
    Http::Response response = Await(Http::Get(m_Server + path));
    Expect(response.Succeeded(), "an answer to " + path);
    return std::move(response.Body);
}

const ScriptMethod& Tour::FindMethod(std::string_view type, std::string_view method)
{
    const ScriptType& found = Deref(Deref(TqGame::AOT::App::Hotfix(), "app").GetType(type), type);
    return Deref(found.FindMethod(method), method);
}

void Tour::OnLog(const LogEntry& entry)
{
    if (entry.Type == LogType::Log || entry.Type == LogType::Warning)
        return;
    const auto fits = [&](const std::string& text) { return entry.Message.find(text) != std::string::npos; };
    // An announced text is used up by the first line that contains it; a second such line needs a
    // second announcement. Of the unexpected ones only the first is kept.
    if (const auto expected = std::ranges::find_if(m_ExpectedErrors, fits); expected != m_ExpectedErrors.end())
        m_ExpectedErrors.erase(expected);
    else if (!m_UnexpectedError)
        m_UnexpectedError = entry.Message + "\n" + entry.StackTrace;
}

} // namespace Sample
