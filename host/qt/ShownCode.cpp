/*
 * Turns a window's text into code by walking it line by line with a small state machine. Lines
 * outside link blocks are copied unchanged; within a block, only snippet lines give text, and the
 * others leave just their line ending. A block with a name but no snippets section is reported in
 * shortLinks once its end mark is met.
 */
#include "host/qt/ShownCode.h"

namespace vedra {
namespace {

constexpr char kLinkStart = '\xF0';
constexpr char kLinkEnd = '\xBA';
constexpr std::string_view kLinePrefix = "->";
constexpr std::string_view kNameLabel = "-> Reference Link Name:";
constexpr std::string_view kSnippets = "ASSOCIATED CODE SNIPPETS";
constexpr std::string_view kRule = "-> ---";

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The right side also loses the frame's '|', so a framed name comes out bare.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '|' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

ShownCode CodeOfShownText(std::string_view text)
{
    ShownCode out;
    bool inLink = false;
    bool hasSnippets = false;
    int snippet = 0;  // 0 outside, 1 on the rule under the snippets' title, 2 in the code
    std::string name;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // The line keeps its '\n'; a last line without one is taken as it is.
        std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        if (!inLink && (line.empty() || line.front() != kLinkStart)) {
            out.code += line;
            continue;
        }
        if (!inLink) {
            inLink = true;
            hasSnippets = false;
            snippet = 0;
            name.clear();
            // Without the start mark, the first line can be tested for the same prefixes as the
            // rest.
            line.remove_prefix(1);
        }
        std::string_view bare = line;
        while (!bare.empty() && (bare.back() == '\n' || bare.back() == '\r'))
            bare.remove_suffix(1);
        const std::string_view eol = line.substr(bare.size());
        const bool framed = !bare.empty() && bare.back() == '|';  // a line of the block's frame
        const bool closes = bare.find(kLinkEnd) != std::string_view::npos;
        if (bare.starts_with(kNameLabel))
            name = std::string(Trimmed(bare.substr(kNameLabel.size())));
        // The rule that ends the code is handled before the copying below, so it is not taken for
        // code itself.
        if (snippet == 2 && line.starts_with(kRule))
            snippet = 0;
        if (snippet == 2 && !framed) {
            // Just one blank after the prefix is dropped, which keeps the indentation: "->   x =
            // 1;" gives "  x = 1;".
            std::string_view code = bare.substr(bare.starts_with(kLinePrefix) ? kLinePrefix.size() : 0);
            if (code.starts_with(' '))
                code.remove_prefix(1);
            out.code += code;
        } else if (snippet == 1 && line.starts_with(kRule)) {
            snippet = 2;
        } else if (line.find(kSnippets) != std::string_view::npos) {
            snippet = 1;
            hasSnippets = true;
        }
        out.code += eol;  // every line of a block stays a line
        if (closes) {
            inLink = false;
            if (!hasSnippets && !name.empty())
                out.shortLinks.push_back(name);
        }
    }
    return out;
}

}  // namespace vedra
