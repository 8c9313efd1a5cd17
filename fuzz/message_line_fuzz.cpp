// Any output-window line: the line it names is always a valid index.
#include "quill/document/MessageLine.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    if (quill::document::MessageLineIndex(message).value_or(0) < 0)
        std::abort();
    return 0;
}
