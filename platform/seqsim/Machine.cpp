/*
 * Runs lowered code as a stack machine: Run and Evaluate enter Execute at an instruction index,
 * and Execute steps through the instructions until a Return or a fault. Common cases are computed
 * inside that loop, while checked arithmetic, conversions, standard functions and other
 * comparisons go to helpers that work in place on the stack. Variables live in m_cells; a STRING
 * cell holds an index into m_strings, whose tail collects the temporary texts of the current run.
 * Whatever fails goes through Fail, whose false travels up to the caller. Nothing is rolled back,
 * so cells written before a fault keep their new values.
 */
#include "platform/seqsim/Machine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/seqsim/Blocks.h"

namespace seqsim {
namespace {

// For these types int64 itself is the range, so Arithmetic relies on its overflow checks alone and
// skips Fits.
bool IsWide(Type t) { return BitsOf(t) == 64 && (IsInteger(t) || t == Type::Time); }
// Cells hold these as the bit pattern in a signed int64: the largest ULINT reads as -1. Every
// order, division or conversion must therefore cast to uint64 first.
bool IsUnsigned64(Type t) { return t == Type::ULInt || t == Type::LWord; }

// The low bits that a value of the type may use, 65535 for 16 bits. Width 64 is answered apart
// because shifting a 64-bit one by 64 is undefined.
std::uint64_t Mask(Type t)
{
    return BitsOf(t) >= 64 ? ~0ULL : (1ULL << BitsOf(t)) - 1;
}

const char* Symbol(Op op)
{
    switch (op) {
    case Op::Add: return "+";
    case Op::Sub: return "-";
    case Op::Mul: return "*";
    case Op::Div: return "/";
    case Op::Mod: return "MOD";
    case Op::Pow: return "**";
    default: return "-";
    }
}

// Loops of one cycle's code end here, so that a loop that never ends is a
// fault of the run, not a simulator that hangs.
constexpr std::int64_t kMaxRounds = 1000000;

// REAL values sit in double cells, so each result is cut to float precision here; without it a
// REAL would carry digits it cannot hold.
double Round(Type t, double r) { return t == Type::Real ? static_cast<double>(static_cast<float>(r)) : r; }

// a ** b for integers, with every step checked; false on overflow.
bool IntegerPower(std::int64_t a, std::int64_t b, std::int64_t& out)
{
    // These bases never overflow, so the loop below would run b times, however large b is. Any
    // other base at least doubles each round: 2 ** 62 passes, 2 ** 63 stops in round 63. The
    // caller must rule out a negative b.
    if (a == 0 || a == 1 || a == -1) {
        out = b == 0 ? 1 : (a == -1 && b % 2 == 0 ? 1 : a);
        return true;
    }
    out = 1;
    for (std::int64_t i = 0; i < b; ++i)  // overflows within 64 rounds
        if (__builtin_mul_overflow(out, a, &out))
            return false;
    return true;
}

}  // namespace

Machine::Machine(const Program& program) : m_program(program)
{
    // Execute pushes without checking the end of the stack, so maxStack must cover the deepest
    // point of any entry's code.
    m_stack.resize(static_cast<std::size_t>(program.maxStack) + 4);
    Reset();
}

// Cells and strings go back together, since STRING cells are indices that are only valid for the
// matching pool. Clock, cycle and fault start afresh too.
void Machine::Reset()
{
    m_cells = m_program.cells;
    m_strings = m_program.strings;
    m_fault.reset();
    m_now = 0;
    m_cycle = 0;
}

// The cell must be a STRING cell. Its index stays as it is and only the text behind it changes.
void Machine::SetText(std::int32_t cell, std::string text)
{
    m_strings[static_cast<std::size_t>(m_cells[static_cast<std::size_t>(cell)].i)] = std::move(text);
}

// Answers false in every case, so that a handler can end with return Fail(...). The line is looked
// up by instruction index and is 0 where the table has no entry; an earlier fault is overwritten.
bool Machine::Fail(std::size_t pc, std::string message)
{
    seqsim::Fault fault;
    fault.line = pc < m_program.lines.size() ? m_program.lines[pc] : 0;
    fault.cycle = m_cycle;
    fault.time = m_now;
    fault.message = std::move(message);
    m_fault = std::move(fault);
    return false;
}

// Adds a text behind the program's own strings and answers its index, which is valid until the
// next Run or Evaluate. Growing the pool can move it, so no reference into m_strings may be held
// across this call.
std::int64_t Machine::Temporary(std::string text)
{
    m_strings.push_back(std::move(text));
    return static_cast<std::int64_t>(m_strings.size()) - 1;
}

bool Machine::Run(std::int32_t entry)
{
    // Drops the temporaries of the run before; indices below this size belong to the program and
    // keep their current texts.
    m_strings.resize(m_program.strings.size());
    return Execute(entry);
}

// The code at entry must leave its result as the lowest stack value, because Execute starts with
// an empty stack and does not hand back its stack pointer. On a fault, value is left untouched.
bool Machine::Evaluate(std::int32_t entry, bool& value)
{
    m_strings.resize(m_program.strings.size());
    if (!Execute(entry))
        return false;
    value = m_stack[0].i != 0;
    return true;
}

// Replaces the left operand a with the result. The integer paths compute in a local first, so a
// still holds the operand when a fault message prints it.
bool Machine::Arithmetic(std::size_t pc, const Instr& in, Cell& a, Cell b)
{
    const Type t = in.type;
    // Reals never fault: a division by zero leaves an infinity or NaN in the cell.
    if (IsReal(t)) {
        switch (in.op) {
        case Op::Add: a.r = Round(t, a.r + b.r); break;
        case Op::Sub: a.r = Round(t, a.r - b.r); break;
        case Op::Mul: a.r = Round(t, a.r * b.r); break;
        case Op::Div: a.r = Round(t, a.r / b.r); break;
        case Op::Mod: a.r = Round(t, std::fmod(a.r, b.r)); break;
        case Op::Pow: a.r = Round(t, std::pow(a.r, b.r)); break;
        default: break;
        }
        return true;
    }
    auto overflow = [&] {
        return Fail(pc, "integer overflow: " + FormatValue(t, a) + " " + Symbol(in.op) + " " + FormatValue(t, b) +
                            " does not fit " + std::string(TypeName(t)));
    };
    // Must precede both integer paths, as dividing an integer by zero is undefined in C++.
    if ((in.op == Op::Div || in.op == Op::Mod) && b.i == 0)
        return Fail(pc, "division by zero: " + FormatValue(t, a) + " " + Symbol(in.op) + " 0");
    if (IsUnsigned64(t)) {
        auto x = static_cast<std::uint64_t>(a.i);
        const auto y = static_cast<std::uint64_t>(b.i);
        bool bad = false;
        switch (in.op) {
        case Op::Add: bad = __builtin_add_overflow(x, y, &x); break;
        case Op::Sub: bad = __builtin_sub_overflow(x, y, &x); break;
        case Op::Mul: bad = __builtin_mul_overflow(x, y, &x); break;
        case Op::Div: x /= y; break;
        case Op::Mod: x %= y; break;
        default: {
            // Bases 0 and 1 skip the loop, which would otherwise run y times. From 2 upwards it
            // ends early: 2 ** 63 still fits, 2 ** 64 overflows in round 64.
            std::uint64_t r = 1;
            if (x <= 1)
                r = y == 0 ? 1 : x;
            for (std::uint64_t i = 0; x > 1 && i < y && !bad; ++i)  // overflows within 64 rounds
                bad = __builtin_mul_overflow(r, x, &r);
            x = r;
        }
        }
        if (bad)
            return overflow();
        a.i = static_cast<std::int64_t>(x);
        return true;
    }
    std::int64_t r = 0;
    bool bad = false;
    switch (in.op) {
    case Op::Add: bad = __builtin_add_overflow(a.i, b.i, &r); break;
    case Op::Sub: bad = __builtin_sub_overflow(a.i, b.i, &r); break;
    case Op::Mul: bad = __builtin_mul_overflow(a.i, b.i, &r); break;
    case Op::Div:
        // The one signed quotient that does not fit: 2 to the 63rd is one past the largest int64.
        bad = a.i == std::numeric_limits<std::int64_t>::min() && b.i == -1;
        r = bad ? 0 : a.i / b.i;
        break;
    // Any remainder by -1 is 0; it is answered directly because the smallest int64 % -1 is
    // undefined.
    case Op::Mod: r = b.i == -1 ? 0 : a.i % b.i; break;
    default:
        if (b.i < 0)
            return Fail(pc, "negative exponent: " + FormatValue(t, a) + " ** " + FormatValue(t, b));
        bad = !IntegerPower(a.i, b.i, r);
        break;
    }
    // Narrow types are computed in int64 and judged afterwards: INT 30000 + 10000 gives 40000
    // without an int64 overflow, and Fits then rejects it.
    if (bad || (!IsWide(t) && !Fits(t, r)))
        return overflow();
    a.i = r;
    return true;
}

// Changes v in place from one type's representation to the other's. A duration counts millionths
// of a millisecond, while its numeric value is in milliseconds: 1500000 becomes the real 1.5.
bool Machine::Convert(std::size_t pc, Type from, Type to, Cell& v)
{
    if (from == to)
        return true;
    auto refuse = [&] {
        return Fail(pc, "conversion of " + FormatValue(from, v) + " to " + std::string(TypeName(to)) +
                            ": the value does not fit");
    };
    // Tested on the unrounded value, so 0.5 becomes TRUE.
    if (to == Type::Bool) {
        v.i = IsReal(from) ? v.r != 0 : v.i != 0;
        return true;
    }
    if (IsReal(to)) {
        double r = 0;
        if (IsReal(from))
            r = v.r;
        else if (IsUnsigned64(from))
            r = static_cast<double>(static_cast<std::uint64_t>(v.i));
        else if (from == Type::Time)
            r = static_cast<double>(v.i) / 1e6;
        else
            r = static_cast<double>(v.i);
        v.r = Round(to, r);
        return true;
    }
    // To an integer or a duration: the value in whole units first.
    if (IsReal(from)) {
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
        const double r = to == Type::Time ? std::round(v.r * 1e6) : std::round(v.r);
        // Has to come before the cast, which is undefined for NaN, infinity or a value beyond
        // int64. The limits lie slightly inside the int64 range.
        if (!std::isfinite(r) || r < -9.2233720368547e18 || r > 9.2233720368547e18)
            return refuse();
        v.i = static_cast<std::int64_t>(r);
        if (to == Type::Time || Fits(to, v.i))
            return true;
        return refuse();
    }
    if (to == Type::Time) {  // whole milliseconds
        if (__builtin_mul_overflow(v.i, std::int64_t{1000000}, &v.i))
            return refuse();
        return true;
    }
    // Cuts towards zero, unlike the rounding for reals: 1999999 gives 1.
    if (from == Type::Time)
        v.i /= 1000000;
    // A negative pattern from an unsigned 64-bit type really means 2 to the 63rd or more, which no
    // signed or narrower target can hold.
    if (IsUnsigned64(from) && v.i < 0 && !IsUnsigned64(to))
        return refuse();
    if (IsUnsigned64(to)) {
        // Here the minus sign is genuine. Between ULINT and LWORD the pattern passes unchanged.
        if (v.i < 0 && !IsUnsigned64(from))
            return refuse();
        return true;
    }
    if (BitsOf(to) == 64)
        return true;
    return Fits(to, v.i) ? true : refuse();
}

// args points at the first of n arguments on the stack, and the result overwrites args[0]. Since
// out is that same cell, a case must finish reading the first argument before it writes out.
bool Machine::CallFunction(std::size_t pc, const Instr& in, Cell* args)
{
    const Type t = in.type;
    const int n = in.b;
    Cell& out = args[0];
    auto less = [&](Cell x, Cell y) {
        if (IsReal(t))
            return x.r < y.r;
        if (IsUnsigned64(t))
            return static_cast<std::uint64_t>(x.i) < static_cast<std::uint64_t>(y.i);
        return x.i < y.i;
    };
    const int bits = BitsOf(t);
    // Clamping keeps the cast to int in range: a negative count shifts by nothing, and 64 is at
    // least as wide as any type, so the k >= bits tests catch it.
    auto shiftCount = [&](Cell c) { return static_cast<int>(std::clamp<std::int64_t>(c.i, 0, 64)); };
    switch (static_cast<Function>(in.a)) {
    case Function::Abs:
        if (IsReal(t)) {
            out.r = std::fabs(out.r);
            return true;
        }
        if (out.i < 0) {
            // The smallest int64 is tested first because negating it is undefined. A narrower type
            // fails on Fits: INT -32768 would become 32768.
            if (out.i == std::numeric_limits<std::int64_t>::min() || !Fits(t, -out.i))
                return Fail(pc, "integer overflow: ABS(" + FormatValue(t, out) + ") does not fit " +
                                    std::string(TypeName(t)));
            out.i = -out.i;
        }
        return true;
    case Function::Min:
        for (int i = 1; i < n; ++i)
            if (less(args[i], out))
                out = args[i];
        return true;
    case Function::Max:
        for (int i = 1; i < n; ++i)
            if (less(out, args[i]))
                out = args[i];
        return true;
    case Function::Limit:  // MN, IN, MX
        // The lower bound is tested first and wins when the bounds cross: LIMIT(10, 5, 1) gives
        // 10.
        out = less(args[1], args[0]) ? args[0] : (less(args[2], args[1]) ? args[2] : args[1]);
        return true;
    case Function::Sel:  // G, IN0, IN1
        out = args[0].i ? args[2] : args[1];
        return true;
    case Function::Mux:  // K, IN0, ...
        // n counts the selector too, so four arguments allow selectors 0 to 2.
        if (args[0].i < 0 || args[0].i >= n - 1)
            return Fail(pc, "MUX selector " + std::to_string(args[0].i) + " outside 0.." + std::to_string(n - 2));
        out = args[1 + args[0].i];
        return true;
    case Function::Shl: {
        const int k = shiftCount(args[1]);
        // The mask drops what leaves the type's width: an 8-bit 129 shifted by 1 is 258, which
        // becomes 2.
        out.i = k >= bits ? 0 : static_cast<std::int64_t>((static_cast<std::uint64_t>(out.i) << k) & Mask(t));
        return true;
    }
    case Function::Shr: {
        const int k = shiftCount(args[1]);
        // Masked before the shift, so that zeros enter from the left even if the cell has bits
        // above the type's width.
        out.i = k >= bits ? 0 : static_cast<std::int64_t>((static_cast<std::uint64_t>(out.i) & Mask(t)) >> k);
        return true;
    }
    case Function::Rol:
    case Function::Ror: {
        // Brings any count into 0..bits-1, negative ones included: for 8 bits, -3 becomes 5, and 5
        // to the left equals 3 to the right.
        int k = static_cast<int>(((args[1].i % bits) + bits) % bits);
        if (static_cast<Function>(in.a) == Function::Ror)
            k = (bits - k) % bits;
        const std::uint64_t v = static_cast<std::uint64_t>(out.i) & Mask(t);
        // A count of 0 is kept out of the formula, since v >> bits would be an undefined shift for
        // 64-bit types.
        out.i = k == 0 ? static_cast<std::int64_t>(v)
                       : static_cast<std::int64_t>(((v << k) | (v >> (bits - k))) & Mask(t));
        return true;
    }
    // Arguments outside a function's domain give NaN or an infinity, not a fault: the root of -1
    // is NaN.
    case Function::Sqrt: out.r = Round(t, std::sqrt(out.r)); return true;
    case Function::Ln: out.r = Round(t, std::log(out.r)); return true;
    case Function::Exp: out.r = Round(t, std::exp(out.r)); return true;
    case Function::Sin: out.r = Round(t, std::sin(out.r)); return true;
    case Function::Cos: out.r = Round(t, std::cos(out.r)); return true;
    case Function::Tan: out.r = Round(t, std::tan(out.r)); return true;
    case Function::Trunc: {
        const double r = std::trunc(out.r);
        // Checked after the fraction is gone, so 2147483647.9 still passes.
        if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
            return Fail(pc, "TRUNC of " + FormatValue(t, out) + " does not fit DINT");
        out.i = static_cast<std::int64_t>(r);
        return true;
    }
    case Function::Len:
        out.i = static_cast<std::int64_t>(m_strings[static_cast<std::size_t>(out.i)].size());
        return true;
    case Function::Concat: {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += m_strings[static_cast<std::size_t>(args[i].i)];
        out.i = Temporary(std::move(text));
        return true;
    }
    }
    return true;
}

bool Machine::Compare(const Instr& in, Cell a, Cell b) const
{
    int order = 0;  // -1, 0, 1; 2 when unordered (NaN)
    if (IsReal(in.type))
        order = a.r < b.r ? -1 : a.r > b.r ? 1 : a.r == b.r ? 0 : 2;
    else if (in.type == Type::String)
        order = m_strings[static_cast<std::size_t>(a.i)].compare(m_strings[static_cast<std::size_t>(b.i)]);
    else if (IsUnsigned64(in.type))
        order = static_cast<std::uint64_t>(a.i) < static_cast<std::uint64_t>(b.i)   ? -1
                : static_cast<std::uint64_t>(a.i) > static_cast<std::uint64_t>(b.i) ? 1
                                                                                     : 0;
    else
        order = a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    if (order != 2)
        order = order < 0 ? -1 : order > 0 ? 1 : 0;
    // A NaN on either side leaves order at 2, so only Ne answers true.
    switch (in.op) {
    case Op::Eq: return order == 0;
    case Op::Ne: return order != 0;
    case Op::Lt: return order == -1;
    case Op::Le: return order == -1 || order == 0;
    case Op::Gt: return order == 1;
    default: return order == 1 || order == 0;
    }
}

// The interpreter's loop. Each instruction jumps straight to the next one's
// handler through a table of labels (a branch per handler predicts far
// better than one shared switch); the table follows the order of Op.
bool Machine::Execute(std::int32_t entry)
{
    static constexpr void* kHandlers[] = {
        &&Push, &&Load, &&Store, &&StoreConst, &&LoadIndex, &&StoreIndex, &&Pop, &&Add, &&Sub, &&Mul, &&Div, &&Mod,
        &&Pow, &&Neg, &&Eq, &&Ne, &&Lt, &&Le, &&Gt, &&Ge, &&And, &&Or, &&Xor, &&Not, &&Convert, &&Call, &&CallBlock,
        &&Jump, &&JumpIfNot, &&StoreString, &&Return,
    };
    // Catches a handler missing from the table or one too many, but not two in the wrong order.
    static_assert(sizeof kHandlers / sizeof kHandlers[0] == static_cast<std::size_t>(Op::Return) + 1);
    const Instr* code = m_program.code.data();
    const Cell* constants = m_program.constants.data();
    // Cached for the whole run, so nothing called from the loop may resize m_cells. m_strings is
    // not cached, because Temporary can move it.
    Cell* cells = m_cells.data();
    Cell* sp = m_stack.data();  // the next free place
    std::int64_t rounds = 0;
    std::size_t pc = static_cast<std::size_t>(entry);
    const Instr* in = &code[pc];
    // The right operand of a binary instruction.
#define QUILL_RIGHT() (in->a == kFromStack ? *--sp : in->a == kFromConstant ? constants[in->b] : cells[in->b])
// Advances pc along with in, because Fail finds the source line by pc. There is no check for the
// end of the code: every path must reach a Return.
#define QUILL_NEXT()                                     \
    do {                                                 \
        in = &code[++pc];                                \
        goto* kHandlers[static_cast<std::size_t>(in->op)]; \
    } while (false)
    goto* kHandlers[static_cast<std::size_t>(in->op)];

Push:
    *sp++ = constants[in->a];
    QUILL_NEXT();
Load:
    *sp++ = cells[in->a];
    QUILL_NEXT();
Store:
    cells[in->a] = *--sp;
    QUILL_NEXT();
StoreConst:
    cells[in->a] = constants[in->b];
    QUILL_NEXT();
LoadIndex:
StoreIndex: {
    const ArrayShape& shape = m_program.arrays[static_cast<std::size_t>(in->a)];
    // The index was pushed before the value, so the value comes off first.
    const Cell value = in->op == Op::StoreIndex ? *--sp : Cell{};
    const std::int64_t index = (--sp)->i;
    if (index < shape.low || index > shape.high)
        return Fail(pc, "index " + std::to_string(index) + " outside the array's bounds " + std::to_string(shape.low) +
                            ".." + std::to_string(shape.high));
    // With low 1, stride 2 and member offset 1, index 3 lands at first + (3 - 1) * 2 + 1, that is
    // first + 5.
    Cell& element = cells[shape.first + (index - shape.low) * shape.stride + in->b];
    if (in->op == Op::LoadIndex)
        *sp++ = element;
    else
        element = value;
    QUILL_NEXT();
}
Pop:
    --sp;
    QUILL_NEXT();
Add:
Sub:
Mul: {
    const Cell b = QUILL_RIGHT();
    // Must follow QUILL_RIGHT, which may pop: only then is sp[-1] the left operand.
    Cell& a = sp[-1];
    // Integers of up to 32 bits: computed in int64, then their range decides.
    if (IsInteger(in->type) && BitsOf(in->type) < 64) {
        std::int64_t r = 0;  // a product of two UDINTs may pass int64
        const bool over = in->op == Op::Add   ? __builtin_add_overflow(a.i, b.i, &r)
                          : in->op == Op::Sub ? __builtin_sub_overflow(a.i, b.i, &r)
                                              : __builtin_mul_overflow(a.i, b.i, &r);
        if (!over && Fits(in->type, r)) {
            a.i = r;
            QUILL_NEXT();
        }
    } else if (IsReal(in->type)) {
        a.r = in->op == Op::Add ? a.r + b.r : in->op == Op::Sub ? a.r - b.r : a.r * b.r;
        if (in->type == Type::Real)
            a.r = static_cast<float>(a.r);
        QUILL_NEXT();
    }
    // Reached by 64-bit integers, durations and narrow integers that overflowed. In the last case
    // a is still unchanged, so Arithmetic repeats the sum and reports the fault.
    if (!Arithmetic(pc, *in, a, b))
        return false;
    QUILL_NEXT();
}
Div:
Mod:
Pow: {
    const Cell b = QUILL_RIGHT();
    if (!Arithmetic(pc, *in, sp[-1], b))
        return false;
    QUILL_NEXT();
}
Neg: {
    Cell& v = sp[-1];
    if (IsReal(in->type)) {
        v.r = -v.r;
        QUILL_NEXT();
    }
    // Of unsigned values only 0 can be negated. For signed ones the smallest int64 is excluded
    // before -v.i is formed.
    const bool fits = IsSigned(in->type) || in->type == Type::Time
                          ? v.i != std::numeric_limits<std::int64_t>::min() && Fits(in->type, -v.i)
                          : v.i == 0;
    if (!fits)
        return Fail(pc, "integer overflow: -" + FormatValue(in->type, v) + " does not fit " +
                            std::string(TypeName(in->type)));
    v.i = -v.i;
    QUILL_NEXT();
}
Eq:
Ne:
Lt:
Le:
Gt:
Ge: {
    const Cell b = QUILL_RIGHT();
    Cell& a = sp[-1];
    // Narrow integers, unsigned ones too, are held at their true value, so a plain int64
    // comparison is right for them.
    if (IsInteger(in->type) && BitsOf(in->type) < 64) {
        switch (in->op) {
        case Op::Eq: a.i = a.i == b.i; break;
        case Op::Ne: a.i = a.i != b.i; break;
        case Op::Lt: a.i = a.i < b.i; break;
        case Op::Le: a.i = a.i <= b.i; break;
        case Op::Gt: a.i = a.i > b.i; break;
        default: a.i = a.i >= b.i; break;
        }
        QUILL_NEXT();
    }
    a.i = Compare(*in, a, b);
    QUILL_NEXT();
}
// Both operands have been evaluated by now; there is no short circuit. One bitwise operation
// serves BOOL as well, provided its cells hold 0 or 1.
And: {
    const Cell b = QUILL_RIGHT();
    sp[-1].i &= b.i;
    QUILL_NEXT();
}
Or: {
    const Cell b = QUILL_RIGHT();
    sp[-1].i |= b.i;
    QUILL_NEXT();
}
Xor: {
    const Cell b = QUILL_RIGHT();
    sp[-1].i ^= b.i;
    QUILL_NEXT();
}
Not:
    // BOOL needs the logical form, as ~1 would be nonzero and still count as true. Other types are
    // cut to their width: an 8-bit 5 gives 250.
    sp[-1].i = in->type == Type::Bool
                   ? !sp[-1].i
                   : static_cast<std::int64_t>(~static_cast<std::uint64_t>(sp[-1].i) & Mask(in->type));
    QUILL_NEXT();
Convert:
    if (!Convert(pc, in->type, static_cast<Type>(in->a), sp[-1]))
        return false;
    QUILL_NEXT();
Call:
    // Steps back to the first argument, where the result is put; the increment after the call
    // keeps it. Three arguments thus shrink to one value.
    sp -= in->b;
    if (!CallFunction(pc, *in, sp))
        return false;
    ++sp;
    QUILL_NEXT();
CallBlock:
    // The block works directly on the cells from in->b onwards, so its state lasts from one run to
    // the next.
    RunBlock(static_cast<Block>(in->a), cells + in->b, m_now);
    QUILL_NEXT();
JumpIfNot:
    // A nonzero condition goes on to the next instruction; zero falls through into Jump.
    if ((--sp)->i)
        QUILL_NEXT();
Jump:
    // Only jumps backwards or to the same place count as rounds. The count is shared by all loops
    // of one Execute, so nested loops add up.
    if (static_cast<std::size_t>(in->a) <= pc && ++rounds > kMaxRounds)
        return Fail(pc, "a loop ran more than " + std::to_string(kMaxRounds) + " rounds in one cycle");
    // Dispatches by hand, because QUILL_NEXT would step one past the target.
    pc = static_cast<std::size_t>(in->a);
    in = &code[pc];
    goto* kHandlers[static_cast<std::size_t>(in->op)];
StoreString: {
    // Copies the text, not the index: the source may be a temporary that the next run drops. A
    // positive in->b is the longest length kept, so 5 cuts 'overflow' to 'overf'.
    const std::string& from = m_strings[static_cast<std::size_t>((--sp)->i)];
    std::string& to = m_strings[static_cast<std::size_t>(cells[in->a].i)];
    to = in->b > 0 && from.size() > static_cast<std::size_t>(in->b) ? from.substr(0, static_cast<std::size_t>(in->b))
                                                                    : from;
    QUILL_NEXT();
}
// Leaves the stack as it is, for Evaluate to read the lowest cell.
Return:
    return true;
#undef QUILL_NEXT
#undef QUILL_RIGHT
}

}  // namespace seqsim
