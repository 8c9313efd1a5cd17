#include "quill/workspace/WhereUsed.h"

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/LinkUsages.h"
#include "platform/objsvc/Objects.h"
#include "quill/links/LinkRecords.h"
#include "quill/resources/MessageReport.h"
#include "quill/workspace/QuietRenderer.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace quill::workspace {
namespace {

constexpr const char* kSource = "Workspace";

// The names of an object and of what encloses it, outermost first, each
// followed by a backslash: the start of the host paths of what it encloses.
// Kept per object, since many holders share their enclosing objects.
class PathPrefixes {
public:
    const std::string& Of(const std::string& oid)
    {
        if (auto it = m_prefixes.find(oid); it != m_prefixes.end())
            return it->second;
        std::string prefix;
        COidHandle<CpoPObject> object;
        if (!oid.empty() && SUCCEEDED(object.DeStringify(oid))) {
            for (int depth = 0; object.NotNull() && depth < 100; ++depth) {
                prefix = object->GetName() + "\\" + prefix;
                object = object->GetParent();
            }
        }
        return m_prefixes.emplace(oid, std::move(prefix)).first->second;
    }
    // The identifier string of what encloses `oid`; empty when nothing does.
    std::string ParentOf(const std::string& oid)
    {
        COidHandle<CpoPObject> object;
        if (FAILED(object.DeStringify(oid)) || object.IsNull())
            return {};
        const COidHandle<CpoPObject> parent = object->GetParent();
        return parent.NotNull() ? parent.Stringify() : std::string();
    }

private:
    std::unordered_map<std::string, std::string> m_prefixes;
};

// The code object that holds a link, as the editor opens it: a SEQ block's
// code as the block. Its handle is left null: only a holder whose code must
// be read needs it.
CodeObject HolderOf(const objsvc::LinkUsage& usage, PathPrefixes& paths)
{
    CodeObject holder;
    if (usage.parentIsSEQBlock) {
        holder.oid = usage.parent;
        holder.name = usage.parentName;
        holder.kind = kKindSEQBlock;
        holder.path = paths.Of(paths.ParentOf(usage.parent)) + usage.parent;
        return holder;
    }
    holder.oid = usage.code;
    holder.name = usage.codeName;
    holder.kind = usage.templateCode ? kKindSTTemplate : kKindSTCode;
    holder.path = paths.Of(usage.parent) + usage.code;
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

// The lines not kept at their holders' last saves, found by reading each
// such holder's code once.
void PlaceUnkeptLines(std::vector<Usage>& usages, const std::vector<std::string>& unplacedCode)
{
    std::map<std::string, std::vector<std::size_t>> unplaced;  // by holder
    for (std::size_t i = 0; i < usages.size(); ++i)
        if (!unplacedCode[i].empty())
            unplaced[usages[i].holder.oid].push_back(i);
    for (const auto& [holder, indices] : unplaced) {
        std::set<std::string> wanted;
        for (std::size_t i : indices) {
            wanted.insert(usages[i].linkOid);
            usages[i].holder.code.DeStringify(unplacedCode[i]);
        }
        const std::map<std::string, long> lines = BlockLines(usages[indices.front()].holder, std::move(wanted));
        for (std::size_t i : indices) {
            auto found = lines.find(usages[i].linkOid);
            usages[i].line = found != lines.end() ? found->second : -1;
        }
    }
}

}  // namespace

std::vector<Usage> WhereUsed(const std::string& oid)
{
    COidHandleBase target;
    if (FAILED(target.DeStringify(oid)) || target.IsNull())
        throw std::invalid_argument(oid + ": no such object");
    std::vector<Usage> usages;
    std::vector<std::string> unplacedCode;  // per usage, its code object when its line was not kept
    bool known = true;
    RunTransaction("WhereUsed", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        usages.clear();
        unplacedCode.clear();
        const std::optional<std::vector<objsvc::LinkUsage>> found = objsvc::LinkUsagesOf(target);
        known = found.has_value();
        if (!known)
            return;
        PathPrefixes paths;
        for (const objsvc::LinkUsage& link : *found) {
            Usage usage{link.reference, link.referenceName, {}, link.line.value_or(-1)};
            if (!link.code.empty())
                usage.holder = HolderOf(link, paths);
            usages.push_back(std::move(usage));
            unplacedCode.push_back(link.line.has_value() ? std::string() : link.code);
        }
    });
    if (!known)
        throw std::invalid_argument(oid + ": neither a template nor a substitution question");
    PlaceUnkeptLines(usages, unplacedCode);
    std::stable_sort(usages.begin(), usages.end(),
                     [](const Usage& a, const Usage& b) { return a.holder.oid < b.holder.oid; });
    for (std::size_t first = 0; first < usages.size();) {
        std::size_t end = first;
        while (end < usages.size() && usages[end].holder.oid == usages[first].holder.oid)
            ++end;
        std::stable_sort(usages.begin() + static_cast<std::ptrdiff_t>(first),
                         usages.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Usage& a, const Usage& b) { return a.line < b.line; });
        first = end;
    }
    return usages;
}

}  // namespace quill::workspace
