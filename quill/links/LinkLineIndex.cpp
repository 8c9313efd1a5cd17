#include "quill/links/LinkLineIndex.h"

#include "platform/edit/SECEdit.h"
#include "quill/links/LinkText.h"

#include <algorithm>

namespace quill::links {

LinkLineIndex::LinkLineIndex(SECEdit& model) : m_model(model)
{
    m_model.AddObserver(this);
}

LinkLineIndex::~LinkLineIndex()
{
    m_model.RemoveObserver(this);
}

std::string_view LinkLineIndex::Head(int line)
{
    m_model.GetTextBlock(m_head, line, 0, line, std::min(3, m_model.GetLineLength(line)));
    return m_head;
}

bool LinkLineIndex::Closes(int line)
{
    m_model.GetTextBlock(m_line, line, 0, line, m_model.GetLineLength(line));
    return IsClosingLine(m_line);
}

bool LinkLineIndex::BoundsRun(int line)
{
    return !HasLinkLinePrefix(Head(line)) || Closes(line);
}

bool LinkLineIndex::IsLinkLine(int line)
{
    if (line < 0 || line >= m_model.GetLineCount())
        return false;
    const auto inRun = [this, known = m_bottom > m_top](int at) { return known && at > m_top && at <= m_bottom; };
    if (inRun(line))
        return m_topOpens;
    if (IsOpeningLine(Head(line)))
        return true;
    if (!HasLinkLinePrefix(m_head))
        return false;
    const bool closes = Closes(line);
    // Walk up to a line that bounds the run, or into the run already known;
    // the lines walked join the run.
    int above = line - 1;
    while (above >= 0 && !inRun(above) && !BoundsRun(above))
        --above;
    if (inRun(above) && !m_bottomCloses) {
        m_bottom = std::max(m_bottom, line);
        m_bottomCloses = closes;
        return m_topOpens;
    }
    if (inRun(above)) {
        // The known run ends at a closing line: the lines below it are a run
        // of their own, in no block.
        above = m_bottom;
        m_topOpens = false;
    } else {
        m_topOpens = above >= 0 && IsOpeningLine(Head(above)) && !Closes(above);
    }
    m_top = above;
    m_bottom = line;
    m_bottomCloses = closes;
    return m_topOpens;
}

void LinkLineIndex::OnUpdate(SECEdit*, const SECEditUpdate& update)
{
    if (update.kind == SECEditUpdate::state)
        return;
    if (update.kind == SECEditUpdate::all || update.nFirstLine <= m_top) {
        m_bottom = m_top = -1;
        return;
    }
    // The lines above the first changed one keep their text and their
    // numbers; only the last line of a run may close it.
    if (update.nFirstLine > m_bottom)
        return;
    m_bottom = update.nFirstLine - 1;
    m_bottomCloses = false;
}

} // namespace quill::links
