/*
 * Hands out search results one object at a time over a list that Start fixes; after a failed Start
 * the list is empty and Next returns false at once. Next reads shown code in batches and moves
 * each text out as it is searched.
 */
#include "quill/workspace/ConfigurationFind.h"

#include <algorithm>
#include <stdexcept>

namespace quill::workspace {

bool ConfigurationFind::Start(const secedit::SearchQuery& query, const Scope& scope, std::string* error)
{
    m_objects.clear();
    m_texts.clear();
    m_textsFrom = 0;
    m_next = 0;
    if (!m_search.Prepare(query, error))
        return false;
    try {
        m_objects = ListCodeObjects(scope);
    } catch (const std::invalid_argument& e) {
        if (error != nullptr)
            *error = e.what();
        return false;
    }
    return true;
}

bool ConfigurationFind::Next(ObjectHits& out)
{
    if (m_next >= m_objects.size())
        return false;
    // True at first, when no texts are held, and at each batch end: 450 objects are read from 0,
    // 200 and 400, the last batch holding 50.
    if (m_next - m_textsFrom >= m_texts.size())
        ReadNextBatch();
    const std::string text = std::move(m_texts[m_next - m_textsFrom]);
    out.object = m_objects[m_next++];
    out.hits = FindHits(m_search, text, out.object.kind != kKindTextObject, out.object.kind == kKindSTTemplate);
    return true;
}

void ConfigurationFind::ReadNextBatch()
{
    const std::size_t end = std::min(m_objects.size(), m_next + kBatchSize);
    const std::vector<CodeObject> batch(m_objects.begin() + static_cast<std::ptrdiff_t>(m_next),
                                        m_objects.begin() + static_cast<std::ptrdiff_t>(end));
    m_texts = ShownCodes(batch);
    m_textsFrom = m_next;
}

}  // namespace quill::workspace
