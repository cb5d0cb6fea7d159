// A stored template, as a downloaded bundle may hold it.

#include "engine/scene/Template.h"

#include "engine/assets/Field.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Fuzz::Run([&] {
        Engine::FieldContext context(std::make_shared<Engine::Document>("fuzz.template.json", Fuzz::Text(data, size)));
        (void)Engine::Template::Read(Engine::Field(context));
    });
}
