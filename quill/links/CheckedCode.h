// The code a checker reads while the user types in a text with link blocks:
// every block replaced by the code its link generates, as the compile
// expands it, with the shown line of each line of that code. A link's code
// is read once and kept while the link's block stays as it is.
#pragma once

#include "platform/edit/LineDiagnostics.h"
#include "quill/links/LinkConversion.h"

#include <map>
#include <string>
#include <string_view>

namespace quill::links {

// The expansion of `shown` (whose blocks `table` names): each link's code
// from `renderer`, the lines mapped back to the shown ones. A text without
// blocks is its own checked text.
secedit::CheckedText CompiledFromShown(std::string_view shown, const ReferenceTable& table, LinkRenderer& renderer);

// Reads the code of links from the object services and keeps it; says
// nothing to the user, since a check while typing is no command (a link
// that does not resolve is shown as the compile would show it).
class KeptLinkCode : public LinkRenderer {
public:
    // Forgets the kept code when the text's blocks are no longer the ones
    // it was read for (a link modified, its template changed and shown anew).
    void KeepFor(std::string_view shown);

    bool Resolves(std::string_view oid) override;
    std::string ShortLink(std::string_view) override { return {}; }
    std::string LongLink(std::string_view) override { return {}; }
    std::string ExpandedCode(std::string_view oid) override;
    bool MayShowLong(std::string_view) override { return false; }
    void ReportUnresolved() override {}

private:
    struct Kept {
        bool resolves = false;
        bool read = false;
        std::string code;
    };
    Kept& Of(std::string_view oid);

    std::map<std::string, Kept, std::less<>> m_links;
    std::size_t m_blocksHash = 0;
};

} // namespace quill::links
