/*
 * Asks for a name in a window and hands it to the callback that the window carries as its data.
 * The panel finds the input and the button among its template's parts; the window wires both to
 * Accept, which reports a name and hides.
 */
#pragma once

#include "sample/ui/Page.h"

namespace Sample
{

class RenamePanel final : public UIBase
{
public:
    static constexpr UIComponentAttribute k_Attribute{4};

    std::shared_ptr<TqGame::UI::UIInputField> Input;
    std::shared_ptr<UIButton> Confirm;

private:
    void InitializeComponents(const UIComponents& parts) override
    {
        Input = parts.Get<TqGame::UI::UIInputField>("input");
        Confirm = parts.Get<UIButton>("confirm");
    }
};

/// Asks for a name. Its data is whom to tell.
class RenameWindow final : public WithPanel<TqGame::AOT::UI::UIWindow<Engine::Action<const std::string&>>, RenamePanel>
{
    Engine::Task<std::shared_ptr<UIBase>> OnInit() override
    {
        // First, since it makes the panel that the lines below use.
        co_await WithPanel::OnInit();
        m_Panel->Confirm->onClick->Add({this, &RenameWindow::Accept});
        m_Panel->Input->onSubmit()->Add([this](const std::string&) { Accept(); });

        // Labels read angle brackets as tags.
        m_Panel->Input->onValidateInput() = [](const std::string&, std::int32_t, char32_t added) {
            return added == '<' ? U'\0' : added;
        };
        co_return m_Panel;
    }

    // Drops what was typed at an earlier showing.
    void OnShown() override { m_Panel->Input->SetText(""); }

    void Accept()
    {
        // An empty name tells nobody, yet the window still closes.
        if (const std::string name = m_Panel->Input->text(); !name.empty())
            Data()(name);
        Hide();
    }
};

} // namespace Sample
