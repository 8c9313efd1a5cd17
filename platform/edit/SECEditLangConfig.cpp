/*
 * Holds the settings of a language and finds the colour of a keyword through a hash index. The
 * index is derived from the keyword lists and the case rule, so changing either one updates it. A
 * process-wide registry keeps configurations by exact name, and Lookup hands out a copy or falls
 * back to the built-in language.
 */
#include "platform/edit/SECEditLangConfig.h"

#include "platform/edit/BuiltInLanguages.h"

#include <cctype>
#include <map>

namespace {

std::string Upper(std::string_view word)
{
    // Works byte by byte; the cast to unsigned char is needed because toupper is undefined for
    // negative values.
    std::string out(word);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The registered languages of the process, by exact name.
std::map<std::string, SECEditLangConfig>& Registry()
{
    static std::map<std::string, SECEditLangConfig> registry;
    return registry;
}

} // namespace

BOOL SECEditLangConfig::SetTabSize(int size)
{
    if (size < 1)
        return FALSE;
    m_tabSize = size;
    return TRUE;
}

void SECEditLangConfig::SetFont(std::string name, int size)
{
    // The name is always taken, but a size of 0 or less keeps the present size.
    m_fontName = std::move(name);
    if (size > 0)
        m_fontSize = size;
}

void SECEditLangConfig::SetCaseSensitive(BOOL sensitive)
{
    m_caseSensitive = sensitive ? TRUE : FALSE;
    // The keys are stored upper-cased or as written depending on this rule, so the old index would
    // no longer match.
    RebuildIndex();
}

SECEditColorEntry* SECEditLangConfig::GetColor(int index)
{
    // The pointer goes into the vector and may become invalid with the next AddColor or
    // ClearColors.
    return index >= 0 && index < GetColorCount() ? &m_colors[index] : nullptr;
}

const SECEditColorEntry* SECEditLangConfig::GetColor(int index) const
{
    return index >= 0 && index < GetColorCount() ? &m_colors[index] : nullptr;
}

int SECEditLangConfig::FindColor(std::string_view name) const
{
    for (int i = 0; i < GetColorCount(); ++i)
        if (m_colors[i].name == name)
            return i;
    return -1;
}

int SECEditLangConfig::AddColor(SECEditColorEntry entry)
{
    m_colors.push_back(std::move(entry));
    return GetColorCount() - 1;
}

const SECEditKeywordList* SECEditLangConfig::GetKeywordList(int index) const
{
    return index >= 0 && index < GetKeywordListCount() ? &m_keywords[index] : nullptr;
}

void SECEditLangConfig::AddKeywordList(SECEditKeywordList list)
{
    m_keywords.push_back(std::move(list));
    RebuildIndex();
}

void SECEditLangConfig::ClearKeywordLists()
{
    m_keywords.clear();
    m_index.clear();
}

void SECEditLangConfig::RebuildIndex()
{
    m_index.clear();
    // emplace keeps an existing key, so a word in two lists takes the colour of the earlier one:
    // with colours 1 and then 2, it gets 1.
    for (const SECEditKeywordList& list : m_keywords)
        for (const std::string& word : list.words)
            m_index.emplace(m_caseSensitive ? word : Upper(word), list.colorIndex);
}

int SECEditLangConfig::KeywordColor(std::string_view word) const
{
    if (m_index.empty())
        return -1;
    auto it = m_caseSensitive ? m_index.find(std::string(word)) : m_index.find(Upper(word));
    return it == m_index.end() ? -1 : it->second;
}

SECEditLangConfig SECEditLangConfig::BuiltIn(const std::string& name)
{
    return secedit::MakeBuiltInLanguage(name);
}

BOOL SECEditLangConfig::RegisterLanguage(const char* name, SECEditLangConfigReader* reader,
                                         SECEditLangConfigWriter* writer)
{
    if (!name)
        return FALSE;
    SECEditLangConfig config = BuiltIn(name);
    if (reader) {
        // Read into a separate object, so a reader that fails halfway cannot spoil the built-in
        // configuration.
        SECEditLangConfig read(name);
        if (reader->Read(read))
            config = std::move(read);
    }
    // The reader may have set another name; the entry must carry the one it is registered under.
    config.SetName(name);
    Registry()[name] = std::move(config);
    return TRUE;
}

bool SECEditLangConfig::IsKnown(const std::string& name)
{
    return Registry().count(name) != 0 || secedit::IsBuiltInLanguage(name);
}

SECEditLangConfig SECEditLangConfig::Lookup(const std::string& name)
{
    auto it = Registry().find(name);
    return it != Registry().end() ? it->second : BuiltIn(name);
}
