#include "app/managers/ui/Views.h"

#include "ui/UIUtility.h"

namespace TqGame::AOT::UI::Detail
{

using namespace Engine;

void PageElement::CreateRoot()
{
    TqGame::UI::UIUtility::BindUnderRoot(shared_from_this(), Type::OfObject(*this).Name());
}

Task<> PageElement::ShowContent()
{
    const std::shared_ptr<UIBase> self = shared_from_this();
    try
    {
        if (*self && !IsLive(m_ContentPane))
            Adopt(co_await OnInit());
        if (!*self)
            co_return;
        transform()->SetSiblingIndex(std::numeric_limits<std::int32_t>::max());
        OnEnter();
    }
    catch (...)
    {
        SetActive(false); // the page before it comes back
        throw;
    }
}

void PageElement::Adopt(const std::shared_ptr<UIBase>& content)
{
    // While it loaded, the page may have been disposed, or entered once more.
    if (!*this || IsLive(m_ContentPane))
        return content && content != m_ContentPane ? content->Dispose() : void();

    SetName(Type::OfObject(*this).Name() + " - " + Deref(content, "page's content").name());
    content->SetName("ContentPane");
    m_ContentPane = content;
}

} // namespace TqGame::AOT::UI::Detail
