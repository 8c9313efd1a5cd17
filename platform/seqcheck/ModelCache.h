// The model and the diagnostics of the last version of one text, kept while
// the text stays the same and brought up to date when it changes: an edit
// inside the statements of one POU re-checks that POU only, with the other
// POUs' declarations and their statements left out, and gives the
// diagnostics a check of the whole text gives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seqcheck/Model.h"

namespace seqcheck {

class ModelCache {
public:
    // The diagnostics of `text` as Check(text, mode) gives them. The same
    // text as last time costs a comparison; a text that differs from it
    // only between the declarations and the END keyword of one POU (of at
    // most half the text) costs a check of that POU and a read of the other
    // POUs' declarations; any other text a whole check.
    const std::vector<Diagnostic>& Diagnostics(std::string_view text, Mode mode);

    // The model of `text` (built once per text, over the cache's own copy).
    const Model& ModelOf(std::string_view text, Mode mode);

    // The copy of the text the diagnostics and the model are of.
    std::string_view Text() const { return m_text; }

    // Whether the last change was checked for one POU only.
    bool LastCheckWasPartial() const { return m_partial; }

    // A top-level element of the text: where its statements may change
    // without changing what the other elements see.
    struct Element {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::size_t editFrom = 0;   // POUs: the end of the last declaration before the statements
        std::size_t editTo = 0;     // POUs: the start of the END keyword
        std::size_t bodyBegin = 0;  // POUs: the statements' span, left out when another POU is re-checked
        std::size_t bodyEnd = 0;
        int firstLine = 0;          // 1-based lines of its first and last byte
        int lastLine = 0;
        bool editable = false;      // a POU with statements and lines of its own
    };

private:
    bool Same(std::string_view text, Mode mode) const;
    void CheckWhole(std::string_view text, Mode mode);
    bool CheckPart(std::string_view text);

    std::string m_text;
    Mode m_mode = Mode::CompilationUnit;
    bool m_checked = false;
    bool m_partial = false;
    std::vector<Diagnostic> m_diagnostics;
    std::vector<Element> m_elements;
    Model m_model;  // of m_text when m_built; its memory is kept for the next text
    bool m_built = false;
};

}  // namespace seqcheck
