#pragma once

#include "app/managers/ui/UIExtensions.h"
#include "app/managers/ui/Views.h"
#include "ui/UIButton.h"

namespace Sample
{

using TqGame::UI::UIBase;
using TqGame::UI::UIButton;
using TqGame::UI::UIComponentAttribute;
using TqGame::UI::UIComponents;
using TqGame::UI::UILabel;

/// A page or window whose content is a `Panel`, made from the template of that name. The template is held until the
/// page or window is disposed.
template <typename Base, typename Panel>
class WithPanel : public Base
{
protected:
    Engine::Task<std::shared_ptr<UIBase>> OnInit() override
    {
        m_Panel = co_await TqGame::AOT::CreateUIAsync<Panel>(m_Assets, this->shared_from_this());
        TqGame::AOT::App::UI()->Localize();
        co_return m_Panel;
    }

    void OnDispose() override
    {
        if (auto* assets = TqGame::AOT::App::Asset())
            assets->ReleaseAssetGroup(std::move(m_Assets));
    }

    std::shared_ptr<Panel> m_Panel;

private:
    std::shared_ptr<TqGame::AOT::Asset::AssetGroup> m_Assets = TqGame::AOT::App::Asset()->CreateAssetGroup();
};

template <typename Panel>
using Page = WithPanel<TqGame::AOT::UI::UIView<>, Panel>;

/// A panel with a button named "back".
class SubPanel : public UIBase
{
protected:
    void InitializeComponents(const UIComponents& parts) override
    {
        parts.Get<UIButton>("back")->onClick->Add([] { return TqGame::AOT::App::UI()->Back(); });
    }
};

/// Makes the class known to the templates, under the code that it declares.
template <typename... Elements>
void RegisterElements()
{
    (TqGame::UI::UIGlobal::Register(Elements::k_Attribute.Code, TqGame::UI::UIClass::Of<Elements>()), ...);
}

} // namespace Sample
