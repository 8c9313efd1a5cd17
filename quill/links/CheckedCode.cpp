/*
 * Shown blocks are turned into stored records, then each record into the renderer's code, and the
 * resulting lines are mapped back. KeptLinkCode can be that renderer, keeping answers by
 * identifier across conversions. KeepFor must see the new text first, or answers kept for earlier
 * blocks are reused.
 */
#include "quill/links/CheckedCode.h"

#include "quill/links/CompiledLines.h"
#include "quill/links/LinkReader.h"
#include "quill/links/LinkRecords.h"


#include <functional>

namespace quill::links {

secedit::CheckedText CompiledFromShown(std::string_view shown, const ReferenceTable& table, LinkRenderer& renderer)
{
    secedit::CheckedText checked;
    const RecordRewrite stored = LinksToStoredForm(shown, table);
    if (!stored.markerMet) {
        checked.text = std::string(shown);
        return checked;
    }
    ReferenceTable unused;
    RecordRewrite compiled = LinksToDisplayedForm(stored.text, unused, renderer, LinkRendering::ExpandedCode);
    // Must precede the move below, which gives away compiled.text.
    checked.lines = MapCompiledLines(shown, compiled.text, compiled.spans);
    checked.text = std::move(compiled.text);
    checked.mapped = true;
    return checked;
}

void KeptLinkCode::KeepFor(std::string_view shown)
{
    std::size_t hash = 0;
    std::size_t start = 0;
    std::size_t end = 0;
    // Only blocks are hashed, so typing between them keeps the answers; blocks hashing to a and b
    // give 31a + b, so order counts.
    for (std::size_t pos = 0; FindRecord(shown, pos, start, end); pos = end + 1)
        hash = hash * 31 + std::hash<std::string_view>{}(shown.substr(start, end + 1 - start));
    if (hash != m_blocksHash)
        m_links.clear();
    m_blocksHash = hash;
}

KeptLinkCode::Kept& KeptLinkCode::Of(std::string_view oid)
{
    auto found = m_links.find(oid);
    if (found != m_links.end())
        return found->second;
    Kept& kept = m_links[std::string(oid)];
    StoreLinkRenderer store;
    kept.resolves = store.Resolves(oid);
    return kept;
}

bool KeptLinkCode::Resolves(std::string_view oid) { return Of(oid).resolves; }

std::string KeptLinkCode::ExpandedCode(std::string_view oid)
{
    Kept& kept = Of(oid);
    if (!kept.read) {
        // The flag marks the read as done, so empty code is not read again.
        kept.code = ReadExpandedCode(std::string(oid));
        kept.read = true;
    }
    return kept.code;
}

} // namespace quill::links
