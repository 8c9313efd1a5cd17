// Whole-file reading and writing for the commands.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

bool FileExists(const std::string& path);

// The whole content of a regular file of at most `limit` bytes; throws
// CommandError naming the path.
std::string ReadWholeFile(const std::string& path, std::uint64_t limit = UINT64_MAX);

// Replaces (or creates) the file at `path` with `content` as one step: a
// failure leaves whatever was there before.
void ReplaceFile(const std::string& path, const std::string& content);

}  // namespace cli
