/*
 * Turns a stored name into a single file name and places it in the process's private temporary
 * directory.
 */
#include "quill/document/TempFile.h"

#include "platform/afx/Environment.h"

namespace quill::document {

namespace {

bool IsSafeByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == '.';
}

}  // namespace

std::string SafeFileName(std::string_view name)
{
    std::string safe;
    safe.reserve(name.size() + 1);
    for (unsigned char c : name)
        safe += IsSafeByte(c) ? static_cast<char>(c) : '_';
    // "../x" has become ".._x" here and leaves as "_.._x"; an empty name leaves as "_".
    if (safe.empty() || safe.front() == '.')
        safe.insert(safe.begin(), '_');
    return safe;
}

std::string TempFilePath(std::string_view name)
{
    return afx::JoinPath(afx::GetPrivateTempDirectory(), SafeFileName(name) + ".tmp");
}

}  // namespace quill::document
