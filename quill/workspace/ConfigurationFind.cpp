#include "quill/workspace/ConfigurationFind.h"

#include <stdexcept>

namespace quill::workspace {

bool ConfigurationFind::Start(const secedit::SearchQuery& query, const Scope& scope, std::string* error)
{
    m_objects.clear();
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
    out.object = m_objects[m_next++];
    const std::string text = ShownCode(out.object);
    out.hits = FindHits(m_search, text, out.object.kind != kKindTextObject, out.object.kind == kKindSTTemplate);
    return true;
}

}  // namespace quill::workspace
