// The language configuration of an edit model: tab size, font, the named
// colour entries that the colouring refers to by index, and keyword lists.
// Languages are registered by name in a process-wide table, each read once
// through a reader; models take a copy when they switch to a language.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/lexis/Rules.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SECEditLangConfig;

// A named colour used by the colouring; an automatic colour follows the
// view's default text or window colour instead of its own value.
struct SECEditColorEntry {
    std::string name;
    COLORREF foreground = RGB(0, 0, 0);
    COLORREF background = RGB(255, 255, 255);
    bool autoForeground = true;
    bool autoBackground = true;
};

// A list of words coloured with one colour entry.
struct SECEditKeywordList {
    std::string name;
    int colorIndex = 0;
    std::vector<std::string> words;
};

// Reads a configuration from somewhere; answers FALSE when it cannot.
class SECEditLangConfigReader {
public:
    virtual ~SECEditLangConfigReader() = default;
    virtual BOOL Read(SECEditLangConfig& config) = 0;
};

// Writes a configuration somewhere; answers non-zero on success.
class SECEditLangConfigWriter {
public:
    virtual ~SECEditLangConfigWriter() = default;
    virtual BOOL Write(const SECEditLangConfig& config) = 0;
};

class SECEditLangConfig {
public:
    // Indexes of the colour entries every built-in language has, in order.
    enum StandardColor {
        colorText = 0,
        colorKeyword,
        colorType,
        colorComment,
        colorString,
        colorNumber,
        colorReferenceLinks,
        colorSubstitutionQuestions,
    };

    SECEditLangConfig() = default;
    // The lexical rules are those of the built-in language of this name, and
    // stay when the name changes later: what a comment, a string and a
    // keyword pair are is the language's, not the configuration's.
    explicit SECEditLangConfig(std::string name) : m_name(std::move(name)), m_rules(lexis::RulesOf(m_name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const lexis::Rules& GetRules() const { return m_rules != nullptr ? *m_rules : lexis::Plain(); }

    int GetTabSize() const { return m_tabSize; }
    // Tab sizes below 1 are refused (the size stays); answers whether it was set.
    BOOL SetTabSize(int size);

    const std::string& GetFontName() const { return m_fontName; }
    int GetFontSize() const { return m_fontSize; }
    void SetFont(std::string name, int size);

    BOOL GetCaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(BOOL sensitive);

    int GetColorCount() const { return static_cast<int>(m_colors.size()); }
    // Entry by index; null when the index is out of range.
    SECEditColorEntry* GetColor(int index);
    const SECEditColorEntry* GetColor(int index) const;
    // Index of the first entry with this exact name, or -1.
    int FindColor(std::string_view name) const;
    int AddColor(SECEditColorEntry entry);
    void ClearColors() { m_colors.clear(); }

    int GetKeywordListCount() const { return static_cast<int>(m_keywords.size()); }
    const SECEditKeywordList* GetKeywordList(int index) const;
    void AddKeywordList(SECEditKeywordList list);
    void ClearKeywordLists();

    // Colour index of a keyword, or -1 when the word is no keyword.
    int KeywordColor(std::string_view word) const;

    // The built-in configuration of a language name ("ST", "SEQL"), or a
    // plain one without keywords under that name.
    static SECEditLangConfig BuiltIn(const std::string& name);

    // Reads a language through `reader` and keeps it under `name`; when the
    // reader fails the built-in configuration of that name is kept. The
    // caller keeps ownership of both; the writer is not needed to register.
    static BOOL RegisterLanguage(const char* name, SECEditLangConfigReader* reader,
                                 SECEditLangConfigWriter* writer);
    // The registered language, else the built-in one.
    static SECEditLangConfig Lookup(const std::string& name);
    // Whether `name` is registered or has a built-in configuration of its own.
    static bool IsKnown(const std::string& name);

private:
    void RebuildIndex();

    std::string m_name;
    const lexis::Rules* m_rules = nullptr;
    int m_tabSize = 4;          // invariant: >= 1
    std::string m_fontName = "Courier New";
    int m_fontSize = 10;
    BOOL m_caseSensitive = FALSE;
    std::vector<SECEditColorEntry> m_colors;
    std::vector<SECEditKeywordList> m_keywords;
    // Every keyword (upper-cased unless case-sensitive) with its colour
    // index; rebuilt whenever the lists or the case rule change.
    std::unordered_map<std::string, int> m_index;
};
