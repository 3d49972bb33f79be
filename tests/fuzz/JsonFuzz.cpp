// Property: any text the reader accepts writes a text that reads back and writes the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "json/JsonLite.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using dova::JsonLite;
    dova::Value first;
    if (!JsonLite::TryDeserializeObject(
            std::string_view(reinterpret_cast<const char*>(data), size), first))
        return 0;
    std::string text1 = JsonLite::SerializeObject(first);
    dova::Value second;
    if (!JsonLite::TryDeserializeObject(text1, second)) std::abort();
    std::string text2 = JsonLite::SerializeObject(second);
    if (text1 != text2) std::abort();
    return 0;
}
