// Any compile status text: it splits into output-window lines that together
// hold no more than the text and the line ends they get, with no fault of
// memory or arithmetic on the way.
#include "quill/controllers/StatusOutput.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string block = "1-000-0000-00000040";
    const auto lines = quill::controllers::SplitStatusText(
        text, block, [](const std::string&) { return std::string("1-000-0000-00000050"); });
    std::size_t shown = 0;
    for (const quill::controllers::StatusLine& line : lines)
        shown += line.text.size();
    if (shown > size + 2 * lines.size())
        std::abort();
    return 0;
}
