/*
 * Steps a lowered program through its cycles and records what happens as events. Cycle calls the
 * stages in a fixed order, and a stage that returns false ends the run until Reset. A step's X
 * cell in the machine tells whether it is active, and m_active lists the same steps, so both must
 * change together. m_stamp and m_taken hold cycle numbers as marks, which saves clearing them
 * every cycle.
 */
#include "platform/seqsim/Simulator.h"

#include <algorithm>

#include "platform/seqsim/Blocks.h"

namespace seqsim {
namespace {

constexpr std::uint16_t Bit(Qualifier q) { return static_cast<std::uint16_t>(1u << static_cast<unsigned>(q)); }

// An on-delay timer over 7 cells (TON's layout), driven by `in` for `pt`.
bool OnDelay(Cell* timer, bool in, std::int64_t pt, std::int64_t now)
{
    // Cells 0, 1 and 2 are the block's input, preset time and output. The block has to run also
    // with `in` FALSE, as that is what rearms it.
    timer[0].i = in;
    timer[1].i = pt;
    RunBlock(Block::TON, timer, now);
    return timer[2].i != 0;
}

bool TimerBusy(const Cell* timer) { return timer[0].i || timer[5].i; }

}  // namespace

Simulator::Simulator(const Program& program, std::int64_t cycleTime)
    : m_program(program), m_machine(program), m_cycleTime(cycleTime > 0 ? cycleTime : 1)
{
    // Set here and not in Reset, which keeps the limits; -1 means no limit.
    m_limits.assign(program.steps.size(), -1);
    Reset();
}

void Simulator::Reset()
{
    m_machine.Reset();
    m_cycle = 0;
    m_ended = false;
    m_limitStep = -1;
    m_events.clear();
    m_nextChange = 0;
    m_forced.clear();
    m_active.clear();
    m_since.assign(m_program.steps.size(), 0);
    m_controls.assign(m_program.actions.size(), Control{});
    m_live.clear();
    // The cycle count starts again at 0, so old marks could match: a 5 left in m_stamp would hide
    // that transition from Evolve in cycle 5. -1 matches no cycle.
    m_stamp.assign(m_program.transitions.size(), -1);
    m_taken.assign(m_program.steps.size(), -1);
    for (std::size_t s = 0; s < m_program.steps.size(); ++s) {
        if (!m_program.steps[s].initial)
            continue;
        m_active.push_back(static_cast<std::int32_t>(s));
        m_machine.Cells()[static_cast<std::size_t>(m_program.steps[s].xCell)].i = 1;
        Emit(EventKind::Active, static_cast<std::int32_t>(s));
    }
    for (WatchState& w : m_watches) {
        w.last = m_machine.Cells()[static_cast<std::size_t>(m_program.variables[static_cast<std::size_t>(w.slot)].cell)];
        w.lastText = m_program.variables[static_cast<std::size_t>(w.slot)].type == Type::String ? m_machine.Text(w.last.i)
                                                                                           : std::string();
    }
}

void Simulator::Schedule(Change change)
{
    auto at = std::upper_bound(m_schedule.begin(), m_schedule.end(), change.time,
                               [](std::int64_t t, const Change& c) { return t < c.time; });
    const std::size_t index = static_cast<std::size_t>(at - m_schedule.begin());
    m_schedule.insert(at, std::move(change));
    // Keeps m_nextChange on the same pending change. With times 0 and 100 applied it is 2; a
    // change for 50 lands at index 1, so it becomes 3 and the new change waits for a replay after
    // Reset.
    if (index < m_nextChange)
        ++m_nextChange;
}

void Simulator::Force(std::int32_t slot, Cell value, std::string text)
{
    // Only queued: ApplyInputs applies it after the scheduled changes, so a forced value wins over
    // one due in the same cycle.
    m_forced.push_back(Change{Now(), slot, value, std::move(text)});
}

void Simulator::Watch(std::int32_t slot)
{
    for (const WatchState& w : m_watches)
        if (w.slot == slot)
            return;
    const Slot& s = m_program.variables[static_cast<std::size_t>(slot)];
    const Cell now = m_machine.Cells()[static_cast<std::size_t>(s.cell)];
    m_watches.push_back(WatchState{slot, now, s.type == Type::String ? m_machine.Text(now.i) : std::string()});
}

void Simulator::WatchTags()
{
    for (std::size_t i = 0; i < m_program.variables.size(); ++i)
        if (m_program.variables[i].kind == SlotKind::Tag || m_program.variables[i].kind == SlotKind::External)
            Watch(static_cast<std::int32_t>(i));
}

void Simulator::Limit(std::int32_t step, std::int64_t limit) { m_limits[static_cast<std::size_t>(step)] = limit; }

bool Simulator::IsActive(std::int32_t step) const
{
    return m_machine.Cells()[static_cast<std::size_t>(m_program.steps[static_cast<std::size_t>(step)].xCell)].i != 0;
}

std::vector<std::int32_t> Simulator::ActiveSteps() const
{
    std::vector<std::int32_t> steps = m_active;
    std::sort(steps.begin(), steps.end());
    return steps;
}

void Simulator::Emit(EventKind kind, std::int32_t index, Cell value, std::string text)
{
    m_events.push_back(Event{Now(), m_cycle, kind, index, value, std::move(text)});
}

void Simulator::SetCell(std::int32_t slot, Cell value, const std::string& text)
{
    const Slot& s = m_program.variables[static_cast<std::size_t>(slot)];
    if (s.type == Type::String)
        m_machine.SetText(s.cell, text);
    else
        m_machine.Cells()[static_cast<std::size_t>(s.cell)] = value;
    // An input's new value is reported as the input, not again as a change.
    for (WatchState& w : m_watches) {
        if (w.slot != slot)
            continue;
        w.last = m_machine.Cells()[static_cast<std::size_t>(s.cell)];
        w.lastText = text;
    }
    Emit(EventKind::Input, slot, value, text);
}

void Simulator::ApplyInputs()
{
    const std::int64_t now = Now();
    // Takes all changes that fell due since the last cycle. With a cycle time of 100, changes for
    // 50 and 80 both apply at 100, each with its own event.
    while (m_nextChange < m_schedule.size() && m_schedule[m_nextChange].time <= now) {
        const Change& c = m_schedule[m_nextChange++];
        SetCell(c.slot, c.value, c.text);
    }
    for (const Change& c : m_forced)
        SetCell(c.slot, c.value, c.text);
    m_forced.clear();
}

bool Simulator::CheckLimits()
{
    const std::int64_t now = Now();
    std::vector<Cell>& cells = m_machine.Cells();
    // The loop goes on after a limit is passed, so that every active step gets its T. T equal to
    // the limit is still allowed: with a limit of 200, T = 200 goes on and T = 300 ends the run.
    for (std::int32_t s : m_active) {
        const std::int64_t t = now - m_since[static_cast<std::size_t>(s)];
        cells[static_cast<std::size_t>(m_program.steps[static_cast<std::size_t>(s)].tCell)].i = t;
        const std::int64_t limit = m_limits[static_cast<std::size_t>(s)];
        if (limit >= 0 && t > limit && m_limitStep < 0)
            m_limitStep = s;
    }
    if (m_limitStep < 0)
        return true;
    Emit(EventKind::Limit, m_limitStep);
    return false;
}

bool Simulator::Decide(Control& c, bool& run, bool& q)
{
    const std::uint16_t in = c.inputs;
    // Stays set until ControlActions clears the Control: once another qualifier was seen, later
    // cycles with N alone still need the stored flags and timers.
    c.qualified = c.qualified || (in & ~Bit(Qualifier::N)) != 0;
    if (!c.qualified) {  // N alone: Q follows it, with the final scan as it falls
        q = in != 0;
        // In the first cycle without N, q is FALSE and the old c.q TRUE: the action runs once more
        // and stays live. In the cycle after that both are FALSE and it is dropped.
        run = q || c.q;
        const bool live = q || c.q;
        c.q = q;
        return live;
    }
    const std::int64_t now = Now();
    auto has = [in](Qualifier k) { return (in & Bit(k)) != 0; };
    auto time = [&c](Qualifier k) { return c.times[static_cast<std::size_t>(k)]; };
    const bool reset = has(Qualifier::R);

    // R beats S in the same cycle, and likewise clears the stored flags of SD, DS and SL below.
    c.stored = !reset && (has(Qualifier::S) || c.stored);
    const bool p = has(Qualifier::P);
    const bool pulse = p && !c.pPrev;
    c.pPrev = p;
    const bool p1 = has(Qualifier::P1);
    const bool risingP1 = p1 && !c.p1Prev;
    c.p1Prev = p1;
    const bool p0 = has(Qualifier::P0);
    const bool fallingP0 = !p0 && c.p0Prev;
    c.p0Prev = p0;
    const bool l = has(Qualifier::L);
    // Each timer runs in its own statement; inside the || chain below, short-circuiting would
    // leave some of them without this cycle's input.
    const bool limitedOver = OnDelay(c.limited, l, time(Qualifier::L), now);
    const bool delayed = OnDelay(c.delayed, has(Qualifier::D), time(Qualifier::D), now);
    c.storedDelayed = !reset && (has(Qualifier::SD) || c.storedDelayed);
    // SD times the stored flag, so it goes on after its step ends. DS times the association
    // itself, so a step that ends before the time is up stores nothing.
    const bool sd = OnDelay(c.sdTimer, c.storedDelayed, time(Qualifier::SD), now);
    const bool dsDone = OnDelay(c.dsTimer, has(Qualifier::DS), time(Qualifier::DS), now);
    c.delayedStored = !reset && (dsDone || c.delayedStored);
    c.storedLimited = !reset && (has(Qualifier::SL) || c.storedLimited);
    const bool slOver = OnDelay(c.slTimer, c.storedLimited, time(Qualifier::SL), now);

    q = has(Qualifier::N) || (l && !limitedOver) || delayed || pulse || c.stored || sd || c.delayedStored ||
        (c.storedLimited && !slOver);
    const bool finalScan = c.q && !q;
    // P1 and P0 make the code run without making Q TRUE, so they bring no final scan of their own.
    run = q || risingP1 || fallingP0 || finalScan;
    c.q = q;
    // Still live while anything could change its answer next cycle.
    return c.inputs != 0 || c.q || c.stored || c.storedDelayed || c.delayedStored || c.storedLimited || c.pPrev ||
           c.p1Prev || c.p0Prev || TimerBusy(c.limited) || TimerBusy(c.delayed) || TimerBusy(c.sdTimer) ||
           TimerBusy(c.dsTimer) || TimerBusy(c.slTimer) || finalScan;
}

bool Simulator::ControlActions()
{
    std::vector<Cell>& cells = m_machine.Cells();
    // Gathers the inputs of all active steps before any action is decided, so an action used by
    // several steps is handled once. Durations from variables are read here, before this cycle's
    // actions can change them.
    for (std::int32_t s : m_active) {
        for (const Association& a : m_program.steps[static_cast<std::size_t>(s)].associations) {
            Control& c = m_controls[static_cast<std::size_t>(a.action)];
            c.inputs |= Bit(a.qualifier);
            if (a.timeCell >= 0)
                c.times[static_cast<std::size_t>(a.qualifier)] = cells[static_cast<std::size_t>(a.timeCell)].i;
            else
                c.times[static_cast<std::size_t>(a.qualifier)] = a.time;
            if (!c.listed) {
                c.listed = true;
                m_live.push_back(a.action);
            }
        }
    }
    std::sort(m_live.begin(), m_live.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_live.size(); ++i) {
        const std::int32_t index = m_live[i];
        Control& c = m_controls[static_cast<std::size_t>(index)];
        bool run = false;
        bool q = false;
        const bool live = Decide(c, run, q);
        c.inputs = 0;
        // Compacts m_live in place; kept never passes i, so no unread entry is overwritten.
        if (live)
            m_live[kept++] = index;
        else if (c.qualified)
            c = Control{};  // nothing left to remember
        else
            c.listed = false;  // only N: its state is already clear
        // run and q are locals, so an action whose Control was just cleared can still run: a P0
        // runs in the cycle its input falls, and may be dropped in that same cycle.
        if (!run)
            continue;
        const Action& action = m_program.actions[static_cast<std::size_t>(index)];
        if (action.entry < 0) {
            cells[static_cast<std::size_t>(action.cell)].i = q;
        } else if (!m_machine.Run(action.entry)) {
            m_live.resize(kept);
            return false;
        }
    }
    m_live.resize(kept);
    return true;
}

bool Simulator::Evolve()
{
    m_candidates.clear();
    for (std::int32_t s : m_active) {
        for (std::int32_t t : m_program.steps[static_cast<std::size_t>(s)].outgoing) {
            // A transition that joins several steps is outgoing from each; the mark lets it in
            // once per cycle.
            if (m_stamp[static_cast<std::size_t>(t)] == m_cycle)
                continue;
            m_stamp[static_cast<std::size_t>(t)] = m_cycle;
            m_candidates.push_back(t);
        }
    }
    // Ranks are the transitions' numbers: they are numbered in firing order.
    std::sort(m_candidates.begin(), m_candidates.end());
    m_fired.clear();
    const std::vector<Cell>& cells = m_machine.Cells();
    for (std::int32_t t : m_candidates) {
        const Transition& tr = m_program.transitions[static_cast<std::size_t>(t)];
        bool ready = true;
        for (std::int32_t s : tr.from) {
            const Step& step = m_program.steps[static_cast<std::size_t>(s)];
            // If step 0 leads to transitions 0 and 1 and both conditions are TRUE in cycle 5,
            // transition 0 sets m_taken[0] to 5 and transition 1 is then not ready.
            if (!cells[static_cast<std::size_t>(step.xCell)].i || m_taken[static_cast<std::size_t>(s)] == m_cycle) {
                ready = false;
                break;
            }
        }
        if (!ready)
            continue;
        bool clears = false;
        if (!m_machine.Evaluate(tr.entry, clears))
            return false;
        if (!clears)
            continue;
        for (std::int32_t s : tr.from)
            m_taken[static_cast<std::size_t>(s)] = m_cycle;
        m_fired.push_back(t);
    }
    if (m_fired.empty())
        return true;
    std::vector<Cell>& writable = m_machine.Cells();
    // All steps go inactive before any becomes active. With steps A and B active and transitions A
    // to B and B to A both firing, both steps end up active; done one transition at a time, B
    // would be switched off last and lost.
    for (std::int32_t t : m_fired) {
        const Transition& tr = m_program.transitions[static_cast<std::size_t>(t)];
        Emit(EventKind::Fired, t);
        for (std::int32_t s : tr.from) {
            writable[static_cast<std::size_t>(m_program.steps[static_cast<std::size_t>(s)].xCell)].i = 0;
            Emit(EventKind::Inactive, s);
        }
    }
    for (std::int32_t t : m_fired) {
        for (std::int32_t s : m_program.transitions[static_cast<std::size_t>(t)].to) {
            const Step& step = m_program.steps[static_cast<std::size_t>(s)];
            Cell& x = writable[static_cast<std::size_t>(step.xCell)];
            // Already activated by another fired transition, or never left: its T goes on.
            if (x.i)
                continue;
            x.i = 1;
            writable[static_cast<std::size_t>(step.tCell)].i = 0;
            // T counts from the next cycle: with a cycle time of 100, a step activated at 300 gets
            // 400 here, and CheckLimits then finds T = 0 at 400.
            m_since[static_cast<std::size_t>(s)] = Now() + m_cycleTime;
            Emit(EventKind::Active, s);
        }
    }
    // A step that was left and entered again has its X set, so it stays, and the find below keeps
    // it from being listed twice.
    m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                  [&](std::int32_t s) {
                                      return !writable[static_cast<std::size_t>(m_program.steps[static_cast<std::size_t>(s)].xCell)].i;
                                  }),
                   m_active.end());
    for (std::int32_t t : m_fired)
        for (std::int32_t s : m_program.transitions[static_cast<std::size_t>(t)].to)
            if (std::find(m_active.begin(), m_active.end(), s) == m_active.end())
                m_active.push_back(s);
    return true;
}

