/*
 * Derives a language name from stored colour file bytes, its temporary file path, and the language
 * a view really colours in.
 */
#include "quill/editing/LanguageFile.h"

#include "platform/edit/SECEditLangConfig.h"
#include "quill/document/TempFile.h"
#include "quill/links/LinkMarkers.h"

namespace quill {
namespace {

constexpr const char* kDefaultLanguage = "SFC";
constexpr const char* kViewDefaultLanguage = "ST";

} // namespace

std::string LanguageNameOf(std::string_view colorFile)
{
    if (colorFile.size() < 5)
        return kDefaultLanguage;
    // The first byte is skipped: "1ST  " yields "ST", while a blank name falls back to "SFC".
    std::string name(links::TrimRight(colorFile.substr(1, 4)));
    return name.empty() ? kDefaultLanguage : name;
}

std::string LanguageFilePath(const std::string& languageName)
{
    return document::TempFilePath(languageName);
}

std::string ViewLanguageName(const std::string& languageName)
{
    return SECEditLangConfig::IsKnown(languageName) ? languageName : kViewDefaultLanguage;
}

} // namespace quill
