/*
 * Builds the expanded text of a SEQ block in one pass over its stored code, copying plain
 * stretches and putting each link's generated code in place of its record. A line counter runs
 * along with the output, so the span of a link refers to the expanded text, not the stored one.
 * The text and the spans come back together in one value.
 */
#include "platform/hostsvc/CompiledSource.h"

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/Exceptions.h"

#include <algorithm>

namespace hostsvc {
namespace {

int LinesIn(std::string_view text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Expansion {
    std::string code;
    std::string linkName;
    std::string templateName;
};

// The code of the link whose record holds `oid`; empty when it cannot be read.
Expansion Expand(const std::string& oid)
{
    COidHandle<CpoSTReference> reference;
    if (FAILED(reference.DeStringify(oid)) || reference.IsNull())
        return {};
    try {
        Expansion expansion{reference->Expand(false), reference->GetName(), {}};
        if (COidHandle<CpoSTTemplate> templ = reference->GetTemplate(); templ.NotNull())
            expansion.templateName = templ->GetName();
        return expansion;
    } catch (const CDeadlockException&) {
        // Passed on before the wider handler can turn a deadlock into an empty expansion, which
        // would look like an unreadable link.
        throw;
    } catch (const CObjectStoreException&) {
        return {};
    }
}

}  // namespace

CompiledSource ReadCompiledSource(const COidHandle<CpoSEQ>& block)
{
    CompiledSource source;
    int exists = 0;
    COidHandle<CpoSTCode> code = block->GetCodeObject(exists);
    if (exists == 0 || code.IsNull())
        return source;
    source.stored = code->GetCode();
    const std::string& stored = source.stored;
    std::size_t pos = 0;
    int line = 1;
    while (pos < stored.size()) {
        std::size_t start = stored.find(codetext::kLinkStart, pos);
        std::size_t end = start == std::string::npos ? start : stored.find(codetext::kLinkEnd, start);
        // A record with no closing marker is kept as plain text to the end.
        if (end == std::string::npos) {
            source.expanded.append(stored, pos, std::string::npos);
            break;
        }
        const std::string_view before(stored.data() + pos, start - pos);
        source.expanded += before;
        line += LinesIn(before);
        const std::string record = stored.substr(start + 1, end - start - 1);
        Expansion expansion = Expand(record.substr(0, record.find(';')));
        const int lines = LinesIn(expansion.code);
        const bool endsLine = !expansion.code.empty() && expansion.code.back() == '\n';
        const int last = line + lines - (endsLine ? 1 : 0);
        if (!expansion.code.empty())
            source.links.push_back({line, last, expansion.linkName, expansion.templateName});
        source.expanded += expansion.code;
        line += lines;
        pos = end + 1;
    }
    return source;
}

}  // namespace hostsvc
