#include "quill/editing/LanguageFile.h"

#include "platform/afx/Environment.h"
#include "quill/links/LinkMarkers.h"

namespace quill {
namespace {

constexpr const char* kDefaultLanguage = "SFC";

bool IsSafeFileNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '+' || c == '.';
}

} // namespace

std::string LanguageNameOf(std::string_view colorFile)
{
    if (colorFile.size() < 5)
        return kDefaultLanguage;
    std::string name(links::TrimRight(colorFile.substr(1, 4)));
    for (char& c : name) {
        if (!IsSafeFileNameByte(c))
            c = '_';
    }
    return name.empty() ? kDefaultLanguage : name;
}

std::string LanguageFilePath(const std::string& languageName)
{
    return afx::JoinPath(afx::GetEnvironmentVariable("TEMP"), languageName + ".tmp");
}

} // namespace quill
