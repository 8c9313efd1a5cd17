/*
 * Turns words into keywords and back. The word list is the single source: a hash table built from
 * it on first use serves FindKeyword, while KeywordText indexes it directly.
 */
#include <array>
#include <string_view>

#include "platform/seqcheck/Text.h"
#include "platform/seqcheck/Token.h"

namespace seqcheck {
namespace {

// The order must match the enumerators of Kw, whose values are cast to and from positions in this
// list. Position 0 is the empty text of Kw::None.
constexpr std::array<std::string_view, static_cast<std::size_t>(Kw::Count_)> kWords = {
    "",
    "ACTION", "AND", "ARRAY", "AT", "BY", "CASE", "CLASS", "CONFIGURATION", "CONSTANT", "CONTINUE", "DO",
    "ELSE", "ELSIF", "END_ACTION", "END_CASE", "END_CLASS", "END_CONFIGURATION", "END_FOR", "END_FUNCTION",
    "END_FUNCTION_BLOCK", "END_IF", "END_INTERFACE", "END_METHOD", "END_NAMESPACE", "END_PROGRAM", "END_REPEAT",
    "END_RESOURCE", "END_STEP", "END_STRUCT", "END_TRANSITION", "END_TYPE", "END_VAR", "END_WHILE", "EXIT",
    "EXTENDS", "FALSE", "FOR", "FROM", "FUNCTION", "FUNCTION_BLOCK", "IF", "IMPLEMENTS", "INITIAL_STEP",
    "INTERFACE", "METHOD", "MOD", "NAMESPACE", "NON_RETAIN", "NOT", "NULL", "OF", "ON", "OR", "PERSISTENT",
    "PROGRAM", "READ_ONLY", "READ_WRITE", "REF_TO", "REPEAT", "RESOURCE", "RETAIN", "RETURN", "STEP", "STRUCT",
    "SUPER", "TASK", "THEN", "THIS", "TO", "TRANSITION", "TRUE", "TYPE", "UNTIL", "USING", "VAR", "VAR_ACCESS",
    "VAR_CONFIG", "VAR_EXTERNAL", "VAR_GLOBAL", "VAR_INPUT", "VAR_IN_OUT", "VAR_OUTPUT", "VAR_TEMP", "WHILE",
    "WITH", "XOR",
};

// An open-addressed table from the hash of a word to its keyword.
struct KeywordTable {
    // Must stay larger than the number of keywords: Find stops only at a match or an empty slot.
    static constexpr std::size_t kSize = 512;
    std::array<Kw, kSize> slots{};

    KeywordTable()
    {
        for (std::size_t k = 1; k < kWords.size(); ++k) {
            std::size_t i = NameHash{}(kWords[k]) % kSize;
            // On a collision the word takes the next free slot, going on from slot 511 to slot 0.
            while (slots[i] != Kw::None)
                i = (i + 1) % kSize;
            slots[i] = static_cast<Kw>(k);
        }
    }

    Kw Find(std::string_view word) const
    {
        // Probes in the order in which the constructor placed the words, so the first empty slot
        // proves that the word is not there.
        for (std::size_t i = NameHash{}(word) % kSize; slots[i] != Kw::None; i = (i + 1) % kSize)
            if (SameName(kWords[static_cast<std::size_t>(slots[i])], word))
                return slots[i];
        return Kw::None;
    }
};

const KeywordTable& Table()
{
    static const KeywordTable table;
    return table;
}

}  // namespace

Kw FindKeyword(std::string_view word)
{
    // The shortest keywords, such as AT, have 2 characters and the longest, END_FUNCTION_BLOCK,
    // has 18. Other lengths skip the hashing; a longer keyword would need a higher limit.
    if (word.size() < 2 || word.size() > 18)
        return Kw::None;
    return Table().Find(word);
}

std::string_view KeywordText(Kw keyword) { return kWords[static_cast<std::size_t>(keyword)]; }

bool IsEndKeyword(Kw keyword) { return KeywordText(keyword).starts_with("END_"); }

}  // namespace seqcheck
