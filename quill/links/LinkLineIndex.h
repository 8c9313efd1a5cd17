// Which lines of a model are link lines, kept as the model changes: the
// index remembers the run of lines beginning with "-> " that it last walked
// and whether the line above that run opens a link block (a block ends at its
// closing line, so a closing line bounds a run too), so the tests of a
// keystroke and of a redraw read one or two lines each instead of walking
// back to the start of a long run again and again. Every change of the model
// drops what it may have changed (the lines from the first changed one down).
#pragma once

#include "platform/edit/SECEditTypes.h"

#include <string>
#include <string_view>

class SECEdit;

namespace quill::links {

class LinkLineIndex : public SECEditObserver {
public:
    explicit LinkLineIndex(SECEdit& model);
    ~LinkLineIndex() override;
    LinkLineIndex(const LinkLineIndex&) = delete;
    LinkLineIndex& operator=(const LinkLineIndex&) = delete;

    // Whether line `line` of the model is a link line (false for a line that
    // does not exist); the same answer as the walk of IsLinkLine.
    bool IsLinkLine(int line);

    void OnUpdate(SECEdit* model, const SECEditUpdate& update) override;

private:
    // The prefix of a line: its first three bytes at most.
    std::string_view Head(int line);
    // Whether line `line` is a closing line.
    bool Closes(int line);
    // Whether a walk up the lines stops at line `line`: it does not begin
    // with "-> " or it closes a block.
    bool BoundsRun(int line);

    SECEdit& m_model;
    std::string m_head;
    std::string m_line;
    // Lines m_top + 1 to m_bottom begin with "-> " and only m_bottom may be a
    // closing line (m_bottomCloses); m_top does not begin with "-> " or is a
    // closing line (or is -1, above the first line), and m_topOpens says
    // whether it opens a block that is still open below it. Nothing is known
    // while m_bottom < m_top + 1.
    int m_top = -1;
    int m_bottom = -1;
    bool m_topOpens = false;
    bool m_bottomCloses = false;
};

// A model that keeps an index of its link lines, so that the protection
// tests ask it instead of walking the text.
class IndexedLinkLines {
public:
    virtual ~IndexedLinkLines() = default;
    virtual LinkLineIndex& LinkLines() const = 0;
};

} // namespace quill::links
