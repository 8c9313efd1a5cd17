/*
 * Describes the standard functions and function blocks as constant tables of names, parameters and
 * results, and looks them up by name. Function rows refer to parameter lists that many of them
 * share. A function name is sought in the table first and, failing that, taken apart as a type
 * conversion, whose description is built on demand. Blocks are addressed by their position in
 * their table instead: the lookup gives an index, which is then exchanged for the entry. The name
 * indexes are built on the first lookup.
 */
#include "platform/seqcheck/StandardLibrary.h"

#include <array>

#include "platform/seqcheck/NameMap.h"
#include "platform/seqcheck/Text.h"

namespace seqcheck {
namespace {

// The three ways to type a parameter or result: E fixes one type, T stands for the generic type of
// the function, and F accepts a family independently of T. In SEL, G is E(Bool), while IN0, IN1
// and the result are all T.
constexpr ParamType E(TypeKind kind) { return {kind, false, false, Family::Any}; }
constexpr ParamType T() { return {TypeKind::Unknown, true, false, Family::Any}; }
constexpr ParamType F(Family family) { return {TypeKind::Unknown, false, true, family}; }

constexpr StandardParam In(std::string_view name, ParamType type) { return {name, type, ParamDir::In}; }
constexpr StandardParam Out(std::string_view name, ParamType type) { return {name, type, ParamDir::Out}; }

// Parameter lists shared by many functions.
constexpr std::array<StandardParam, 1> kIn = {In("IN", T())};
// Also serves the functions that take more inputs, such as ADD; the flag in their row says so, not
// this list.
constexpr std::array<StandardParam, 2> kIn12 = {In("IN1", T()), In("IN2", T())};
// N has a family of its own, so the shift count need not have the type of IN, which alone decides
// the result.
constexpr std::array<StandardParam, 2> kShift = {In("IN", T()), In("N", F(Family::AnyInt))};
// The exponent may be any number, even where the base and the result are REAL.
constexpr std::array<StandardParam, 2> kExpt = {In("IN1", T()), In("IN2", F(Family::AnyNum))};
constexpr std::array<StandardParam, 3> kSel = {In("G", E(TypeKind::Bool)), In("IN0", T()), In("IN1", T())};
// The inputs count from IN0, unlike the IN1 of most lists, because K = 0 selects the first.
constexpr std::array<StandardParam, 3> kMux = {In("K", F(Family::AnyInt)), In("IN0", T()), In("IN1", T())};
constexpr std::array<StandardParam, 3> kLimit = {In("MN", T()), In("IN", T()), In("MX", T())};
// For TRUNC, whose result does not follow its input, so the list names the family itself instead
// of using T.
constexpr std::array<StandardParam, 1> kAnyReal = {In("IN", F(Family::AnyReal))};
constexpr std::array<StandardParam, 1> kLen = {In("IN", F(Family::AnyString))};
constexpr std::array<StandardParam, 2> kLeft = {In("IN", T()), In("L", F(Family::AnyInt))};
// Shared by MID and DELETE. The length L stands before the position P, an order that matters to
// calls without parameter names.
constexpr std::array<StandardParam, 3> kMid = {In("IN", T()), In("L", F(Family::AnyInt)), In("P", F(Family::AnyInt))};
constexpr std::array<StandardParam, 3> kInsert = {In("IN1", T()), In("IN2", T()), In("P", F(Family::AnyInt))};
constexpr std::array<StandardParam, 4> kReplace = {In("IN1", T()), In("IN2", T()), In("L", F(Family::AnyInt)),
                                                   In("P", F(Family::AnyInt))};
// The two strings are typed separately by family, so they need not be of one string type.
constexpr std::array<StandardParam, 2> kFind = {In("IN1", F(Family::AnyString)), In("IN2", F(Family::AnyString))};

// Each pair of types used in the table gets one array of its own with static storage, which the
// rows can refer to for the whole run.
template <TypeKind A, TypeKind B>
constexpr std::array<StandardParam, 2> kPair = {In("IN1", E(A)), In("IN2", E(B))};
constexpr std::array<StandardParam, 2> kTimeNum = {In("IN1", E(TypeKind::Time)), In("IN2", F(Family::AnyNum))};

using K = TypeKind;
using Fa = Family;

// A row holds the name, the family T is drawn from, the result, the inputs and whether further
// inputs may follow. LIMIT, for example, takes exactly three inputs of one elementary type and
// returns that type. NE is the one comparison that does not chain. The time and date rows use no
// T, so their family is just Any.
const std::array kFunctions = std::to_array<StandardFunction>({
    // Arithmetic: ADD and MUL take any number of inputs.
    {"ADD", Fa::AnyMagnitude, T(), kIn12, true},
    {"MUL", Fa::AnyMagnitude, T(), kIn12, true},
    {"SUB", Fa::AnyMagnitude, T(), kIn12, false},
    {"DIV", Fa::AnyMagnitude, T(), kIn12, false},
    {"MOD", Fa::AnyInt, T(), kIn12, false},
    {"EXPT", Fa::AnyReal, T(), kExpt, false},
    {"MOVE", Fa::Any, T(), kIn, false},
    // Bit strings.
    {"AND", Fa::AnyBit, T(), kIn12, true},
    {"OR", Fa::AnyBit, T(), kIn12, true},
    {"XOR", Fa::AnyBit, T(), kIn12, true},
    {"NOT", Fa::AnyBit, T(), kIn, false},
    {"SHL", Fa::AnyBit, T(), kShift, false},
    {"SHR", Fa::AnyBit, T(), kShift, false},
    {"ROL", Fa::AnyBit, T(), kShift, false},
    {"ROR", Fa::AnyBit, T(), kShift, false},
    // Comparison: a chain of any number of inputs.
    {"GT", Fa::AnyElementary, E(K::Bool), kIn12, true},
    {"GE", Fa::AnyElementary, E(K::Bool), kIn12, true},
    {"EQ", Fa::AnyElementary, E(K::Bool), kIn12, true},
    {"LE", Fa::AnyElementary, E(K::Bool), kIn12, true},
    {"LT", Fa::AnyElementary, E(K::Bool), kIn12, true},
    {"NE", Fa::AnyElementary, E(K::Bool), kIn12, false},
    // Selection.
    {"SEL", Fa::Any, T(), kSel, false},
    {"MUX", Fa::Any, T(), kMux, true},
    {"MAX", Fa::AnyElementary, T(), kIn12, true},
    {"MIN", Fa::AnyElementary, T(), kIn12, true},
    {"LIMIT", Fa::AnyElementary, T(), kLimit, false},
    // Numeric.
    {"ABS", Fa::AnyNum, T(), kIn, false},
    {"SQRT", Fa::AnyReal, T(), kIn, false},
    {"LN", Fa::AnyReal, T(), kIn, false},
    {"LOG", Fa::AnyReal, T(), kIn, false},
    {"EXP", Fa::AnyReal, T(), kIn, false},
    {"SIN", Fa::AnyReal, T(), kIn, false},
    {"COS", Fa::AnyReal, T(), kIn, false},
    {"TAN", Fa::AnyReal, T(), kIn, false},
    {"ASIN", Fa::AnyReal, T(), kIn, false},
    {"ACOS", Fa::AnyReal, T(), kIn, false},
    {"ATAN", Fa::AnyReal, T(), kIn, false},
    {"TRUNC", Fa::AnyReal, E(K::IntLiteral), kAnyReal, false},
    // Strings.
    {"LEN", Fa::AnyString, E(K::Int), kLen, false},
    {"LEFT", Fa::AnyString, T(), kLeft, false},
    {"RIGHT", Fa::AnyString, T(), kLeft, false},
    {"MID", Fa::AnyString, T(), kMid, false},
    {"CONCAT", Fa::AnyString, T(), kIn12, true},
    {"INSERT", Fa::AnyString, T(), kInsert, false},
    {"DELETE", Fa::AnyString, T(), kMid, false},
    {"REPLACE", Fa::AnyString, T(), kReplace, false},
    {"FIND", Fa::AnyString, E(K::Int), kFind, false},
    // Time and date.
    {"ADD_TIME", Fa::Any, E(K::Time), kPair<K::Time, K::Time>, false},
    {"SUB_TIME", Fa::Any, E(K::Time), kPair<K::Time, K::Time>, false},
    {"MUL_TIME", Fa::Any, E(K::Time), kTimeNum, false},
    {"DIV_TIME", Fa::Any, E(K::Time), kTimeNum, false},
    {"ADD_TOD_TIME", Fa::Any, E(K::Tod), kPair<K::Tod, K::Time>, false},
    {"ADD_DT_TIME", Fa::Any, E(K::Dt), kPair<K::Dt, K::Time>, false},
    {"SUB_TOD_TIME", Fa::Any, E(K::Tod), kPair<K::Tod, K::Time>, false},
    {"SUB_DT_TIME", Fa::Any, E(K::Dt), kPair<K::Dt, K::Time>, false},
    {"SUB_DATE_DATE", Fa::Any, E(K::Time), kPair<K::Date, K::Date>, false},
    {"SUB_TOD_TOD", Fa::Any, E(K::Time), kPair<K::Tod, K::Tod>, false},
    {"SUB_DT_DT", Fa::Any, E(K::Time), kPair<K::Dt, K::Dt>, false},
    {"CONCAT_DATE_TOD", Fa::Any, E(K::Dt), kPair<K::Date, K::Tod>, false},
});

// SR and RS need separate lists because the dominant input carries the 1: S1 here, R1 in kRs.
constexpr std::array<StandardParam, 3> kSr = {In("S1", E(K::Bool)), In("R", E(K::Bool)), Out("Q1", E(K::Bool))};
constexpr std::array<StandardParam, 3> kRs = {In("S", E(K::Bool)), In("R1", E(K::Bool)), Out("Q1", E(K::Bool))};
constexpr std::array<StandardParam, 2> kTrig = {In("CLK", E(K::Bool)), Out("Q", E(K::Bool))};
constexpr std::array<StandardParam, 4> kTimer = {In("IN", E(K::Bool)), In("PT", E(K::Time)), Out("Q", E(K::Bool)),
                                                 Out("ET", E(K::Time))};
// The same shape as kTimer, but PT and ET are LTIME, so the L timers do not mix with TIME values.
constexpr std::array<StandardParam, 4> kLTimer = {In("IN", E(K::Bool)), In("PT", E(K::LTime)), Out("Q", E(K::Bool)),
                                                  Out("ET", E(K::LTime))};
// C types both the preset PV and the count CV, so the two always agree: CTU_DINT has DINT for
// both.
template <TypeKind C>
constexpr std::array<StandardParam, 5> kCtu = {In("CU", E(K::Bool)), In("R", E(K::Bool)), In("PV", E(C)),
                                               Out("Q", E(K::Bool)), Out("CV", E(C))};
template <TypeKind C>
constexpr std::array<StandardParam, 5> kCtd = {In("CD", E(K::Bool)), In("LD", E(K::Bool)), In("PV", E(C)),
                                               Out("Q", E(K::Bool)), Out("CV", E(C))};
// Counts both ways, so it has the reset R and the load LD together, and two outputs, QU and QD, in
// place of one Q.
template <TypeKind C>
constexpr std::array<StandardParam, 8> kCtud = {In("CU", E(K::Bool)), In("CD", E(K::Bool)), In("R", E(K::Bool)),
                                                In("LD", E(K::Bool)), In("PV", E(C)), Out("QU", E(K::Bool)),
                                                Out("QD", E(K::Bool)), Out("CV", E(C))};

// A block's position here is the index that the lookup returns. The plain counters share the INT
// lists, so CTU and CTU_INT differ in name only.
const std::array kBlocks = std::to_array<StandardFunctionBlock>({
    {"SR", kSr}, {"RS", kRs}, {"R_TRIG", kTrig}, {"F_TRIG", kTrig},
    {"TP", kTimer}, {"TON", kTimer}, {"TOF", kTimer}, {"LTP", kLTimer}, {"LTON", kLTimer}, {"LTOF", kLTimer},
    {"CTU", kCtu<K::Int>}, {"CTU_INT", kCtu<K::Int>}, {"CTU_DINT", kCtu<K::DInt>}, {"CTU_LINT", kCtu<K::LInt>},
    {"CTU_UDINT", kCtu<K::UDInt>}, {"CTU_ULINT", kCtu<K::ULInt>},
    {"CTD", kCtd<K::Int>}, {"CTD_INT", kCtd<K::Int>}, {"CTD_DINT", kCtd<K::DInt>}, {"CTD_LINT", kCtd<K::LInt>},
    {"CTD_UDINT", kCtd<K::UDInt>}, {"CTD_ULINT", kCtd<K::ULInt>},
    {"CTUD", kCtud<K::Int>}, {"CTUD_INT", kCtud<K::Int>}, {"CTUD_DINT", kCtud<K::DInt>},
    {"CTUD_LINT", kCtud<K::LInt>}, {"CTUD_UDINT", kCtud<K::UDInt>}, {"CTUD_ULINT", kCtud<K::ULInt>},
});

// Maps each entry's name to its position in the array. The first key is 0 throughout, as these
// names have no scopes, and the lookups must pass the same 0.
template <typename Entry, std::size_t N>
NameMap IndexOf(const std::array<Entry, N>& entries)
{
    NameMap index(N);
    for (std::size_t i = 0; i < N; ++i)
        index.Insert(0, entries[i].name, i);
    return index;
}

// The parameter IN of a conversion from each elementary type.
const std::array<StandardParam, kFirstDerived>& ConversionParams()
{
    // Built once and kept for the whole run, since the descriptions Conversion returns point into
    // this array instead of owning their parameter.
    static const auto params = [] {
        std::array<StandardParam, kFirstDerived> p{};
        // Relies on the ids below kFirstDerived having the same values as their TypeKind. The slot
        // of kUnknownType accepts any type and serves conversions without a definite source.
        for (TypeId id = 0; id < kFirstDerived; ++id)
            p[id] = In("IN", id == kUnknownType ? F(Fa::Any) : E(static_cast<TypeKind>(id)));
        return p;
    }();
    return params;
}

// X_TO_Y, TO_Y, X_TRUNC_Y (X and Y elementary or BCD): one input, the
// result Y.
std::optional<StandardFunction> Conversion(std::string_view name)
{
    std::string_view from;
    std::string_view to;
    // INT_TO_REAL splits into INT and REAL; the 4 is the length of "_TO_", as the 7 below is that
    // of "_TRUNC_".
    if (const std::size_t at = name.find("_TO_"); at != std::string_view::npos) {
        from = name.substr(0, at);
        to = name.substr(at + 4);
    } else if (const std::size_t trunc = name.find("_TRUNC_"); trunc != std::string_view::npos) {
        from = name.substr(0, trunc);
        to = name.substr(trunc + 7);
    } else if (name.size() > 3 && SameName(name.substr(0, 3), "TO_")) {
        // `from` stays empty here, which marks a conversion that names no source type.
        to = name.substr(3);
    } else {
        return std::nullopt;
    }
    const TypeId result = ElementaryByName(to);
    const TypeId source = ElementaryByName(from);
    const bool bcd = SameName(to, "BCD") || SameName(from, "BCD");
    // BCD is not an elementary type, so it has to be let through by name. An empty `from` is no
    // error either: TO_INT passes, while a target that is neither elementary nor BCD ends the
    // attempt.
    if ((result == kUnknownType && !SameName(to, "BCD")) || (!from.empty() && source == kUnknownType && !bcd))
        return std::nullopt;
    StandardFunction f;
    f.name = name;
    // INT_TO_BCD finds no elementary result and gets the bit string family; BCD_TO_INT gets INT.
    f.result = result == kUnknownType ? F(Fa::AnyBit) : E(static_cast<TypeKind>(result));
    // With BCD on either side the input may be of any type. INT_TO_REAL takes the slot of INT and
    // so accepts an INT parameter.
    f.params = std::span<const StandardParam>(&ConversionParams()[bcd ? kUnknownType : source], 1);
    return f;
}

}  // namespace

// The table is asked first, so a listed name is never read as a conversion. A name that fits
// neither gives nullopt.
std::optional<StandardFunction> FindStandardFunction(std::string_view name)
{
    static const NameMap index = IndexOf(kFunctions);
    if (const std::size_t* i = index.Find(0, name))
        return kFunctions[*i];
    return Conversion(name);
}

// Returns -1 for a name that is no standard block; test for it before calling
// StandardFunctionBlockAt.
int FindStandardFunctionBlock(std::string_view name)
{
    static const NameMap index = IndexOf(kBlocks);
    const std::size_t* i = index.Find(0, name);
    return i != nullptr ? static_cast<int>(*i) : -1;
}

// The index must come from a successful FindStandardFunctionBlock, as it is not checked here: -1
// would turn into a huge position.
const StandardFunctionBlock& StandardFunctionBlockAt(int index) { return kBlocks[static_cast<std::size_t>(index)]; }

// Lists the table rows only. Conversions such as INT_TO_REAL are found by name but do not appear
// here.
std::span<const StandardFunction> StandardFunctions() { return kFunctions; }
std::span<const StandardFunctionBlock> StandardFunctionBlocks() { return kBlocks; }

}  // namespace seqcheck
