#pragma once

#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/Label.h"
#include "ui/UIBase.h"

// Elements that wrap one component of their node each. Without that component, using one is a NullReferenceException.
namespace TqGame::UI
{

/// A display whose element follows the language.
struct ILocalizable
{
    virtual ~ILocalizable() = default;

    [[nodiscard]] virtual bool Enable() const = 0;
    virtual void SetEnable(bool enable) = 0;
    [[nodiscard]] virtual const std::string& ID() const = 0;
    virtual void SetID(std::string id) = 0;

    /// For tools: the text or the sprite's name that is shown.
    [[nodiscard]] virtual std::string Value() const = 0;
};

/// Base of the elements around one `Component`.
template <typename Component>
class Widget : public UIBase
{
public:
    [[nodiscard]] Engine::Handle<Component> Origin() const { return m_Origin; }
    operator Engine::Handle<Component>() const { return m_Origin; }

protected:
    void OnInitInternal() override { m_Origin = GetComponent<Component>(); }

private:
    Engine::Handle<Component> m_Origin;
};

class UIImage : public Widget<Engine::Image>
{
public:
    [[nodiscard]] float fillAmount() const { return Origin()->FillAmount(); }
    void SetFillAmount(float amount) const { Origin()->SetFillAmount(amount); }
    [[nodiscard]] std::shared_ptr<Engine::Sprite> sprite() const { return Origin()->GetSprite(); }
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite) const { Origin()->SetSprite(std::move(sprite)); }
    [[nodiscard]] Engine::Color color() const { return Origin()->GetColor(); }
    void SetColor(Engine::Color color) const { Origin()->SetColor(color); }
    [[nodiscard]] std::shared_ptr<Engine::Material> material() const { return Origin()->GetMaterial(); }
    void SetMaterial(std::shared_ptr<Engine::Material> material) const { Origin()->SetMaterial(std::move(material)); }

    /// The sprite's name. A new one goes to the configuration's hook, which loads it.
    [[nodiscard]] const std::string& Path() const { return m_Path; }
    void SetPath(const std::string& path);

    void SetGray(bool gray) const;
    void SetNativeSize() const { Origin()->SetNativeSize(); }

    /// The text of that id names the sprite, now and whenever the language changes.
    void Localize(std::string key);

protected:
    void OnLocalize() override;

private:
    std::string m_Path;
};

class UILabel : public Widget<Engine::Label>
{
public:
    [[nodiscard]] const std::string& text() const { return Origin()->Text(); }
    void SetText(std::string_view text) const { Origin()->SetText(text); }
    [[nodiscard]] Engine::Color color() const { return Origin()->GetColor(); }
    void SetColor(Engine::Color color) const { Origin()->SetColor(color); }
    [[nodiscard]] Engine::Alignment alignment() const { return Origin()->GetAlignment(); }
    void SetAlignment(Engine::Alignment alignment) const { Origin()->SetAlignment(alignment); }

    /// Shows the text of that id filled with `args`, now and whenever the language changes. A missing text shows the
    /// id; a malformed one is logged and shown as it stands.
    template <typename... Args>
    void Localize(std::string key, const Args&... args)
    {
        LocalizeList(std::move(key), {Engine::FormatArg(args)...});
    }
    void LocalizeList(std::string key, std::vector<Engine::FormatArg> args);

protected:
    void OnLocalize() override;

private:
    std::optional<std::vector<Engine::FormatArg>> m_Args; ///< Without any call, the text is not formatted at all.
};

class UIRawImage : public Widget<Engine::RawImage>
{
public:
    [[nodiscard]] std::shared_ptr<Engine::Material> material() const { return Origin()->GetMaterial(); }
    void SetMaterial(std::shared_ptr<Engine::Material> material) const { Origin()->SetMaterial(std::move(material)); }
    void SetTexture(std::shared_ptr<Engine::Texture> texture) const { Origin()->SetTexture(std::move(texture)); }
    void SetGray(bool gray) const;
    void SetNativeSize() const { Origin()->SetNativeSize(); }
};

