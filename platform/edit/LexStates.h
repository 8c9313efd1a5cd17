// The lexical state at the start of each line of a text (outside comments,
// or inside a block comment at some depth, or inside a pragma), by the
// rules of the text's language. Comments nest, so a line's state depends on
// all the text above it: the states are kept at checkpoints some thousands
// of lines apart, set by one pass when the text is loaded and kept on
// edits, and for a run of lines around the last ones asked for. A state far
// from the run costs lexing from the nearest checkpoint, never from the top.
//
// An edit that leaves the state after it as it was keeps every checkpoint
// below it. One that changes it marks them unconfirmed; a later walk that
// meets one with the state it computes confirms it and, while the text
// between them is the one they were computed on, those after it too.
#pragma once

#include "platform/edit/TextStore.h"
#include "platform/lexis/LineScanner.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace secedit {

class LexStates {
public:
    static constexpr int kSpacing = 4096;

    // Null rules: every line is code. Forgets every state.
    void SetRules(const lexis::Rules* rules);
    const lexis::Rules* Rules() const { return m_rules; }

    // The one pass over a newly loaded text.
    void Build(const TextStore& text, std::string_view whole);

    // The state at the start of `line` (0 up to the line count).
    lexis::State At(const TextStore& text, int line);
    // The state at the start of `line` when it is known without lexing.
    bool Known(int line, lexis::State& state) const;

    // Lines `first` to `lastOld` were replaced by `first` to `lastOld +
    // added`. With `before` (the state that started line `lastOld` + 1,
    // when known) answers whether the state after the change is still the
    // same, so that the lines below it keep their colours.
    bool Changed(const TextStore& text, int first, int lastOld, int added, const lexis::State* before);

private:
    struct Checkpoint {
        int line = 0;
        lexis::State state = lexis::kCode;
        bool right = true;    // the state of the current text
        bool follows = true;  // lexing from the one before it gives this state
    };

    lexis::State LexLine(const TextStore& text, int line, lexis::State state);
    // The index of the last checkpoint at or above `line`.
    std::size_t Before(int line) const;
    // The state at `line` has been computed: checks or sets a checkpoint there.
    void Reached(int line, lexis::State state, std::size_t& next);
    void Confirm(std::size_t index);

    const lexis::Rules* m_rules = nullptr;  // null when no state carries over a line end
    std::optional<lexis::StateScan> m_scan;
    std::vector<Checkpoint> m_points{Checkpoint{}};
    // The states of lines m_runStart, m_runStart + 1, ...
    int m_runStart = 0;
    std::vector<lexis::State> m_run;
    std::string m_line;
    std::vector<Checkpoint> m_kept;  // scratch of Changed
};

} // namespace secedit
