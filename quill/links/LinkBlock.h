// The text of a displayed link block: a fixed-width, banner-framed group of
// link lines naming the link, its template, the template's status and the
// answers to its questions, and in the long form the code the template
// generates for the link.
//
// A block starts with the link start marker (first byte of its opening line)
// and ends with the link end marker (last byte of its closing line); every
// line but the opening line begins with "-> ". The CR LF after the closing
// line belongs to the surrounding code, not to the block.
//
// The builders are pure text functions. Code that reads a link from the
// object services gathers the names, the status and the answers and hands
// them to these functions; the Append... steps let a reader that fails part
// way keep the lines built so far.
#pragma once

#include "quill/links/LinkRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::links {

// Width of the content of a banner line; the bar follows in the next column.
constexpr std::size_t kBannerContentWidth = 73;

// Prefixes of the lines with a variable part (24 characters each).
constexpr std::string_view kNamePrefix = "-> Reference Link Name: ";
constexpr std::string_view kTemplatePrefix = "-> Template Name:       ";
constexpr std::string_view kStatusPrefix = "-> Template Status:     ";
// Prefix of an entry line (8 characters).
constexpr std::string_view kEntryPrefix = "->      ";
// Prefix of every link line but the opening line, and of each code line.
constexpr std::string_view kLinkLinePrefix = "-> ";
// Separates a question from its answer in an entry, and nested template names
// in the path that precedes a question of a nested template.
constexpr std::string_view kAnswerSeparator = "-> ";
constexpr std::string_view kPathSeparator = "->";

// The fixed lines, without their CR LF.
std::string_view OpeningLine();   // start marker, "-> ", 69 hyphens, "|"
std::string_view BeginBanner();
std::string_view FrameLine();     // "->", 71 spaces, "|"
std::string_view DashLine();      // "-> ", 70 hyphens, "|"
std::string_view SnippetBanner(); // 65 characters with TABs
std::string_view EndBanner();
std::string_view ClosingLine();   // "-> ", 70 hyphens, end marker

// The status of the template a link refers to.
enum class TemplateStatus { NotValid, VersionDiffers, Valid };

// The status from the two template checks, validity first.
TemplateStatus StatusOf(bool templateValid, bool versionSame);
// The word the status line shows.
std::string_view StatusWord(TemplateStatus status);

// A link's questions sorted into entry texts, each list in record order.
struct QuestionAnswers {
    std::vector<std::string> control;      // "ST Control Question" answers
    std::vector<std::string> substitution; // every other answered question
    std::vector<std::string> raised;       // questions without an answer
};

// Everything the header of a block shows.
struct LinkHeader {
    std::string linkName;
    std::string templateName;
    TemplateStatus status = TemplateStatus::Valid;
    QuestionAnswers answers;
};

// Appends `content`, filled with spaces to 73 characters (none when it is as
// long or longer), then "|" and CR LF.
void AppendFilledLine(std::string& out, std::string_view content);

// Header lines 1 to 5: opening line, begin banner, frame line, name line and
// template line.
void AppendHeaderStart(std::string& out, std::string_view linkName, std::string_view templateName);
// Header lines 6 and 7: status line and frame line.
void AppendStatusLines(std::string& out, TemplateStatus status);
// Header lines 8 to 12: the three headed sections with their entry lines,
// separated by frame lines. An empty section keeps its heading.
void AppendAnswerSections(std::string& out, const QuestionAnswers& answers);
// The whole header, lines 1 to 12.
void AppendHeader(std::string& out, const LinkHeader& header);

// Short-form tail: frame line, end banner, closing line.
void AppendShortTail(std::string& out);
// Long-form lines between the header and the generated code: frame line,
// dash line, snippet banner, dash line, frame line.
void AppendLongTailStart(std::string& out);
// The generated code, one "-> " line per piece cut after each CR LF; the
// remainder after the last CR LF (possibly empty) is a last line followed by
// CR LF. Empty code therefore gives one line holding only "-> ".
void AppendCodeLines(std::string& out, std::string_view generatedCode);
// Long-form lines after the generated code: dash line, end banner, closing line.
void AppendLongTailEnd(std::string& out);

// The whole short form of a link.
std::string BuildShortLink(const LinkHeader& header);
// The whole long form of a link with its generated code.
std::string BuildLongLink(const LinkHeader& header, std::string_view generatedCode);

// The entry text of one question: the nested template path and a backslash
// when the path is not empty, the question name, and for an answered question
// "-> " and the answer.
std::string EntryText(std::string_view path, std::string_view questionName);
std::string AnsweredEntryText(std::string_view path, std::string_view questionName,
                              std::string_view answer);

// The displayed text of a link whose object no longer resolves: start marker,
// the removed-object text, end marker.
std::string RemovedLinkText();

// The one-line block shown for a link that names an object but cannot be
// read (not a link, its template missing, the database busy): it says so and
// carries the stored record's identifier and length word, so that it is
// stored back exactly as it was read.
std::string UnreadableLinkBlock(std::string_view oid, std::string_view lengthWord);

// The stored record's identifier and length word that an unreadable-link
// block (`body`, between its markers) carries; nothing for any other block.
std::optional<StoredLinkFields> UnreadableLinkFields(std::string_view body);

} // namespace quill::links
