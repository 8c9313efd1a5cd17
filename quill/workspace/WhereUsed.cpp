#include "quill/workspace/WhereUsed.h"

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/Objects.h"
#include "quill/links/LinkBlock.h"
#include "quill/resources/MessageReport.h"

#include <algorithm>
#include <map>

namespace quill::workspace {
namespace {

constexpr const char* kSource = "Workspace";

std::string HostPath(const COidHandle<CpoPObject>& object)
{
    std::string path = object.Stringify();
    COidHandle<CpoPObject> parent = object->GetParent();
    for (int depth = 0; parent.NotNull() && depth < 100; ++depth) {
        path = parent->GetName() + "\\" + path;
        parent = parent->GetParent();
    }
    return path;
}

// The code object that holds a link, as the editor opens it.
CodeObject HolderOf(const COidHandle<CpoPObject>& code)
{
    CodeObject holder;
    holder.code = code;
    COidHandle<CpoSEQ> block(code->GetParent());
    if (block.NotNull()) {
        holder.oid = block.Stringify();
        holder.name = block->GetName();
        holder.kind = kKindSEQBlock;
        holder.path = HostPath(block);
        return holder;
    }
    std::vector<COidHandle<CpoPObject>> templates;
    code->GetConnectedObjects(kCnxTemplate, templates);
    holder.oid = code.Stringify();
    holder.name = code->GetName();
    holder.kind = templates.empty() ? kKindSTCode : kKindSTTemplate;
    holder.path = HostPath(code);
    return holder;
}

// The links of one holder with the line each block starts on, by
// identifier string: the blocks of the shown code in text order, the
// removed-object text left out, match the table's entries.
std::map<std::string, long> BlockLines(const CodeObject& holder)
{
    links::ReferenceTable table;
    const std::string text = ShownCode(holder, &table);
    const std::string removed = links::RemovedLinkText();
    std::map<std::string, long> lines;
    std::size_t entry = 0;
    long line = 0;
    for (std::size_t at = 0; at < text.size() && entry < table.Size(); ++line) {
        if (text[at] == codetext::kLinkStart && text.compare(at, removed.size(), removed) != 0)
            lines.emplace(table[entry++].oid, line);
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string::npos)
            break;
        at = nl + 1;
    }
    return lines;
}

}  // namespace

std::vector<Usage> WhereUsed(const std::string& oid)
{
    COidHandle<CpoPObject> target;
    if (FAILED(target.DeStringify(oid)) || target.IsNull())
        throw std::invalid_argument(oid + ": no such object");
    std::vector<Usage> usages;
    bool known = true;
    RunTransaction("WhereUsed", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        usages.clear();
        std::vector<COidHandle<CpoSTReference>> references;
        if (COidHandle<CpoSTTemplate> templ(target); templ.NotNull())
            references = templ->GetReferences();
        else if (COidHandle<CpoSubstitutionQuestion> question(target); question.NotNull())
            references = question->GetAnsweringReferences();
        else
            known = false;
        for (const COidHandle<CpoSTReference>& reference : references) {
            Usage usage{reference.Stringify(), reference->GetName(), {}, -1};
            std::vector<COidHandle<CpoPObject>> holders;
            reference->GetConnectedObjects(kCnxCode, holders);
            if (!holders.empty())
                usage.holder = HolderOf(holders.front());
            usages.push_back(std::move(usage));
        }
    });
    if (!known)
        throw std::invalid_argument(oid + ": neither a template nor a substitution question");
    std::stable_sort(usages.begin(), usages.end(),
                     [](const Usage& a, const Usage& b) { return a.holder.oid < b.holder.oid; });
    for (std::size_t first = 0; first < usages.size();) {
        std::size_t end = first;
        while (end < usages.size() && usages[end].holder.oid == usages[first].holder.oid)
            ++end;
        if (!usages[first].holder.oid.empty()) {
            const std::map<std::string, long> lines = BlockLines(usages[first].holder);
            for (std::size_t i = first; i < end; ++i) {
                auto found = lines.find(usages[i].linkOid);
                usages[i].line = found != lines.end() ? found->second : -1;
            }
            std::stable_sort(usages.begin() + first, usages.begin() + end,
                             [](const Usage& a, const Usage& b) { return a.line < b.line; });
        }
        first = end;
    }
    return usages;
}

}  // namespace quill::workspace
