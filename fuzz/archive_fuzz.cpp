// Any document given to the import reader: it is read or refused with a
// FormatError, and a document it reads is written back to one that reads
// to the same configuration.
#include "host/cli/archive/Archive.h"
#include "host/cli/archive/FormatError.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    try {
        const auto snapshot = archive::ReadArchive(document);
        const std::string written = archive::WriteArchive(snapshot);
        if (archive::WriteArchive(archive::ReadArchive(written)) != written)
            std::abort();
    } catch (const archive::FormatError&) {
    }
    return 0;
}
