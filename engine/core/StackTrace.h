#pragma once

#include <array>
#include <string>

namespace Engine
{

/// The calls that led to its construction. Capturing is cheap; names are looked up only when the text is asked for.
class StackTrace
{
public:
    StackTrace();

    /// One function a line, innermost first, without the machinery that captured it.
    [[nodiscard]] std::string ToString() const;

private:
    std::array<const void*, 32> m_Frames{};
    std::size_t m_Count = 0;
};

/// The dotted name of the function at `address`; its module and offset when it exports none.
[[nodiscard]] std::string FunctionName(const void* address);

/// A linker symbol as a dotted name.
[[nodiscard]] std::string Demangle(const char* symbol);

} // namespace Engine
