/*
 * Supplies the lexical rules of Structured Text and a rule set with nothing in it, finds rules by
 * language name, and compares words without regard to ASCII case. Each rule set is a
 * function-local constant built on first use, so the references and pointers handed out stay valid
 * and callers share one object.
 */
#include "platform/lexis/ReservedWords.h"
#include "platform/lexis/Rules.h"

#include <algorithm>

namespace lexis {

bool SameWord(std::string_view word, std::string_view upper)
{
    // Only `word` is folded, so `upper` must already be in upper case. The size test comes first
    // because std::equal reads as many characters of `upper` as `word` has.
    return word.size() == upper.size() && std::equal(word.begin(), word.end(), upper.begin(), [](char a, char b) {
               return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
           });
}

const Rules& StructuredText()
{
    static const Rules rules = [] {
        Rules r;
        // Both forms nest, each counting only its own marks.
        r.blockComments = {{"(*", "*)", true}, {"/*", "*/", true}};
        r.lineComment = "//";
        r.pragmaOpen = '{';
        r.pragmaClose = '}';
        r.quotes = "'\"";
        r.escape = '$';
        r.keywords.assign(kReservedWords.begin(), kReservedWords.end());
        r.types = {"BOOL",  "BYTE",  "WORD", "DWORD", "LWORD",       "SINT", "INT",           "DINT",
                   "LINT",  "USINT", "UINT", "UDINT", "ULINT",       "REAL", "LREAL",         "TIME",
                   "LTIME", "DATE",  "LDATE", "TIME_OF_DAY", "LTIME_OF_DAY", "TOD", "LTOD", "DATE_AND_TIME",
                   "LDATE_AND_TIME", "DT", "LDT", "STRING", "WSTRING", "CHAR", "WCHAR", "ANY"};
        // Every opener in a group shares the one closing word: VAR_INPUT and VAR_TEMP both end at
        // END_VAR.
        r.pairs = {
            {{"IF"}, "END_IF"},
            {{"CASE"}, "END_CASE"},
            {{"FOR"}, "END_FOR"},
            {{"WHILE"}, "END_WHILE"},
            {{"REPEAT"}, "END_REPEAT"},
            {{"STEP", "INITIAL_STEP"}, "END_STEP"},
            {{"TRANSITION"}, "END_TRANSITION"},
            {{"ACTION"}, "END_ACTION"},
            {{"FUNCTION"}, "END_FUNCTION"},
            {{"FUNCTION_BLOCK"}, "END_FUNCTION_BLOCK"},
            {{"METHOD"}, "END_METHOD"},
            {{"STRUCT"}, "END_STRUCT"},
            {{"VAR", "VAR_INPUT", "VAR_OUTPUT", "VAR_IN_OUT", "VAR_GLOBAL", "VAR_EXTERNAL", "VAR_TEMP", "VAR_ACCESS",
              "VAR_CONFIG"},
             "END_VAR"},
        };
        return r;
    }();
    return rules;
}

const Rules& Plain()
{
    static const Rules rules;
    return rules;
}

bool Carries(const Rules& rules)
{
    // Line comments and strings are not counted; the answer is true for StructuredText() and false
    // for Plain().
    return !rules.blockComments.empty() || rules.pragmaOpen != '\0';
}

const Rules* RulesOf(std::string_view languageName)
{
    // Names are compared exactly, so "st" gives null.
    if (languageName == "ST" || languageName == "SEQL" || languageName == "SFC")
        return &StructuredText();
    return nullptr;
}

}  // namespace lexis
