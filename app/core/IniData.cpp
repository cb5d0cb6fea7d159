/*
 * Turns INI text into nested maps of sections and keys, and reads or changes single values of the
 * base section. Parse checks the lines itself before SimpleIni sees them, then copies the result
 * out, so IniData does not depend on the library's object. The typed accessors work on the stored
 * text: numbers are parsed on each read and written back as text.
 */
#include "app/core/IniData.h"

#include "engine/core/Format.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace TqGame::AOT
{
namespace
{

using namespace Engine;

/// The library skips what it does not understand, and would take an error page for an empty configuration.
void RejectStrayLines(std::string_view text)
{
    std::int32_t number = 0;
    for (const std::string_view untrimmed : Split(text, '\n'))
    {
        // Counted before blank lines and comments are skipped, so the error gives the line's place
        // in the text, starting from 1.
        ++number;
        const std::string_view line = Trim(untrimmed);
        if (line.empty() || line.starts_with(';') || line.starts_with('#'))
            continue;
        const bool isSection = line.starts_with('[') && line.find(']') != std::string_view::npos;
        // "a=b" passes, while "=b" has no key. Markup such as "<a href=x>" contains an equals sign
        // as well, which is why the first character is checked.
        const bool isKey = line.find_first_of("[<={") != 0 && line.find('=') != std::string_view::npos;
        // Values are copied from C strings further down, so a null character would cut one short
        // unnoticed.
        if ((!isSection && !isKey) || line.find('\0') != std::string_view::npos)
            throw FormatException(Format("Line {0} of the INI text is no section, key or comment.", number));
    }
}

} // namespace

IniData IniData::Parse(std::string_view text)
{
    constexpr std::string_view k_ByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would stand before the first line's "[", and that line would not
    // count as a section.
    if (text.starts_with(k_ByteOrderMark))
        text.remove_prefix(k_ByteOrderMark.size());
    RejectStrayLines(text);

    CSimpleIniCaseA ini;
    // SimpleIni reports failure with negative codes.
    if (ini.LoadData(std::string(text)) < 0)
        throw FormatException("The INI text cannot be read.");

    IniData data;
    CSimpleIniCaseA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& name : sections)
    {
        // Made before its keys are read, so a section without keys is still present in Sections.
        Section& section = data.Sections[name.pItem];
        for (const auto& [key, value] : *ini.GetSection(name.pItem))
            section[key.pItem] = value;
    }
    return data;
}

const std::string* IniData::Find(std::string_view section, std::string_view key) const
{
    const auto keys = Sections.find(section);
    if (keys == Sections.end())
        return nullptr;
    const auto found = keys->second.find(key);
    // Points into this object, so it must not be used after the entry or the object is gone.
    return found == keys->second.end() ? nullptr : &found->second;
}

std::string IniExtensions::GetBaseValue(const IniData& data, std::string_view key, const std::string& defaultValue)
{
    const std::string* text = data.Find(k_BaseSectionName, key);
    return text ? *text : defaultValue;
}

std::int32_t IniExtensions::GetBaseValue(const IniData& data, std::string_view key, std::int32_t defaultValue)
{
    // A missing key yields an empty text, which is no number, so it ends in the default just as
    // "abc" does.
    return ParseNumber<std::int32_t>(GetBaseValue(data, key, "")).value_or(defaultValue);
}

void IniExtensions::SetBaseValue(IniData& data, const std::string& key, const std::string& value)
{
    // Creates the section or the key if needed, and replaces an existing value. Only the data in
    // memory changes.
    data.Sections[k_BaseSectionName][key] = value;
}

void IniExtensions::SetBaseValue(IniData& data, const std::string& key, std::int32_t value)
{
    SetBaseValue(data, key, std::to_string(value));
}

} // namespace TqGame::AOT
