// Whole-text conversion of links between stored and displayed form.
#include "quill/links/LinkConversion.h"

#include "quill/links/LinkBlock.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/LinkText.h"

#include <unordered_map>
#include <vector>

namespace quill::links {
namespace {

// A rendered block as the text may hold it: framed by one link start and one
// link end, with neither inside. A link whose name, answers or generated code
// hold one of them (written by another program, which the editor's own paths
// refuse) cannot be shown: it is shown as the unreadable-link line, which is
// stored back exactly as it was read.
std::string Showable(std::string block, const StoredLinkFields& fields)
{
    // Two byte searches: a search for either byte at once goes a byte at a time.
    const bool framed = block.size() >= 2 && block.front() == kLinkStart && block.back() == kLinkEnd &&
                        block.find(kLinkStart, 1) == std::string::npos && block.find(kLinkEnd) == block.size() - 1;
    return framed ? block : UnreadableLinkBlock(fields.oid, fields.lengthWord);
}

// The form a link's record will be shown in, as AppendBlock chooses it;
// by the template checks when they decide.
LinkForm FormOf(const StoredLinkFields& fields, bool firstConversion, const ReferenceTable& table,
                LinkRendering rendering)
{
    if (rendering == LinkRendering::ExpandedCode)
        return LinkForm::Code;
    const long entry = firstConversion ? ReferenceTable::kNotFound : table.FindOid(fields.oid);
    if (entry != ReferenceTable::kNotFound)
        return table[entry].isShort ? LinkForm::Short : LinkForm::Long;
    return fields.lengthWord == kShortWord ? LinkForm::Short : LinkForm::ByTemplate;
}

// What showing the records of `text` will ask of the renderer, record by record.
std::vector<LinkNeed> NeedsOf(std::string_view text, bool firstConversion, const ReferenceTable& table,
                              LinkRendering rendering)
{
    std::vector<LinkNeed> needs;
    std::size_t start = 0;
    std::size_t end = 0;
    for (std::size_t pos = 0; FindRecord(text, pos, start, end); pos = end + 1) {
        const StoredLinkFields fields = ParseStoredLink(text.substr(start + 1, end - start - 1));
        needs.push_back({std::string(fields.oid), FormOf(fields, firstConversion, table, rendering)});
    }
    return needs;
}

// Shows one stored link as a block, choosing its form by the table when the
// link is there, else by its length word and the template checks (and then
// entering it in the table).
void AppendBlock(std::string& out, const StoredLinkFields& fields, bool firstConversion,
                 ReferenceTable& table, LinkRenderer& renderer)
{
    long entry = firstConversion ? ReferenceTable::kNotFound : table.FindOid(fields.oid);
    if (entry != ReferenceTable::kNotFound) {
        out += Showable(table[entry].isShort ? renderer.ShortLink(fields.oid) : renderer.LongLink(fields.oid), fields);
        return;
    }
    bool isShort = fields.lengthWord == kShortWord || !renderer.MayShowLong(fields.oid);
    const std::string block = Showable(isShort ? renderer.ShortLink(fields.oid) : renderer.LongLink(fields.oid), fields);
    table.Append(GetLinkName(block), std::string(fields.oid), isShort);
    out += block;
}

} // namespace

RecordRewrite LinksToStoredForm(std::string_view text, const ReferenceTable& table)
{
    // The table's entries of each name, in table order (which is text order),
    // and how many blocks of each name were stored so far.
    std::unordered_map<std::string, std::vector<std::size_t>> entriesOfName;
    for (std::size_t i = 0; i < table.Size(); ++i)
        entriesOfName[table[i].name].push_back(i);
    std::unordered_map<std::string, std::size_t> seen;
    return RewriteLinkRecords(text, [&](std::string_view block, std::string& out) {
        if (const auto unreadable = UnreadableLinkFields(block)) {
            out += kLinkStart;
            out += unreadable->oid;
            out += ';';
            out += unreadable->lengthWord;
            out += ';';
            out += kLinkEnd;
            return;
        }
        std::string name = GetLinkName(block);
        const auto found = name.empty() ? entriesOfName.end() : entriesOfName.find(name);
        if (found == entriesOfName.end()) {
            AppendStoredLink(out, kNullOidString, true);
            return;
        }
        // The n-th block of a name is the n-th entry of that name; a block
        // beyond the entries (a copy typed as text) is the first entry.
        const std::size_t n = seen[name]++;
        const ReferenceEntry& entry = table[found->second[n < found->second.size() ? n : 0]];
        AppendStoredLink(out, entry.oid, entry.isShort);
    });
}

void TakeFormsFromBlocks(std::string_view text, ReferenceTable& table)
{
    std::unordered_map<std::string, std::vector<std::size_t>> entriesOfName;
    for (std::size_t i = 0; i < table.Size(); ++i)
        entriesOfName[table[i].name].push_back(i);
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t start = text.find(kLinkStart); start != std::string_view::npos;) {
        const std::size_t end = text.find(kLinkEnd, start + 1);
        if (end == std::string_view::npos)
            return;
        const std::string_view block = text.substr(start, end - start);
        const std::string name = GetLinkName(block);
        if (const auto found = entriesOfName.find(name); !name.empty() && found != entriesOfName.end()) {
            const std::size_t n = seen[name]++;
            if (n < found->second.size())
                table.SetShort(found->second[n], block.find(SnippetBanner()) == std::string_view::npos);
        }
        start = text.find(kLinkStart, end + 1);
    }
}

std::vector<LinkNeed> LinkNeedsOf(std::string_view text, LinkRendering rendering)
{
    return NeedsOf(text, true, ReferenceTable(), rendering);
}

RecordRewrite LinksToDisplayedForm(std::string_view text, ReferenceTable& table,
                                   LinkRenderer& renderer, LinkRendering rendering)
{
    const bool firstConversion = table.Empty();
    renderer.ReadAhead(NeedsOf(text, firstConversion, table, rendering));
    return RewriteLinkRecords(text, [&](std::string_view body, std::string& out) {
        StoredLinkFields fields = ParseStoredLink(body);
        if (!renderer.Resolves(fields.oid)) {
            renderer.ReportUnresolved();
            out += RemovedLinkText();
            return;
        }
        if (rendering == LinkRendering::ExpandedCode) {
            out += renderer.ExpandedCode(fields.oid);
            return;
        }
        AppendBlock(out, fields, firstConversion, table, renderer);
    });
}

} // namespace quill::links
