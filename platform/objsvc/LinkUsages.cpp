/*
 * Lists where a template's or question's links are used, and stores the lines those links were
 * shown on. KeepLinkLines encodes the lines to text kept with the code object; LinkUsagesOf
 * decodes that text again and matches its entries to the links by identifier string.
 */
#include "platform/objsvc/LinkUsages.h"

#include "platform/objsvc/StoreAccess.h"

#include <charconv>
#include <unordered_map>

namespace objsvc {
namespace {

// Kept link lines are text: per link its identifier string, a blank, its
// line in decimal, a line feed.
std::string EncodeLines(const std::vector<std::pair<std::string, long>>& lines)
{
    std::string text;
    // Only a first guess at the size; the string grows when the entries need more.
    text.reserve(lines.size() * 28);
    for (const auto& [oid, line] : lines)
        text.append(oid).append(1, ' ').append(std::to_string(line)).append(1, '\n');
    return text;
}

using KeptLines = std::vector<std::pair<std::string, long>>;

// Reads back what EncodeLines wrote: "X 12\n" gives the pair X, 12. A missing blank or line feed
// ends the reading with the entries found so far, while a bad number such as "12x" drops only its
// own entry.
KeptLines DecodeLines(const std::string& text)
{
    KeptLines lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = text.find('\n', at);
        if (blank == std::string::npos || end == std::string::npos || blank > end)
            break;
        long line = 0;
        const auto [stop, error] = std::from_chars(text.data() + blank + 1, text.data() + end, line);
        if (error == std::errc() && stop == text.data() + end)
            lines.emplace_back(text.substr(at, blank - at), line);
        at = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<std::vector<LinkUsage>> LinkUsagesOf(const COidHandleBase& target)
{
    std::vector<LinkUseRow> uses;
    // Templates are looked up by number with an empty text, questions by identifier string with 0
    // as the number.
    if (const COidHandle<CpoSTTemplate> templ(target); templ.NotNull())
        uses = detail::Db().LinkUses(target.GetOid().Value(), {}, kCnxCode);
    else if (const COidHandle<CpoSubstitutionQuestion> question(target); question.NotNull())
        uses = detail::Db().LinkUses(0, target.Stringify(), kCnxCode);
    else
        return std::nullopt;
    std::vector<LinkUsage> usages;
    usages.reserve(uses.size());
    std::unordered_map<OidValue, KeptLines> kept;  // decoded once per holder
    for (LinkUseRow& use : uses) {
        LinkUsage usage;
        usage.reference = COidStruct(use.reference).Stringify();
        usage.referenceName = std::move(use.referenceName);
        // A link that no code object holds is still listed, with only its reference fields filled.
        if (use.code != 0) {
            usage.code = COidStruct(use.code).Stringify();
            usage.codeName = std::move(use.codeName);
            if (use.parent != 0)
                usage.parent = COidStruct(use.parent).Stringify();
            usage.parentName = std::move(use.parentName);
            usage.parentIsSEQBlock = use.parentClass == snapshot::kClassSEQ;
            usage.templateCode = use.templateCode;
            if (use.linkLines) {
                // The insertion succeeds only for the first link of a holder, so three links in
                // one code object decode its text once.
                auto lines = kept.try_emplace(use.code);
                if (lines.second)
                    lines.first->second = DecodeLines(*use.linkLines);
                // Without a matching entry the line stays nullopt; if an identifier occurs twice,
                // the later entry wins.
                for (const auto& [oid, line] : lines.first->second)
                    if (oid == usage.reference)
                        usage.line = line;
            }
        }
        usages.push_back(std::move(usage));
    }
    return usages;
}

void KeepLinkLines(const COidHandleBase& code, const std::vector<std::pair<std::string, long>>& lines)
{
    if (code.IsNull())
        return;
    // An empty list is written too, replacing the lines kept before.
    const std::string text = EncodeLines(lines);
    detail::Mutate([&] { detail::Db().SetLinkLines(code.GetOid().Value(), text); });
}

}  // namespace objsvc
