// The whole-text hash tells texts apart by any one byte, whatever the length
// (the four-lane blocks, the eight-byte words and the last bytes).
#include "platform/base/TextHash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(TextHash, EqualTextsHashAlikeAndAnyChangedByteChangesIt)
{
    for (std::size_t length = 0; length <= 80; ++length) {
        const std::string text(length, 'a');
        EXPECT_EQ(textdigest::TextHash(text), textdigest::TextHash(std::string(text))) << length;
        std::set<std::uint64_t> seen{textdigest::TextHash(text)};
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = text;
            changed[at] = 'b';
            EXPECT_TRUE(seen.insert(textdigest::TextHash(changed)).second) << length << " at " << at;
        }
    }
}

TEST(TextHash, TextsThatDifferOnlyInLengthDiffer)
{
    EXPECT_NE(textdigest::TextHash(std::string(8, '\0')), textdigest::TextHash(std::string(16, '\0')));
    EXPECT_NE(textdigest::TextHash(""), textdigest::TextHash(std::string(1, '\0')));
    EXPECT_NE(textdigest::TextHash(std::string(32, '\0')), textdigest::TextHash(std::string(64, '\0')));
}

}  // namespace
