// The sequence engine: runs a lowered program cycle by cycle on a simulated
// clock that advances by the cycle time, never by wall time, so that a run
// is the same every time.
//
// One cycle at time t = cycle x cycle time:
//   1. the inputs scheduled up to t take their values;
//   2. every active step's T is t minus the time it became active;
//   3. action control: the associations of the active steps drive each
//      action's qualifier logic; an action runs while it is active, once
//      more (its final scan) in the cycle after it stopped being so, and a
//      P1 or P0 action once on its step's activation or deactivation;
//   4. evolution: every transition whose preceding steps are all active and
//      whose condition is TRUE clears, in rank order (priority, then the
//      order of the text), unless a higher-ranked one took one of its
//      preceding steps; its preceding steps become inactive and its
//      following ones active (T = 0 from the next cycle on). Steps activated
//      now are not evolved again in this cycle;
//   5. the watched values that changed are reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/seqsim/Machine.h"
#include "platform/seqsim/Program.h"

namespace seqsim {

enum class EventKind : std::uint8_t {
    Active,    // index: step
    Inactive,  // index: step
    Fired,     // index: transition
    Input,     // index: slot; an input took a scheduled or forced value
    Value,     // index: slot; a watched value changed
    Fault,     // a run-time fault ended the run (Simulator::Fault)
    Limit,     // index: step; it was active longer than its limit
};

struct Event {
    std::int64_t time = 0;
    std::int64_t cycle = 0;
    EventKind kind = EventKind::Active;
    std::int32_t index = 0;
    Cell value{};
    std::string text;  // the value of a STRING
};

// A value an input takes at a time.
struct Change {
    std::int64_t time = 0;
    std::int32_t slot = 0;
    Cell value{};
    std::string text;
};

class Simulator {
public:
    Simulator(const Program& program, std::int64_t cycleTime);

    // Back to the start: initial values, the initial steps active, cycle 0.
    // Keeps the schedule, the watches and the limits.
    void Reset();

    // Inputs: a change at a time, or a value now (before the next cycle).
    void Schedule(Change change);
    void Force(std::int32_t slot, Cell value, std::string text = {});

    void Watch(std::int32_t slot);
    // Watches every tag (the names the code does not declare) and every
    // VAR_EXTERNAL.
    void WatchTags();
    // A step active for longer than `limit` ends the run with a Limit event.
    void Limit(std::int32_t step, std::int64_t limit);

    // Runs one cycle; false when the run has ended on a fault or a limit.
    bool Cycle();
    // Runs up to `cycles` cycles; false when it ended early.
    bool Run(std::int64_t cycles);

    const std::vector<Event>& Events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }

    std::int64_t CycleCount() const { return m_cycle; }
    std::int64_t Now() const { return m_cycle * m_cycleTime; }
    std::int64_t CycleTime() const { return m_cycleTime; }
    bool IsActive(std::int32_t step) const;
    // The steps active now, in the order of the text.
    std::vector<std::int32_t> ActiveSteps() const;
    bool Ended() const { return m_ended; }
    // The fault that ended the run, if one did.
    const std::optional<seqsim::Fault>& Fault() const { return m_machine.Fault(); }
    // The step whose limit ended the run, or -1.
    std::int32_t LimitStep() const { return m_limitStep; }

    const Program& Code() const { return m_program; }
    Machine& Cells() { return m_machine; }
    const Machine& Cells() const { return m_machine; }

private:
    // The qualifier logic of one action (the standard's action control).
    struct Control {
        std::uint16_t inputs = 0;  // bit per Qualifier, the OR of this cycle's associations
        std::int64_t times[11] = {};
        bool stored = false, storedDelayed = false, delayedStored = false, storedLimited = false;
        bool pPrev = false, p1Prev = false, p0Prev = false;
        bool q = false;  // Q after the last cycle
        bool listed = false;
        bool qualified = false;  // has had a qualifier other than N: the full logic runs
        Cell limited[7] = {}, delayed[7] = {}, sdTimer[7] = {}, dsTimer[7] = {}, slTimer[7] = {};
    };

    void Emit(EventKind kind, std::int32_t index, Cell value = {}, std::string text = {});
    void ApplyInputs();
    bool CheckLimits();
    bool ControlActions();
    // Computes an action's Q and whether its code runs this cycle.
    bool Decide(Control& c, bool& run, bool& q);
    bool Evolve();
    void ReportWatches();
    void SetCell(std::int32_t slot, Cell value, const std::string& text);
    bool SameAsLast(std::size_t watch) const;

    const Program& m_program;
    Machine m_machine;
    std::int64_t m_cycleTime;
    std::int64_t m_cycle = 0;
    bool m_ended = false;
    std::int32_t m_limitStep = -1;
    std::vector<Event> m_events;

    std::vector<Change> m_schedule;  // by time, then as given
    std::size_t m_nextChange = 0;
    std::vector<Change> m_forced;

    std::vector<std::int32_t> m_active;  // active steps
    std::vector<std::int64_t> m_since;   // per step: when it became active
    std::vector<std::int64_t> m_limits;  // per step: -1 or the longest it may stay active
    std::vector<Control> m_controls;     // per action
    std::vector<std::int32_t> m_live;    // actions with inputs or state
    std::vector<std::int32_t> m_candidates;
    std::vector<std::int64_t> m_stamp;   // per transition: the cycle it was last taken as a candidate
    std::vector<std::int64_t> m_taken;   // per step: the cycle a firing transition took it
    std::vector<std::int32_t> m_fired;

    struct WatchState {
        std::int32_t slot;
        Cell last;
        std::string lastText;
    };
    std::vector<WatchState> m_watches;
};

}  // namespace seqsim
