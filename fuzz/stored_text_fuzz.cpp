// Any stored code text, shown and stored again: the text outside complete
// link records comes back unchanged, and a second round trip changes nothing.
#include "quill/links/LinkBlock.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkRecords.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace quill::links;

// The only identifier Resolves accepts, so inputs can lead to either of its answers.
const std::string kKnown = "1-000-0000-00000001";

// Answers from constants alone, never from earlier calls, so both round trips are rendered by the
// same rules.
class OneLinkRenderer : public LinkRenderer {
public:
    bool Resolves(std::string_view oid) override { return oid == kKnown; }
    std::string ShortLink(std::string_view) override { return BuildShortLink(Header()); }
    std::string LongLink(std::string_view) override { return BuildLongLink(Header(), "G := 1;\r\n"); }
    std::string ExpandedCode(std::string_view) override { return "G := 1;"; }
    bool MayShowLong(std::string_view) override { return true; }
    void ReportUnresolved() override {}

private:
    static LinkHeader Header() { return LinkHeader{"KNOWN", "T", TemplateStatus::Valid, {{}, {"A-> 1"}, {}}}; }
};

// The callback writes nothing for a record, which leaves just the text around the records.
std::string Outside(const std::string& text)
{
    return RewriteLinkRecords(text, [](std::string_view, std::string&) {}).text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string stored(reinterpret_cast<const char*>(data), size);
    OneLinkRenderer renderer;
    // One table goes through all four conversions, so the second round starts with what the first
    // left in it.
    ReferenceTable table;
    const std::string shown = LinksToDisplayedForm(stored, table, renderer, LinkRendering::Blocks).text;
    const std::string again = LinksToStoredForm(shown, table).text;
    // Only the outside text is compared here, because the first round may rewrite the records
    // themselves.
    if (Outside(again) != Outside(stored))
        std::abort();
    const std::string shownAgain = LinksToDisplayedForm(again, table, renderer, LinkRendering::Blocks).text;
    // From the second round on the whole text must match, records included.
    if (LinksToStoredForm(shownAgain, table).text != again)
        std::abort();
    return 0;
}
