#include "quill/workspace/EditorSearch.h"

#include <stdexcept>

namespace quill::workspace {
namespace {

class EditorSearch : public corvo::ConfigurationSearch {
public:
    bool Start(const corvo::FindRequest& request, std::string& error) override
    {
        secedit::SearchQuery query{request.pattern, request.matchCase, request.wholeWord, request.regex};
        Scope scope{request.within, std::nullopt};
        if (request.kind >= 0)
            scope.kind = request.kind;
        return m_find.Start(query, scope, &error);
    }

    bool Next(std::vector<corvo::FoundLine>& lines) override
    {
        ObjectHits found;
        if (!m_find.Next(found))
            return false;
        // One line of the result per line of code, however many matches it holds.
        long last = -1;
        for (const TextHit& hit : found.hits) {
            if (hit.line == last)
                continue;
            last = hit.line;
            lines.push_back({found.object.path, found.object.name, KindName(found.object.kind),
                             static_cast<int>(hit.line), static_cast<int>(hit.column), hit.lineText});
        }
        return true;
    }

    std::size_t Done() const override { return m_find.Done(); }
    std::size_t Total() const override { return m_find.Total(); }

    bool WhereUsed(const std::string& oid, std::vector<corvo::FoundLine>& lines, std::string& error) override
    {
        try {
            lines = UsageLines(workspace::WhereUsed(oid));
            return true;
        } catch (const std::invalid_argument& e) {
            error = e.what();
            return false;
        }
    }

private:
    ConfigurationFind m_find;
};

}  // namespace

std::vector<corvo::FoundLine> UsageLines(const std::vector<Usage>& usages)
{
    std::vector<corvo::FoundLine> lines;
    for (const Usage& usage : usages) {
        if (usage.holder.oid.empty())
            continue;
        lines.push_back({usage.holder.path, usage.holder.name, KindName(usage.holder.kind),
                         static_cast<int>(std::max(usage.line, 0L)), 0, usage.linkName});
    }
    return lines;
}

std::unique_ptr<corvo::ConfigurationSearch> MakeEditorSearch() { return std::make_unique<EditorSearch>(); }

}  // namespace quill::workspace
