#include "ui/Widgets.h"

#include "engine/scene/Template.h"
#include "ui/UIUtility.h"

namespace TqGame::UI
{

using namespace Engine;

namespace
{

const ComponentRegistration<UIImageDisplay> k_UIImageDisplay;
const ComponentRegistration<UILabelDisplay> k_UILabelDisplay;
const ComponentRegistration<UIRawImageDisplay> k_UIRawImageDisplay;
const ComponentRegistration<UIInputFieldDisplay> k_UIInputFieldDisplay;
const ComponentRegistration<UISliderDisplay> k_UISliderDisplay;

ILocalizable* LocalizationOf(const UIBase& element)
{
    return dynamic_cast<ILocalizable*>(element.Display().Get());
}

void EnableLocalization(const UIBase& element, std::string key)
{
    ILocalizable& localization = Deref(LocalizationOf(element), "localisable display");
    localization.SetEnable(true);
    localization.SetID(std::move(key));
}

/// Nothing for an element that is not localised.
std::optional<std::string> TranslationFor(const UIBase& element)
{
    const ILocalizable* localization = LocalizationOf(element);
    if (!localization || !localization->Enable())
        return std::nullopt;
    const std::string id = localization->ID();
    return UIGlobal::Localize(id).value_or(id);
}

} // namespace

void UIImage::SetPath(const std::string& path)
{
    if (std::exchange(m_Path, path) != path)
        UIGlobal::SetSprite(*this, path);
}

void UIImage::SetGray(bool gray) const
{
    UI::SetGray(*Origin(), gray);
}

void UIImage::Localize(std::string key)
{
    EnableLocalization(*this, std::move(key));
    OnLocalize();
}

void UIImage::OnLocalize()
{
    if (const auto path = TranslationFor(*this))
        SetPath(*path);
}

void UILabel::LocalizeList(std::string key, std::vector<FormatArg> args)
{
    EnableLocalization(*this, std::move(key));
    m_Args = std::move(args);
    OnLocalize();
}

void UILabel::OnLocalize()
{
    std::optional<std::string> text = TranslationFor(*this);
    if (!text)
        return;
    if (m_Args)
        Log::Guard([&] { text = FormatList(*text, *m_Args); });
    SetText(*text);
}

void UIRawImage::SetGray(bool gray) const
{
    UI::SetGray(*Origin(), gray);
}

template <typename Element>
void LocalizableDisplay<Element>::Read(const Field& field)
{
    UIDisplay::Read(field);
    m_Enable = field.Read("textId", m_Id);
    field.Read("localize", m_Enable);
}

template class LocalizableDisplay<UIImage>;
template class LocalizableDisplay<UILabel>;

std::string UIImageDisplay::Value() const
{
    const std::shared_ptr<Sprite>& sprite = Owner().GetComponent<Image>()->GetSprite();
    return sprite ? sprite->Name() : "";
}

} // namespace TqGame::UI
