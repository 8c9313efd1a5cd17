#include "quill/workspace/WhereUsed.h"

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/Objects.h"
#include "quill/links/LinkRecords.h"
#include "quill/resources/MessageReport.h"
#include "quill/workspace/QuietRenderer.h"

#include <algorithm>
#include <map>
#include <set>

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

// The number of lines a stored link shows as, as the editor shows it on
// opening: the removed-object line, the unreadable-link line, or its block.
long ShownHeight(links::LinkRenderer& renderer, const links::StoredLinkFields& fields)
{
    if (!renderer.Resolves(fields.oid))
        return 1;
    const bool isShort = fields.lengthWord == "SHORT" || !renderer.MayShowLong(fields.oid);
    const std::string block = isShort ? renderer.ShortLink(fields.oid) : renderer.LongLink(fields.oid);
    return block.empty() ? 1 : static_cast<long>(std::count(block.begin(), block.end(), '\n')) + 1;
}

// The line each of `wanted` (identifier strings) starts on in the holder's
// shown code. The stored records are walked in text order; only the links
// before the last one wanted are read, for the lines their blocks take.
std::map<std::string, long> BlockLines(const CodeObject& holder, std::set<std::string> wanted)
{
    std::string stored;
    RunTransaction("WhereUsedCode", objsvc::TransMode::Read, QUILL_HERE(kSource),
                   [&](CTransToken&) { stored = holder.code.NotNull() ? holder.code->GetCode() : std::string(); });
    const std::string text = links::NormaliseStoredLinkText(stored).text;
    QuietRenderer renderer;
    std::map<std::string, long> lines;
    long line = 0;
    std::size_t counted = 0;
    for (std::size_t at = text.find(codetext::kLinkStart); at != std::string::npos && !wanted.empty();
         at = text.find(codetext::kLinkStart, at + 1)) {
        const std::size_t end = text.find(codetext::kLinkEnd, at);
        const std::size_t nextStart = text.find(codetext::kLinkStart, at + 1);
        if (end == std::string::npos || nextStart < end)
            continue;
        line += static_cast<long>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                             text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        counted = end;
        const links::StoredLinkFields fields = links::ParseStoredLink(std::string_view(text).substr(at + 1, end - at - 1));
        const std::string oid(fields.oid);
        if (wanted.erase(oid) > 0)
            lines.emplace(oid, line);
        if (!wanted.empty())
            line += ShownHeight(renderer, fields) - 1;
        at = end;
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
            std::set<std::string> wanted;
            for (std::size_t i = first; i < end; ++i)
                wanted.insert(usages[i].linkOid);
            const std::map<std::string, long> lines = BlockLines(usages[first].holder, std::move(wanted));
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
