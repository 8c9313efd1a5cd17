/*
 * Maps a word to its keyword code through a hash table built once, on the first lookup, and maps a
 * code back to its spelling. Codes are positions in the reserved word list shifted by one, so code
 * 1 is the word at index 0.
 */
#include <array>
#include <string_view>

#include "platform/lexis/ReservedWords.h"
#include "platform/seqcheck/Text.h"
#include "platform/seqcheck/Token.h"

namespace seqcheck {
namespace {

static_assert(lexis::kReservedWords.size() + 1 == static_cast<std::size_t>(Kw::Count),
              "every reserved word has its keyword code");

// The spelling of a keyword code: Kw::None is "".
std::string_view WordOf(std::size_t k) { return k == 0 ? std::string_view() : lexis::kReservedWords[k - 1]; }

// An open-addressed table from the hash of a word to its keyword.
struct KeywordTable {
    static constexpr std::size_t kSize = 512;
    std::array<Kw, kSize> slots{};

    KeywordTable()
    {
        for (std::size_t k = 1; k < static_cast<std::size_t>(Kw::Count); ++k) {
            std::size_t i = NameHash{}(WordOf(k)) % kSize;
            while (slots[i] != Kw::None)
                i = (i + 1) % kSize;
            slots[i] = static_cast<Kw>(k);
        }
    }

    Kw Find(std::string_view word) const
    {
        // Probing stops at the first empty slot, which is how an unknown word is answered. The
        // table must therefore keep a free slot, or the search would not end.
        for (std::size_t i = NameHash{}(word) % kSize; slots[i] != Kw::None; i = (i + 1) % kSize)
            if (SameName(WordOf(static_cast<std::size_t>(slots[i])), word))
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
    // A reserved word longer than 18 characters would not be found until this bound is raised.
    if (word.size() < 2 || word.size() > 18)
        return Kw::None;
    return Table().Find(word);
}

std::string_view KeywordText(Kw keyword) { return WordOf(static_cast<std::size_t>(keyword)); }

bool IsEndKeyword(Kw keyword) { return KeywordText(keyword).starts_with("END_"); }

}  // namespace seqcheck
