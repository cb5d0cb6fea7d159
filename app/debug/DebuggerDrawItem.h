#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace TqGame::AOT::Debugger
{

/// A page of the console. The tree enters it when it becomes the selected tab, draws it in every GUI pass while it is,
/// exits it when another tab is chosen or the console collapses, and disposes of it with the console.
class IDebuggerDrawItem
{
public:
    virtual ~IDebuggerDrawItem() = default;

    [[nodiscard]] virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    virtual void Draw() = 0;
    virtual void Dispose() = 0;
};

/// Holds the name; every step but Draw does nothing.
class BaseDebuggerDrawItem : public IDebuggerDrawItem
{
public:
    [[nodiscard]] const std::string& Name() const override { return m_Name; }
    void SetName(std::string name) override { m_Name = std::move(name); }
    void Enter() override {}
    void Exit() override {}
    void Dispose() override {}

private:
    std::string m_Name;
};

/// A content page: whatever it draws scrolls, and rows of a title and a value line up.
class ScrollableDebuggerDrawItem : public BaseDebuggerDrawItem
{
public:
    static constexpr float k_TitleWidth = 240;

    void Draw() override;

protected:
    virtual void OnDrawScrollable() = 0;

    /// One row: the title in a column of k_TitleWidth points, the content beside it.
    static void DrawItem(std::string_view title, std::string_view content);

private:
    Engine::Vector2 m_ScrollPosition{};
};

} // namespace TqGame::AOT::Debugger
