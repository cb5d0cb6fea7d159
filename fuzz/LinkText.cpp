// Text with link markup, as tables and servers supply it.

#include "app/managers/ui/LinkText.h"

#include "fuzz/Fuzz.h"

namespace
{

struct Probe final : TqGame::AOT::LinkText
{
    using LinkText::GetOutputText;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] {
        Probe probe;
        (void)probe.GetOutputText(Fuzz::Text(data, size));
    });
}
