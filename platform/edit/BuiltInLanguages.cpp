/*
 * Builds language configurations from the lexical rules built into the component. A configuration
 * gets the standard colour entries first; a name that has rules then gets its reserved words and
 * type names as two keyword lists, tied to the keyword and type colours. Nothing is cached, so
 * each call builds a new configuration.
 */
#include "platform/edit/BuiltInLanguages.h"

#include <string_view>
#include <vector>

namespace secedit {

namespace {

std::vector<std::string> Words(const std::vector<std::string_view>& list)
{
    return {list.begin(), list.end()};
}

SECEditColorEntry Entry(const char* name, COLORREF foreground, bool automatic = false)
{
    SECEditColorEntry entry;
    entry.name = name;
    entry.foreground = foreground;
    entry.autoForeground = automatic;
    return entry;
}

} // namespace

void AddStandardColors(SECEditLangConfig& config)
{
    config.AddColor(Entry("Text", RGB(0, 0, 0), true));
    // From here on, names and colours must equal the light column of kEntries in ColorScheme.cpp:
    // SchemeColor compares both, and an entry that differs gets no dark counterpart.
    config.AddColor(Entry("Keywords", RGB(0, 0, 255)));
    config.AddColor(Entry("Data Types", RGB(0, 128, 128)));
    config.AddColor(Entry("Comments", RGB(0, 128, 0)));
    config.AddColor(Entry("Strings", RGB(163, 21, 21)));
    config.AddColor(Entry("Numbers", RGB(128, 0, 128)));
    config.AddColor(Entry("Reference Links", RGB(128, 0, 0)));
    config.AddColor(Entry("Substitution Questions", RGB(255, 0, 255)));
}

bool IsBuiltInLanguage(const std::string& name)
{
    return lexis::RulesOf(name) != nullptr;
}

SECEditLangConfig MakeBuiltInLanguage(const std::string& name)
{
    SECEditLangConfig config(name);
    AddStandardColors(config);
    if (!IsBuiltInLanguage(name))
        return config;
    const lexis::Rules& rules = config.GetRules();
    config.AddKeywordList({"Keywords", SECEditLangConfig::colorKeyword, Words(rules.keywords)});
    config.AddKeywordList({"Data Types", SECEditLangConfig::colorType, Words(rules.types)});
    return config;
}

} // namespace secedit
