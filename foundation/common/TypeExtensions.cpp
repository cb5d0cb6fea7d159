/*
 * Completes the type descriptions that Describe builds from compile-time traits, and answers
 * questions about them. The Detail functions work on the spelled type name, once per type, because
 * Describe keeps the result in a static. The queries then only read that result, and each passes
 * its pointer through Deref first.
 */
#include "foundation/common/TypeExtensions.h"

#include "engine/core/Exception.h"

namespace TqGame::Common
{

using Engine::Deref;

TypeDescription Detail::Named(TypeDescription type, const std::string& spelling)
{
    type.Generic = !type.Arguments.empty();
    type.FullName = type.Generic ? spelling.substr(0, spelling.find('<')) : spelling;

    // Counts the arguments that the name shows, as commas at depth one plus one. "std.map<int,
    // std.vector<float>>" has one such comma, so 2 of the map's 4 arguments stay and the comparer
    // and allocator go. Commas in nested brackets or parentheses belong to a single argument.
    std::size_t shown = 1;
    int nesting = 0;
    for (const char letter : spelling)
    {
        nesting += (letter == '<' || letter == '(') - (letter == '>' || letter == ')');
        shown += letter == ',' && nesting == 1;
    }
    type.Arguments.resize(std::min(shown, type.Arguments.size()));
    return type;
}

TypeDescription Detail::DefinitionNamed(const std::string& wrappedSpelling)
{
    // Strips the wrapper: "Definition<std.map>" has its name from index 11, and 19 - 11 - 1 leaves
    // the 7 letters of "std.map", without the closing bracket.
    const std::size_t begin = wrappedSpelling.find('<') + 1;
    return {.FullName = wrappedSpelling.substr(begin, wrappedSpelling.size() - begin - 1),
            .Generic = true,
            .GenericDefinition = true};
}

namespace TypeExtensions
{

bool IsValueType(const TypeDescription* type)
{
    return Deref(type).Value;
}

bool IsEnum(const TypeDescription* type)
{
    return Deref(type).Enum;
}

bool IsPrimitive(const TypeDescription* type)
{
    return Deref(type).Primitive;
}

bool IsAbstract(const TypeDescription* type)
{
    return Deref(type).Abstract;
}

bool IsSealed(const TypeDescription* type)
{
    return Deref(type).Sealed;
}

bool IsInterface(const TypeDescription* type)
{
    return Deref(type).Interface;
}

bool IsClass(const TypeDescription* type)
{
    return !IsValueType(type) && !IsInterface(type);
}

const TypeDescription* BaseType(const TypeDescription* type)
{
    return Deref(type).Base;
}

bool IsGenericType(const TypeDescription* type)
{
    return Deref(type).Generic;
}

bool IsGenericTypeDefinition(const TypeDescription* type)
{
    return Deref(type).GenericDefinition;
}

bool IsNestedPublic(const TypeDescription* type)
{
    return Deref(type).Nested;
}

bool IsPublic(const TypeDescription* type)
{
    return !Deref(type).Nested;
}

std::string GetFriendlyName(const TypeDescription* type)
{
    // The keyword goes first, so that a basic type such as std::string never shows its template
    // form. This Deref also covers the plain uses of `type` below.
    if (!Deref(type).Keyword.empty())
        return std::string(type->Keyword);
    if (!type->Generic)
        return type->FullName;

    // A null argument stands for void, which Describe maps to null. A bare template has no
    // arguments and comes out as "std.map<>".
    std::string arguments;
    for (const TypeDescription* argument : type->Arguments)
        arguments.append(arguments.empty() ? "" : ", ").append(argument ? GetFriendlyName(argument) : "void");
    return type->FullName + '<' + arguments + '>';
}

} // namespace TypeExtensions
} // namespace TqGame::Common
