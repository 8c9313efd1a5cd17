/*
 * Builds language configurations from word lists held in the code. Every configuration first gets
 * the standard colours; a built-in name then adds keyword and type lists that refer to those
 * colours. Names are compared exactly, so "st" is not built in and gets colours only.
 */
#include "platform/edit/BuiltInLanguages.h"

#include <sstream>

namespace secedit {

namespace {

// Splits on white space and keeps order and duplicates, so OF appears twice in the keyword list.
// The adjacent literals below join into one string, so each line but the last needs its trailing
// space: without it END_WHILE and REPEAT would become one word.
std::vector<std::string> Words(const char* list)
{
    std::vector<std::string> words;
    std::istringstream in(list);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Statements, declarations and operators of Structured Text.
const char* const kStKeywords =
    "IF THEN ELSIF ELSE END_IF CASE OF END_CASE FOR TO BY DO END_FOR WHILE END_WHILE "
    "REPEAT UNTIL END_REPEAT EXIT RETURN CONTINUE "
    "FUNCTION END_FUNCTION FUNCTION_BLOCK END_FUNCTION_BLOCK PROGRAM END_PROGRAM "
    "VAR VAR_INPUT VAR_OUTPUT VAR_IN_OUT VAR_GLOBAL VAR_EXTERNAL VAR_TEMP VAR_ACCESS "
    "VAR_CONFIG END_VAR CONSTANT RETAIN NON_RETAIN AT "
    "TYPE END_TYPE STRUCT END_STRUCT ARRAY OF "
    "CONFIGURATION END_CONFIGURATION RESOURCE END_RESOURCE TASK WITH ON "
    "AND OR XOR NOT MOD TRUE FALSE";

// Elementary data types of Structured Text.
const char* const kStTypes =
    "BOOL BYTE WORD DWORD LWORD SINT INT DINT LINT USINT UINT UDINT ULINT REAL LREAL "
    "TIME DATE TIME_OF_DAY TOD DATE_AND_TIME DT STRING WSTRING CHAR WCHAR ANY";

// Elements and action qualifiers of sequential function chart text.
const char* const kSfcKeywords =
    "STEP INITIAL_STEP END_STEP TRANSITION END_TRANSITION FROM ACTION END_ACTION "
    "N R S L D P P0 P1 SD DS SL";

// The automatic flag is stored beside the given colour; of the standard entries only "Text" sets
// it.
SECEditColorEntry Entry(const char* name, COLORREF foreground, bool automatic = false)
{
    SECEditColorEntry entry;
    entry.name = name;
    entry.foreground = foreground;
    entry.autoForeground = automatic;
    return entry;
}

// "SFC" is the name a configuration without a name of its own gets.
bool IsSequenceLanguage(const std::string& name)
{
    return name == "SEQL" || name == "SFC";
}

} // namespace

void AddStandardColors(SECEditLangConfig& config)
{
    // The order matters: it must follow SECEditLangConfig::StandardColor, because the keyword
    // lists name their colour by constants such as colorKeyword. Moving or inserting an entry here
    // means changing that order too.
    config.AddColor(Entry("Text", RGB(0, 0, 0), true));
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
    return name == "ST" || IsSequenceLanguage(name);
}

SECEditLangConfig MakeBuiltInLanguage(const std::string& name)
{
    SECEditLangConfig config(name);
    AddStandardColors(config);
    // An unknown name is not an error: the caller gets a usable configuration without keywords.
    if (!IsBuiltInLanguage(name))
        return config;
    const bool seql = IsSequenceLanguage(name);
    config.AddKeywordList({"Keywords", SECEditLangConfig::colorKeyword, Words(kStKeywords)});
    config.AddKeywordList({"Data Types", SECEditLangConfig::colorType, Words(kStTypes)});
    // Sequence text also contains Structured Text, so its list is added to the two above: "ST"
    // ends with two lists, "SEQL" and "SFC" with three. The extra words share the keyword colour.
    if (seql)
        config.AddKeywordList({"Sequence", SECEditLangConfig::colorKeyword, Words(kSfcKeywords)});
    return config;
}

} // namespace secedit
