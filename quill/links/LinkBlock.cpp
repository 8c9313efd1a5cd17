// Builders of the displayed link block text.
#include "quill/links/LinkBlock.h"

#include "quill/links/LinkMarkers.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

namespace quill::links {
namespace {

// Builds the text of displayed link blocks by appending lines to a string the caller owns, so the
// order of the calls is the order of the lines. The short and long builders share one header path;
// the long one then puts the snippet banner and the generated code before its closing lines.
// Section entries are prepared beforehand with the entry text functions. A link that cannot be
// read takes a separate path: one function writes a one-line block and its counterpart recognises
// that block and recovers the stored fields from it.
constexpr std::string_view kControlHeading = "-> Control Question Answers:";
constexpr std::string_view kSubstitutionHeading = "-> Substitution Question Answers:";
constexpr std::string_view kRaisedHeading = "-> Raised Questions:";

// The tail is added after the fill, so the result is head length + count + 1 characters long. For
// the frame line that is 2 + 71 + 1 = 74, the same as a filled line of 73 characters and its bar;
// a changed head needs a changed count to keep the bars aligned.
std::string Repeated(std::string_view head, char fill, std::size_t count, char tail)
{
    std::string line(head);
    line.append(count, fill);
    line += tail;
    return line;
}

void AppendLine(std::string& out, std::string_view line)
{
    out += line;
    out += kCrLf;
}

void AppendSection(std::string& out, std::string_view heading, const std::vector<std::string>& entries)
{
    AppendFilledLine(out, heading);
    std::string content;
    for (const std::string& entry : entries) {
        // assign drops the previous entry but lets the string reuse its buffer. A 60-character
        // entry makes 8 + 60 = 68 characters of content, so 5 spaces go before the bar.
        content.assign(kEntryPrefix);
        content += entry;
        AppendFilledLine(out, content);
    }
}

} // namespace

std::string_view OpeningLine()
{
    // The returned view points into this string, so it must be static: a plain local would leave
    // the view dangling. It is built on the first call and stays unchanged afterwards.
    static const std::string line = Repeated(std::string(1, kLinkStart) + "-> ", '-', 69, '|');
    return line;
}

std::string_view BeginBanner()
{
    return "-> TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK BELOW THIS LINE    |";
}

std::string_view FrameLine()
{
    static const std::string line = Repeated("->", ' ', 71, '|');
    return line;
}

std::string_view DashLine()
{
    static const std::string line = Repeated("-> ", '-', 70, '|');
    return line;
}

std::string_view SnippetBanner()
{
    return "-> TEMPLATE REFERENCE LINK - ASSOCIATED CODE SNIPPETS \t    \t \t\t |";
}

std::string_view EndBanner()
{
    return "-> END TEMPLATE REFERENCE LINK - DO NOT MODIFY CODE BLOCK ABOVE THIS LINE|";
}

std::string_view ClosingLine()
{
    static const std::string line = Repeated("-> ", '-', 70, kLinkEnd);
    return line;
}

TemplateStatus StatusOf(bool templateValid, bool versionSame)
{
    // Validity is tested first, so an invalid template gives NotValid whatever the version check
    // answered.
    if (!templateValid)
        return TemplateStatus::NotValid;
    return versionSame ? TemplateStatus::Valid : TemplateStatus::VersionDiffers;
}

std::string_view StatusWord(TemplateStatus status)
{
    switch (status) {
    case TemplateStatus::NotValid:
        return "Not Valid!";
    case TemplateStatus::VersionDiffers:
        return "Template version number is different!";
    case TemplateStatus::Valid:
        break;
    }
    // Valid leaves the switch and gets its word here, which also gives the function a result for a
    // value outside the enumeration.
    return "Valid";
}

void AppendFilledLine(std::string& out, std::string_view content)
{
    out += content;
    // The test also guards the subtraction, which is unsigned and would wrap to a huge count for
    // longer content. Such content is not cut: 80 characters put the bar in column 81.
    if (content.size() < kBannerContentWidth)
        out.append(kBannerContentWidth - content.size(), ' ');
    out += '|';
    out += kCrLf;
}

void AppendHeaderStart(std::string& out, std::string_view linkName, std::string_view templateName)
{
    AppendLine(out, OpeningLine());
    AppendLine(out, BeginBanner());
    AppendLine(out, FrameLine());
    AppendFilledLine(out, std::string(kNamePrefix) + std::string(linkName));
    AppendFilledLine(out, std::string(kTemplatePrefix) + std::string(templateName));
}

void AppendStatusLines(std::string& out, TemplateStatus status)
{
    AppendFilledLine(out, std::string(kStatusPrefix) + std::string(StatusWord(status)));
    AppendLine(out, FrameLine());
}

void AppendAnswerSections(std::string& out, const QuestionAnswers& answers)
{
    AppendSection(out, kControlHeading, answers.control);
    AppendLine(out, FrameLine());
    AppendSection(out, kSubstitutionHeading, answers.substitution);
    AppendLine(out, FrameLine());
    AppendSection(out, kRaisedHeading, answers.raised);
}

void AppendHeader(std::string& out, const LinkHeader& header)
{
    AppendHeaderStart(out, header.linkName, header.templateName);
    AppendStatusLines(out, header.status);
    AppendAnswerSections(out, header.answers);
}

void AppendShortTail(std::string& out)
{
    AppendLine(out, FrameLine());
    AppendLine(out, EndBanner());
    // Added without AppendLine, because a CR LF here would follow the end marker and no longer be
    // part of the block.
    out += ClosingLine();
}

void AppendLongTailStart(std::string& out)
{
    AppendLine(out, FrameLine());
    AppendLine(out, DashLine());
    AppendLine(out, SnippetBanner());
    AppendLine(out, DashLine());
    AppendLine(out, FrameLine());
}

void AppendCodeLines(std::string& out, std::string_view generatedCode)
{
    std::size_t pos = 0;
    // Each piece keeps its own CR LF. For "A", CR LF, "B" the first pass finds end = 1, copies 3
    // characters and moves pos to 3; the search then fails and "B" is left for the last line. A
    // lone LF does not split a line.
    for (std::size_t end; (end = generatedCode.find(kCrLf, pos)) != std::string_view::npos;
         pos = end + kCrLf.size()) {
        out += kLinkLinePrefix;
        out += generatedCode.substr(pos, end + kCrLf.size() - pos);
    }
    out += kLinkLinePrefix;
    AppendLine(out, generatedCode.substr(pos));
}

void AppendLongTailEnd(std::string& out)
{
    AppendLine(out, DashLine());
    AppendLine(out, EndBanner());
    out += ClosingLine();
}

std::string BuildShortLink(const LinkHeader& header)
{
    std::string out;
    AppendHeader(out, header);
    AppendShortTail(out);
    return out;
}

std::string BuildLongLink(const LinkHeader& header, std::string_view generatedCode)
{
    std::string out;
    AppendHeader(out, header);
    AppendLongTailStart(out);
    AppendCodeLines(out, generatedCode);
    AppendLongTailEnd(out);
    return out;
}

std::string EntryText(std::string_view path, std::string_view questionName)
{
    std::string entry(path);
    // A question of the outermost template has an empty path and gets no backslash. With path
    // "A->B", question "Q" and answer "5" the answered entry reads "A->B\Q-> 5".
    if (!path.empty())
        entry += '\\';
    entry += questionName;
    return entry;
}

std::string AnsweredEntryText(std::string_view path, std::string_view questionName,
                              std::string_view answer)
{
    std::string entry = EntryText(path, questionName);
    entry += kAnswerSeparator;
    entry += answer;
    return entry;
}

namespace {

constexpr std::string_view kUnreadableStart = "-> (* ";
constexpr std::string_view kUnreadableEnd = " *)";

} // namespace

std::string UnreadableLinkBlock(std::string_view oid, std::string_view lengthWord)
{
    std::string text(1, kLinkStart);
    text += kUnreadableStart;
    text += LoadString(IDS_UNREADABLE_LINK);
    // The identifier follows the message text directly, and each field ends with a semicolon.
    // UnreadableLinkFields depends on this exact layout.
    text += oid;
    text += ';';
    text += lengthWord;
    text += ';';
    text += kUnreadableEnd;
    text += kLinkEnd;
    return text;
}

std::optional<StoredLinkFields> UnreadableLinkFields(std::string_view body)
{
    // The prefix is rebuilt from the same constant and string resource that wrote the block, so a
    // block written with a different message text is not recognised. The start marker is left out
    // because the body excludes the markers.
    std::string prefix(kUnreadableStart);
    prefix += LoadString(IDS_UNREADABLE_LINK);
    if (!body.starts_with(prefix) || !body.ends_with(kUnreadableEnd))
        return std::nullopt;
    body.remove_prefix(prefix.size());
    body.remove_suffix(kUnreadableEnd.size());
    // What remains is the identifier and the length word, each with its semicolon, which is handed
    // on in the stored link form.
    return ParseStoredLink(body);
}

std::string RemovedLinkText()
{
    std::string text(1, kLinkStart);
    text += LoadString(IDS_REMOVED_INVALID_OBJECT);
    text += kLinkEnd;
    return text;
}

} // namespace quill::links
