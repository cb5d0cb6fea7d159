#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathMatchers.h"

namespace Testing
{

/// An engine test with templates written inline and a mouse to move. The screen is 400 by 400 pixels.
class CanvasTest : public EngineTest
{
public:
    explicit CanvasTest(Engine::Display output = Engine::Display::None) : EngineTest(output, {400, 400}) {}

    [[nodiscard]] static std::shared_ptr<Engine::Template> Parse(std::string_view json)
    {
        Engine::FieldContext context(std::make_shared<Engine::Document>("test", json));
        return Engine::Template::Read(Engine::Field(context));
    }

    /// A component of the first active object with that name.
    template <typename T>
    [[nodiscard]] static T& Get(std::string_view name)
    {
        return *Engine::SceneObject::Find(name)->GetComponent<T>();
    }

    [[nodiscard]] static Engine::Vector2 CenterOf(std::string_view name)
    {
        return Get<Engine::RectTransform>(name).ScreenCenter();
    }

    // Each of these takes one frame.
    void MoveTo(Engine::Vector2 position)
    {
        Engine::Input::Inject(Engine::MouseMoved{position});
        Step();
    }

    void Press(Engine::Vector2 position, Engine::MouseButton button = Engine::MouseButton::Left)
    {
        Engine::Input::Inject(Engine::MouseMoved{position});
        Engine::Input::Inject(Engine::MouseButtonChanged{button, true});
        Step();
    }

    void Release(Engine::MouseButton button = Engine::MouseButton::Left)
    {
        Engine::Input::Inject(Engine::MouseButtonChanged{button, false});
        Step();
    }

    void Click(Engine::Vector2 position)
    {
        Press(position);
        Release();
    }

    /// In two moves, of which the first is a quarter of the way.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, Engine::MouseButton button = Engine::MouseButton::Left)
    {
        Press(from, button);
        MoveTo(from + (to - from) / 4.0f);
        MoveTo(to);
        Release(button);
    }
};

} // namespace Testing