class UIInputField : public Widget<Engine::InputField>
{
public:
    [[nodiscard]] std::string text() const { return Origin()->Text(); }
    void SetText(std::string_view text) const { Origin()->SetText(text); }
    [[nodiscard]] std::int32_t characterLimit() const { return Origin()->CharacterLimit(); }
    void SetCharacterLimit(std::int32_t limit) const { Origin()->SetCharacterLimit(limit); }

    // The field's own events, to listen to or to replace.
    [[nodiscard]] auto& onEndEdit() const { return Origin()->EditEnded; }
    [[nodiscard]] auto& onSubmit() const { return Origin()->Submitted; }
    [[nodiscard]] auto& onSelect() const { return Origin()->Selected; }
    [[nodiscard]] auto& onDeselect() const { return Origin()->Deselected; }
    [[nodiscard]] auto& onTextSelection() const { return Origin()->TextSelected; }
    [[nodiscard]] auto& onEndTextSelection() const { return Origin()->TextSelectionEnded; }
    [[nodiscard]] auto& onValueChanged() const { return Origin()->ValueChanged; }
    [[nodiscard]] auto& onTouchScreenKeyboardStatusChanged() const { return Origin()->KeyboardStatusChanged; }
    [[nodiscard]] auto& onValidateInput() const { return Origin()->ValidateInput; }
};

class UISlider : public Widget<Engine::Slider>
{
public:
    using Part = Engine::Handle<Engine::RectTransform>;

    [[nodiscard]] auto& onValueChanged() const { return Origin()->ValueChanged; }

    [[nodiscard]] float value() const { return Origin()->Value(); }
    void SetValue(float value) const { Origin()->SetValue(value); }
    [[nodiscard]] float normalizedValue() const { return Origin()->NormalizedValue(); }
    void SetNormalizedValue(float share) const { Origin()->SetNormalizedValue(share); }
    [[nodiscard]] bool wholeNumbers() const { return Origin()->WholeNumbers(); }
    void SetWholeNumbers(bool whole) const { Origin()->SetWholeNumbers(whole); }
    [[nodiscard]] float minValue() const { return Origin()->MinValue(); }
    void SetMinValue(float min) const { Origin()->SetMinValue(min); }
    [[nodiscard]] float maxValue() const { return Origin()->MaxValue(); }
    void SetMaxValue(float max) const { Origin()->SetMaxValue(max); }
    [[nodiscard]] Engine::SliderDirection direction() const { return Origin()->Direction(); }
    void SetDirection(Engine::SliderDirection direction) const { Origin()->SetDirection(direction); }
    [[nodiscard]] Part handleRect() const { return Origin()->HandleRect(); }
    void SetHandleRect(Part handle) const { Origin()->SetHandleRect(handle); }
    [[nodiscard]] Part fillRect() const { return Origin()->FillRect(); }
    void SetFillRect(Part fill) const { Origin()->SetFillRect(fill); }
};

/// In a template, "textId" names the text and switches localisation on, unless "localize" says otherwise.
template <typename Element>
class LocalizableDisplay : public DisplayOf<Element>, public ILocalizable
{
public:
    [[nodiscard]] bool Enable() const final { return m_Enable; }
    void SetEnable(bool enable) final { m_Enable = enable; }
    [[nodiscard]] const std::string& ID() const final { return m_Id; }
    void SetID(std::string id) final { m_Id = std::move(id); }

    void Read(const Engine::Field& field) final;

private:
    bool m_Enable = false;
    std::string m_Id;
};

extern template class LocalizableDisplay<UIImage>;
extern template class LocalizableDisplay<UILabel>;

class UIImageDisplay final : public LocalizableDisplay<UIImage>
{
public:
    [[nodiscard]] std::string Value() const override;
};

class UILabelDisplay final : public LocalizableDisplay<UILabel>
{
public:
    [[nodiscard]] std::string Value() const override { return Owner().GetComponent<Engine::Label>()->Text(); }
};

class UIRawImageDisplay final : public DisplayOf<UIRawImage>
{
};

class UIInputFieldDisplay final : public DisplayOf<UIInputField>
{
};

class UISliderDisplay final : public DisplayOf<UISlider>
{
};

} // namespace TqGame::UI
