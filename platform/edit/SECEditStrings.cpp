/*
 * Finds message texts by id and fills in their single placeholder: both FormatMessage overloads
 * pass what LoadMessage finds through ReplaceFirst.
 */
#include "platform/edit/SECEditStrings.h"

#include "platform/afx/Resources.h"

namespace secedit {

namespace {

struct DefaultText {
    UINT id;
    const char* text;
};

// The marker must suit the overload used with the id, %1 for text and %d for a number. A program's
// own string needs the same marker, or the value is left out.
constexpr DefaultText kDefaults[] = {
    {IDS_FILE_READ_ONLY, "The file '%1' exists and is read-only. Please save to a different filename."},
    {IDS_STRING_NOT_FOUND, "Cannot find the string '%1'."},
    {IDS_SEARCH_FINISHED, "Finished searching for '%1'."},
    {IDS_REPLACE_READ_ONLY, "Text is read-only. Cannot perform replace."},
    {IDS_LINE_TOO_LONG, "Cannot replace text. Line would exceed %d characters."},
    {IDS_REPLACED_IN_SELECTION, "The selection has been searched and %d replacements were made."},
    {IDS_REPLACED_IN_DOCUMENT, "The document has been searched and %d replacements were made."},
    {IDS_UNTITLED, "Untitled"},
    {IDS_PAGE_NUMBER, "Page: %d"},
    {IDS_NO_COMMENTS, "This text has no comments."},
    {IDS_COMMENT_END_INSIDE, "The selection holds the end of a comment: it cannot be commented."},
};

// Replaces one marker only and does not search the inserted value, so text containing "%1" is safe
// to insert. "Page: %d" with 3 becomes "Page: 3".
std::string ReplaceFirst(std::string text, std::string_view marker, std::string_view value)
{
    std::size_t at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, marker.size(), value);
    return text;
}

} // namespace

std::string LoadMessage(UINT id)
{
    std::string text;
    // An empty string counts as not found.
    if (AfxLoadString(id, text) && !text.empty())
        return text;
    for (const DefaultText& entry : kDefaults)
        if (entry.id == id)
            return entry.text;
    return {};
}

std::string FormatMessage(UINT id, std::string_view text)
{
    return ReplaceFirst(LoadMessage(id), "%1", text);
}

std::string FormatMessage(UINT id, int number)
{
    return ReplaceFirst(LoadMessage(id), "%d", std::to_string(number));
}

} // namespace secedit
