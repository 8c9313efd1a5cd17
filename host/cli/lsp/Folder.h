// The files of the several-files program a document belongs to: the paths
// of "file:" URIs and back, and the ".st" files of a folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lsp {

// The local path a "file:" URI names (percent escapes decoded), or none
// for another scheme or a URI naming another host.
std::optional<std::string> PathOfUri(const std::string& uri);
// The "file:" URI of an absolute path, with the bytes a URI may not hold escaped.
std::string UriOfPath(const std::string& path);

// Whether the name ends in ".st" (any letter case).
bool IsStFile(const std::string& name);

// The paths of the ".st" files in the folder that holds `path` (itself
// included), sorted.
std::vector<std::string> StFilesBeside(const std::string& path);

// The text of a file of the program, at most 64 MiB; none when it cannot be read.
std::optional<std::string> ReadProgramFile(const std::string& path);

}  // namespace lsp
