// The lowered form of a sequence: what the simulator runs. Every name is a
// slot with a cell, every step, transition and action a number, and all code
// (action bodies, transition conditions) one array of instructions for a
// stack machine. It is built once from the checked text (Lower.h) and never
// looked up by name while a run goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/seqsim/Value.h"

namespace seqsim {

enum class Op : std::uint8_t {
    Push,        // push constants[a]
    Load,        // push cells[a]
    Store,       // pop into cells[a]; type: the target's type
    StoreConst,  // cells[a] = constants[b] (a Push and a Store in one)
    LoadIndex,   // pop an index, push cells[arrays[a] element]; faults out of bounds
    StoreIndex,  // pop a value, pop an index, store into the array element
    Pop,
    // Arithmetic on two operands of `type` (one for Neg); integer results
    // out of the type's range and division by zero are faults. The right
    // operand of these and of the comparisons and logic below is popped
    // (a = 0), constants[b] (a = 1) or cells[b] (a = 2).
    Add, Sub, Mul, Div, Mod, Pow, Neg,
    // Comparisons of two operands of `type`; push a BOOL.
    Eq, Ne, Lt, Le, Gt, Ge,
    // BOOL or bitwise on `type`.
    And, Or, Xor, Not,
    Convert,     // the top from `type` to Type(a); out of range is a fault
    Call,        // standard function a (Function) over b operands of `type`
    CallBlock,   // standard function block instance: kind Block(a) at cells[b]
    Jump,        // to a
    JumpIfNot,   // pop; to a when FALSE
    // Strings: the cells of a STRING value hold an index into the string store.
    StoreString, // pop a string into cells[a]'s text; b: the declared length
    Return,
};

// Where the right operand of a binary instruction comes from.
inline constexpr std::int32_t kFromStack = 0;
inline constexpr std::int32_t kFromConstant = 1;
inline constexpr std::int32_t kFromCell = 2;

// One instruction; the line of code[i] is lines[i].
struct Instr {
    Op op;
    Type type;
    std::int32_t a;
    std::int32_t b;
};

enum class Function : std::uint8_t {
    Abs, Sqrt, Min, Max, Limit, Sel, Mux, Shl, Shr, Rol, Ror, Ln, Exp, Sin, Cos, Tan, Trunc, Len, Concat,
};

// Standard function blocks. Their members follow one another from the
// instance's first cell in the order of kBlockMembers (Blocks.h).
enum class Block : std::uint8_t { TON, TOF, TP, CTU, CTD, CTUD, R_TRIG, F_TRIG, SR, RS };

struct ArrayShape {
    std::int32_t first;   // cell of the element with the lowest index
    std::int64_t low;
    std::int64_t high;
    std::int32_t stride;  // cells per element
};

enum class SlotKind : std::uint8_t {
    Tag,       // a name the code does not declare: an input or output of the run
    External,  // VAR_EXTERNAL: a tag with a declared type
    Variable,  // declared in the block
    Constant,  // VAR CONSTANT: read-only
    StepX,     // step.X: read-only
    StepT,     // step.T: read-only
};

struct Slot {
    std::string name;  // as first spelt: "Level", "Fill.X", "Timer1.ET"
    Type type;
    SlotKind kind;
    std::int32_t cell;
    bool readOnly = false;  // constants, step.X and step.T, outputs of function blocks
};

enum class Qualifier : std::uint8_t { N, R, S, P, P0, P1, L, D, SD, DS, SL };

struct Association {
    std::int32_t action;      // into Program::actions
    Qualifier qualifier;
    std::int64_t time = 0;    // L, D, SD, DS, SL: a literal duration
    std::int32_t timeCell = -1;  // or a TIME variable's cell
};

struct Step {
    std::string name;
    int line = 0;
    bool initial = false;
    std::int32_t xCell = -1;
    std::int32_t tCell = -1;
    std::vector<Association> associations;
    std::vector<std::int32_t> outgoing;  // transitions, by rank
};

// An action: a body of code, or a BOOL variable the step's association
// drives (entry < 0, cell set).
struct Action {
    std::string name;
    int line = 0;
    std::int32_t entry = -1;
    std::int32_t cell = -1;
};

// One operand of a transition condition for the "why is this step still
// active" answer: the condition split at its top-level AND and OR.
struct Operand {
    std::string text;
    std::int32_t entry;              // code that pushes the operand's BOOL
    std::vector<std::int32_t> reads;  // the slots of the names it reads
};

struct Transition {
    std::string name;  // as written, or "T<n>" after its place
    int line = 0;
    int priority = -1;  // -1: none given
    std::int32_t rank = 0;  // firing order among conflicting transitions
    std::vector<std::int32_t> from;
    std::vector<std::int32_t> to;
    std::int32_t entry = -1;  // code that pushes the condition
    std::string condition;    // its text
    std::vector<Operand> operands;
};

struct BlockInstance {
    Block kind;
    std::int32_t cell;
};

struct Program {
    std::vector<Slot> variables;  // every named value: tags, variables, members, step.X and step.T
    std::vector<Cell> cells;             // initial values
    std::vector<Type> cellTypes;         // the type of every cell
    // The texts of STRING cells and STRING constants: such a cell's or
    // constant's `i` indexes here.
    std::vector<std::string> strings;
    std::vector<Cell> constants;
    std::vector<ArrayShape> arrays;
    std::vector<Instr> code;
    std::vector<int> lines;
    std::vector<Step> steps;
    std::vector<Transition> transitions;
    std::vector<Action> actions;
    std::vector<BlockInstance> blocks;
    int maxStack = 0;

    // The slot named `name` (letter case ignored), or -1.
    int FindSlot(std::string_view name) const;
};

}  // namespace seqsim