bool Simulator::SameAsLast(std::size_t watch) const
{
    const WatchState& w = m_watches[watch];
    const Slot& s = m_program.variables[static_cast<std::size_t>(w.slot)];
    const Cell now = m_machine.Cells()[static_cast<std::size_t>(s.cell)];
    // A STRING cell only holds an index, which may stay the same while the text behind it changes.
    if (s.type == Type::String)
        return m_machine.Text(now.i) == w.lastText;
    return now.i == w.last.i;
}

void Simulator::ReportWatches()
{
    for (std::size_t i = 0; i < m_watches.size(); ++i) {
        if (SameAsLast(i))
            continue;
        WatchState& w = m_watches[i];
        const Slot& s = m_program.variables[static_cast<std::size_t>(w.slot)];
        w.last = m_machine.Cells()[static_cast<std::size_t>(s.cell)];
        if (s.type == Type::String)
            w.lastText = m_machine.Text(w.last.i);
        Emit(EventKind::Value, w.slot, w.last, w.lastText);
    }
}

bool Simulator::Cycle()
{
    if (m_ended)
        return false;
    std::int64_t next = 0;
    // Evolve computes Now() + m_cycleTime, so the next cycle's time must fit too; if it does not,
    // the run ends without an event.
    if (__builtin_mul_overflow(m_cycle + 1, m_cycleTime, &next)) {  // the clock would pass 292 years
        m_ended = true;
        return false;
    }
    m_machine.SetClock(Now(), m_cycle);
    ApplyInputs();
    // The order matters: CheckLimits writes the T cells that action code and conditions may read,
    // and a passed limit stops the cycle before any action runs.
    if (!CheckLimits() || !ControlActions() || !Evolve()) {
        if (m_machine.Fault())
            Emit(EventKind::Fault, 0);
        // Values written before the stop are still reported, under the cycle that failed, as
        // m_cycle is not advanced.
        ReportWatches();
        m_ended = true;
        return false;
    }
    ReportWatches();
    ++m_cycle;
    return true;
}

bool Simulator::Run(std::int64_t cycles)
{
    for (std::int64_t i = 0; i < cycles; ++i)
        if (!Cycle())
            return false;
    return true;
}

}  // namespace seqsim
