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

bool LinkLineIndex::IsLinkLine(int line)
{
    if (line < 0 || line >= m_model.GetLineCount())
        return false;
    const bool known = m_bottom > m_top;
    if (known && line > m_top && line <= m_bottom)
        return m_topOpens;
    if (IsOpeningLine(Head(line)))
        return true;
    if (!HasLinkLinePrefix(m_head))
        return false;
    // Walk up to a line that is not a link line's continuation, or into the
    // run already known; the lines walked join the run.
    int above = line - 1;
    while (above >= 0 && !(known && above > m_top && above <= m_bottom) && HasLinkLinePrefix(Head(above)))
        --above;
    if (known && above > m_top && above <= m_bottom) {
        m_bottom = std::max(m_bottom, line);
        return m_topOpens;
    }
    m_top = above;
    m_topOpens = above >= 0 && IsOpeningLine(m_head);
    m_bottom = line;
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
    // The lines above the first changed one keep their text and their numbers.
    m_bottom = std::min(m_bottom, update.nFirstLine - 1);
}

} // namespace quill::links
