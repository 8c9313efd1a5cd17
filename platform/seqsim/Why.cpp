/*
 * Works out what keeps a step from being left and renders it as text. ExplainStep walks the step's
 * outgoing transitions and has the machine evaluate each condition and then each operand of it on
 * the current cells, collecting the variables those operands read. ExplainLines calls it and only
 * formats the result, looking names and source lines up again by index. The step index is not
 * checked, so it must be a valid one.
 */
#include "platform/seqsim/Why.h"

namespace seqsim {

StepState ExplainStep(Simulator& sim, std::int32_t step)
{
    const Program& p = sim.Code();
    Machine& machine = sim.Cells();
    StepState out;
    out.step = step;
    const Step& s = p.steps[static_cast<std::size_t>(step)];
    out.activeFor = machine.Cells()[static_cast<std::size_t>(s.tCell)].i;
    for (std::int32_t t : s.outgoing) {
        const Transition& tr = p.transitions[static_cast<std::size_t>(t)];
        TransitionState ts;
        ts.transition = t;
        // True as soon as one source step is inactive. With sources A and B and only A active, the
        // transition is waiting even if its condition is TRUE.
        for (std::int32_t from : tr.from)
            ts.waiting = ts.waiting || !sim.IsActive(from);
        machine.Evaluate(tr.entry, ts.value);
        for (const Operand& o : tr.operands) {
            OperandState os;
            os.text = o.text;
            machine.Evaluate(o.entry, os.value);
            for (std::int32_t slot : o.reads) {
                const Slot& sl = p.variables[static_cast<std::size_t>(slot)];
                const Cell c = machine.Cells()[static_cast<std::size_t>(sl.cell)];
                // A STRING cell is an index into the machine's string store, so its characters are
                // fetched here; for other types FormatValue ignores the text.
                const std::string text = sl.type == Type::String ? machine.Text(c.i) : std::string();
                const std::string line = sl.name + " = " + FormatValue(sl.type, c, &text);
                // A variable read more than once by the same operand is listed once. The list is
                // per operand, so it may appear again under the next one.
                bool seen = false;
                for (const std::string& v : os.values)
                    seen = seen || v == line;
                if (!seen)
                    os.values.push_back(line);
            }
            ts.operands.push_back(std::move(os));
        }
        out.transitions.push_back(std::move(ts));
    }
    return out;
}

std::vector<std::string> ExplainLines(Simulator& sim, std::int32_t step)
{
    const Program& p = sim.Code();
    const StepState state = ExplainStep(sim, step);
    std::vector<std::string> lines;
    lines.push_back("step " + p.steps[static_cast<std::size_t>(step)].name + " has been active for " +
                    FormatValue(Type::Time, IntCell(state.activeFor)));
    if (state.transitions.empty())
        lines.push_back("  no transition leaves it");
    for (const TransitionState& t : state.transitions) {
        const Transition& tr = p.transitions[static_cast<std::size_t>(t.transition)];
        lines.push_back("  " + tr.name + " (line " + std::to_string(tr.line) + "): " + tr.condition + " = " +
                        (t.value ? "TRUE" : "FALSE") + (t.waiting ? ", waiting for its other steps" : ""));
        for (const OperandState& o : t.operands) {
            std::string line = std::string("    ") + (o.value ? "TRUE   " : "FALSE  ") + o.text;
            if (!o.values.empty()) {
                line += "   [";
                for (std::size_t i = 0; i < o.values.size(); ++i)
                    line += (i ? ", " : "") + o.values[i];
                line += "]";
            }
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace seqsim
