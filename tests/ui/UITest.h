/*
 * Starts the interface on top of a canvas test and builds elements below its root from JSON, so
 * that a derived fixture only has to register its classes and call Make.
 */
#pragma once

#include "tests/support/CanvasTest.h"
#include "ui/UIRoot.h"
#include "ui/UIUtility.h"

namespace Testing
{

/// An interface with a bare root.
class UITest : public CanvasTest
{
public:
    explicit UITest(Engine::Display output = Engine::Display::None) : CanvasTest(output)
    {
        Config->RootAsset = Parse(R"({"name": "Root", "components": [{"type": "Canvas"}, {"type": "UIRootDisplay"}]})");
        Root = TqGame::UI::UIGlobal::Initialize(Config);
    }

    template <typename T = TqGame::UI::UIBase>
    std::shared_ptr<T> Make(std::string_view json) const
    {
        // A test that initializes UIGlobal again has to store the new root in Root first.
        return TqGame::UI::UIUtility::CreateUIBase<T>(Root.get(), Parse(json));
    }

    std::shared_ptr<TqGame::UI::UIConfig> Config = std::make_shared<TqGame::UI::UIConfig>();
    std::shared_ptr<TqGame::UI::UIRoot> Root;
};

} // namespace Testing
