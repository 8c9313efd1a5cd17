/*
 * Hashes a text by folding 32-byte blocks into four lanes, merging the lanes with the text's
 * length, then folding in the leftover words and bytes before a final scramble. Words are read in
 * the machine's byte order, so the result depends on it.
 */
#include "platform/base/TextHash.h"

#include <cstring>

namespace textdigest {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

std::uint64_t Word(const char* at)
{
    std::uint64_t word;
    // Copying avoids a misaligned read, since a text may start at any address.
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) { return RotateLeft(lane + word * kPrime2, 31) * kPrime1; }

// Spreads every bit of the state over the whole result.
std::uint64_t Finish(std::uint64_t hash)
{
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime1;
    return hash ^ (hash >> 32);
}

}  // namespace

std::uint64_t TextHash(std::string_view text)
{
    const char* at = text.data();
    const char* end = at + text.size();
    std::uint64_t lanes[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
    // A 45-byte text takes one block here, then one 8-byte word and 5 single bytes below; under 32
    // bytes the lanes keep their seeds.
    for (; end - at >= 32; at += 32)
        for (int i = 0; i < 4; ++i)
            lanes[i] = Mix(lanes[i], Word(at + 8 * i));
    std::uint64_t hash = RotateLeft(lanes[0], 1) + RotateLeft(lanes[1], 7) + RotateLeft(lanes[2], 12) +
                         RotateLeft(lanes[3], 18) + text.size();
    for (; end - at >= 8; at += 8)
        hash = Mix(hash, Word(at));
    for (; at < end; ++at)
        hash = Mix(hash, static_cast<unsigned char>(*at));
    return Finish(hash);
}

}  // namespace textdigest
