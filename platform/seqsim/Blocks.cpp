/*
 * Runs the standard timers, counters, edge detectors and bistables. An instance is a run of cells
 * laid out as its member table says: the inputs are written there first, RunBlock makes one step,
 * and the outputs are read from the same cells. Nothing is kept outside them; an edge is found by
 * comparing an input with what the previous call saved, so edges and elapsed time are noticed only
 * when the block is called. The tables, the index constants and the cell numbers in RunBlock must
 * change together.
 */
#include "platform/seqsim/Blocks.h"

#include <algorithm>
#include <array>

namespace seqsim {
namespace {

// Shared by TON, TOF and TP, so that one Timer serves all three. start holds the clock at which
// timing began; TON does not use running.
constexpr BlockMember kTimer[] = {
    {"IN", Type::Bool, false, false}, {"PT", Type::Time, false, false}, {"Q", Type::Bool, true, false},
    {"ET", Type::Time, true, false},  {"start", Type::Time, true, true}, {"prev", Type::Bool, true, true},
    {"running", Type::Bool, true, true},
};
// The places of the timers' members in kTimer.
constexpr int kIn = 0, kPt = 1, kQ = 2, kEt = 3, kStart = 4, kPrev = 5, kRunning = 6;

constexpr BlockMember kCtu[] = {
    {"CU", Type::Bool, false, false}, {"R", Type::Bool, false, false}, {"PV", Type::Int, false, false},
    {"Q", Type::Bool, true, false},   {"CV", Type::Int, true, false},  {"prev", Type::Bool, true, true},
};
constexpr BlockMember kCtd[] = {
    {"CD", Type::Bool, false, false}, {"LD", Type::Bool, false, false}, {"PV", Type::Int, false, false},
    {"Q", Type::Bool, true, false},   {"CV", Type::Int, true, false},   {"prev", Type::Bool, true, true},
};
constexpr BlockMember kCtud[] = {
    {"CU", Type::Bool, false, false},  {"CD", Type::Bool, false, false},  {"R", Type::Bool, false, false},
    {"LD", Type::Bool, false, false},  {"PV", Type::Int, false, false},   {"QU", Type::Bool, true, false},
    {"QD", Type::Bool, true, false},   {"CV", Type::Int, true, false},    {"prevU", Type::Bool, true, true},
    {"prevD", Type::Bool, true, true},
};
constexpr BlockMember kRTrig[] = {
    {"CLK", Type::Bool, false, false}, {"Q", Type::Bool, true, false}, {"M", Type::Bool, true, true}};
// M starts TRUE, so that a CLK that is FALSE from the start gives no edge.
constexpr BlockMember kFTrig[] = {
    {"CLK", Type::Bool, false, false}, {"Q", Type::Bool, true, false}, {"M", Type::Bool, true, true, 1}};
constexpr BlockMember kSr[] = {
    {"S1", Type::Bool, false, false}, {"R", Type::Bool, false, false}, {"Q1", Type::Bool, true, false}};
constexpr BlockMember kRs[] = {
    {"S", Type::Bool, false, false}, {"R1", Type::Bool, false, false}, {"Q1", Type::Bool, true, false}};

// BlockFromName turns the index of a name into a Block and BlockName does the reverse, so this
// order must match the enumerators of Block.
constexpr std::array<std::string_view, 10> kNames = {"TON", "TOF", "TP", "CTU", "CTD",
                                                     "CTUD", "R_TRIG", "F_TRIG", "SR", "RS"};

void Timer(Block kind, Cell* c, std::int64_t now)
{
    const bool in = c[kIn].i != 0;
    const bool rising = in && !c[kPrev].i;
    const bool falling = !in && c[kPrev].i;
    c[kPrev].i = in;
    const std::int64_t pt = std::max<std::int64_t>(c[kPt].i, 0);
    // Stops at PT: with PT 5 s and a start at 10 s, ET is 2 s when the clock shows 12 s, and 5 s
    // when it shows 20 s.
    auto elapsed = [&] { return std::min(now - c[kStart].i, pt); };
    switch (kind) {
    case Block::TON:
        if (rising)
            c[kStart].i = now;
        c[kEt].i = in ? elapsed() : 0;
        c[kQ].i = in && c[kEt].i >= pt;
        return;
    case Block::TOF:
        if (in) {
            c[kRunning].i = 0;
            c[kEt].i = 0;
            c[kQ].i = 1;
            return;
        }
        if (falling) {
            c[kStart].i = now;
            c[kRunning].i = 1;
        }
        if (!c[kRunning].i)
            return;
        c[kEt].i = elapsed();
        c[kQ].i = c[kEt].i < pt;
        return;
    default:  // TP
        // A rising edge during a pulse is ignored: it neither restarts the pulse nor lengthens it.
        if (!c[kRunning].i && rising) {
            c[kRunning].i = 1;
            c[kStart].i = now;
        }
        if (!c[kRunning].i) {
            c[kQ].i = 0;
            c[kEt].i = 0;
            return;
        }
        c[kEt].i = elapsed();
        c[kQ].i = c[kEt].i < pt;
        // The pulse is over, but the timer is released only once IN is FALSE. While IN stays TRUE,
        // running stays set and ET stands at PT, so one long IN gives one pulse.
        if (!c[kQ].i && !in) {
            c[kRunning].i = 0;
            c[kEt].i = 0;
        }
        return;
    }
}

constexpr std::int64_t kCountMax = 32767;
constexpr std::int64_t kCountMin = -32768;

}  // namespace

std::span<const BlockMember> MembersOf(Block kind)
{
    switch (kind) {
    case Block::TON:
    case Block::TOF:
    case Block::TP: return kTimer;
    case Block::CTU: return kCtu;
    case Block::CTD: return kCtd;
    case Block::CTUD: return kCtud;
    case Block::R_TRIG: return kRTrig;
    case Block::F_TRIG: return kFTrig;
    case Block::SR: return kSr;
    case Block::RS: return kRs;
    }
    return {};
}

bool BlockFromName(std::string_view name, Block& kind)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view n = kNames[i];
        // Only the given name is folded to capitals, since kNames holds capitals already. kind is
        // left alone when nothing matches.
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return a == (b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : b);
            })) {
            kind = static_cast<Block>(i);
            return true;
        }
    }
    return false;
}

