/*
 * Adapts the workspace's find, where-used and replace functions to the search interface of the
 * host. A host request is split into a query and a scope, and results go back as lines with the
 * object's path, name and kind. A find is one Start followed by Next until it returns false. A
 * replace is one PreviewReplace, which keeps the request and its plans, followed by Replace with
 * an index into those plans.
 */
#include "quill/workspace/EditorSearch.h"

#include <stdexcept>

namespace quill::workspace {
namespace {

secedit::SearchQuery QueryOf(const corvo::FindRequest& request)
{
    return {request.pattern, request.matchCase, request.wholeWord, request.regex};
}

Scope ScopeOf(const corvo::FindRequest& request)
{
    Scope scope{request.within, std::nullopt};
    // A negative kind leaves the optional empty, so the scope names no kind; 0 is already a real
    // kind.
    if (request.kind >= 0)
        scope.kind = request.kind;
    return scope;
}

corvo::FoundLine LineOf(const CodeObject& object, const TextHit& hit)
{
    return {object.path, object.name, KindName(object.kind), static_cast<int>(hit.line), static_cast<int>(hit.column),
            hit.lineText};
}

class EditorSearch : public corvo::ConfigurationSearch {
public:
    explicit EditorSearch(CHalvEditor& editor) : m_editor(editor) {}

    bool Start(const corvo::FindRequest& request, std::string& error) override
    {
        return m_find.Start(QueryOf(request), ScopeOf(request), &error);
    }

    // Appends to `lines` without clearing it. True means an object was taken from the find, false
    // that there was none to take.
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
            lines.push_back(LineOf(found.object, hit));
        }
        return true;
    }

    std::size_t Done() const override { return m_find.Done(); }
    std::size_t Total() const override { return m_find.Total(); }

    bool WhereUsed(const std::string& oid, std::vector<corvo::FoundLine>& lines, std::string& error) override
    {
        try {
            // The qualifier is needed, since the member of the same name hides the free function.
            // `lines` is assigned only after the call returns, so it keeps its content when the
            // call throws.
            lines = UsageLines(workspace::WhereUsed(oid));
            return true;
        } catch (const std::invalid_argument& e) {
            error = e.what();
            return false;
        }
    }

    bool PreviewReplace(const corvo::FindRequest& request, const std::string& replacement,
                        std::vector<corvo::ObjectReplacePreview>& objects, std::string& error) override
    {
        m_replace = {QueryOf(request), replacement, ScopeOf(request)};
        objects.clear();
        if (!PlanReplace(m_replace, m_plans, &error))
            return false;
        // Previews go out in plan order, so a position in `objects` is also the index that Replace
        // expects.
        for (const ObjectPlan& plan : m_plans)
            objects.push_back(PreviewOf(plan));
        return true;
    }

    corvo::ReplaceOutcome Replace(std::size_t index) override
    {
        // A plan may hold protected hits only; it then has no changes and the editor is not
        // touched.
        if (index >= m_plans.size() || m_plans[index].changes.empty())
            return {false, 0, "nothing to replace"};
        const ReplaceResult result = ReplaceInEditor(m_replace, m_plans[index], m_editor);
        return {result.saved, result.replaced, result.reason};
    }

private:
    // Held by reference, so the editor must outlive the search.
    CHalvEditor& m_editor;
    ConfigurationFind m_find;
    ReplaceRequest m_replace;
    std::vector<ObjectPlan> m_plans;
};

}  // namespace

std::vector<corvo::FoundLine> UsageLines(const std::vector<Usage>& usages)
{
    std::vector<corvo::FoundLine> lines;
    for (const Usage& usage : usages) {
        if (usage.holder.oid.empty())
            continue;
        // An unplaced link has line -1, which is raised to 0. The link's name goes where a find
        // result carries the text of its line.
        lines.push_back({usage.holder.path, usage.holder.name, KindName(usage.holder.kind),
                         static_cast<int>(std::max(usage.line, 0L)), 0, usage.linkName});
    }
    return lines;
}

corvo::ObjectReplacePreview PreviewOf(const ObjectPlan& plan)
{
    corvo::ObjectReplacePreview preview{plan.object.path, plan.object.name, KindName(plan.object.kind), {}, {}, plan.marks};
    for (const PlannedChange& change : plan.changes)
        preview.changes.push_back({LineOf(plan.object, change.hit), ChangedLine(change)});
    // Unlike in Next, two protected hits on one line give two entries.
    for (const TextHit& hit : plan.protectedHits)
        preview.protectedHits.push_back(LineOf(plan.object, hit));
    return preview;
}

std::unique_ptr<corvo::ConfigurationSearch> MakeEditorSearch(CHalvEditor& editor)
{
    return std::make_unique<EditorSearch>(editor);
}

}  // namespace quill::workspace
