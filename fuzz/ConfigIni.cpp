// A `config.ini`, packaged or downloaded, and the typed reads of its settings.

#include "app/core/IniData.h"
#include "fuzz/Fuzz.h"

using namespace TqGame::AOT;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] {
        IniData ini = IniData::Parse(Fuzz::Text(data, size));
        (void)IniExtensions::GetBaseValue(ini, "debug_log_type", 0);
        (void)IniExtensions::GetBaseValue(ini, "enable_debug", false);
        (void)IniExtensions::GetBaseValue(ini, "cdn_url", std::string());
        IniExtensions::SetBaseValue(ini, "enable_debug", true);
    });
}