std::string_view BlockName(Block kind) { return kNames[static_cast<std::size_t>(kind)]; }

void RunBlock(Block kind, Cell* c, std::int64_t now)
{
    switch (kind) {
    case Block::TON:
    case Block::TOF:
    case Block::TP:
        Timer(kind, c, now);
        return;
    case Block::CTU: {  // CU R PV Q CV prev
        // The edge is taken and prev updated before R is looked at, so a CU that rises during a
        // reset is used up and does not count once R is gone.
        const bool rising = c[0].i && !c[5].i;
        c[5].i = c[0].i;
        if (c[1].i)
            c[4].i = 0;
        else if (rising && c[4].i < kCountMax)
            ++c[4].i;
        c[3].i = c[4].i >= c[2].i;
        return;
    }
    case Block::CTD: {  // CD LD PV Q CV prev
        const bool rising = c[0].i && !c[5].i;
        c[5].i = c[0].i;
        if (c[1].i)
            c[4].i = c[2].i;
        else if (rising && c[4].i > kCountMin)
            --c[4].i;
        c[3].i = c[4].i <= 0;
        return;
    }
    case Block::CTUD: {  // CU CD R LD PV QU QD CV prevU prevD
        const bool up = c[0].i && !c[8].i;
        const bool down = c[1].i && !c[9].i;
        c[8].i = c[0].i;
        c[9].i = c[1].i;
        // R wins over LD, and LD over counting. Edges on both inputs in one call cancel out and
        // leave CV as it is.
        if (c[2].i)
            c[7].i = 0;
        else if (c[3].i)
            c[7].i = c[4].i;
        else if (up && !down && c[7].i < kCountMax)
            ++c[7].i;
        else if (down && !up && c[7].i > kCountMin)
            --c[7].i;
        c[5].i = c[7].i >= c[4].i;
        c[6].i = c[7].i <= 0;
        return;
    }
    case Block::R_TRIG:  // CLK Q M
        // Q is worked out before M takes the new CLK; the other way round it would never be TRUE.
        c[1].i = c[0].i && !c[2].i;
        c[2].i = c[0].i;
        return;
    case Block::F_TRIG:
        c[1].i = !c[0].i && !c[2].i;
        c[2].i = !c[0].i;
        return;
    case Block::SR:  // S1 R Q1
        // Set wins here: S1 and R both TRUE give Q1 TRUE. In RS below the reset wins.
        c[2].i = c[0].i || (!c[1].i && c[2].i);
        return;
    case Block::RS:  // S R1 Q1
        c[2].i = !c[1].i && (c[0].i || c[2].i);
        return;
    }
}

}  // namespace seqsim
