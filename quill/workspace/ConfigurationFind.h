// Find in Configuration: one search over the shown code of every code object
// in scope, an object at a time, so that a caller can show the hits as they
// come, say how far it has got and stop at any object.
#pragma once

#include "platform/edit/TextSearch.h"
#include "quill/workspace/CodeObjects.h"
#include "quill/workspace/TextHits.h"

#include <string>
#include <vector>

namespace quill::workspace {

struct ObjectHits {
    CodeObject object;
    std::vector<TextHit> hits;
};

class ConfigurationFind {
public:
    // Lists the objects in scope and prepares the pattern; false, with the
    // reason in `error`, for a pattern that does not compile or an unknown
    // scope.
    bool Start(const secedit::SearchQuery& query, const Scope& scope, std::string* error);
    // Searches the next object: its hits (maybe none) into `out`. False when
    // every object has been searched.
    bool Next(ObjectHits& out);
    std::size_t Done() const { return m_next; }
    std::size_t Total() const { return m_objects.size(); }

private:
    // The codes are read and shown this many objects at a time, ahead of
    // their search.
    static constexpr std::size_t kBatchSize = 200;
    void ReadNextBatch();

    secedit::TextSearch m_search;
    std::vector<CodeObject> m_objects;
    std::vector<std::string> m_texts;  // the shown codes of the objects from m_textsFrom
    std::size_t m_textsFrom = 0;
    std::size_t m_next = 0;
};

}  // namespace quill::workspace
