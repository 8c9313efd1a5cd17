// The texts of the component's string table. Texts are kept exactly as they
// are shown, including doubled spaces, line breaks and trailing spaces.
#include "quill/resources/StringTable.h"

#include "platform/afx/Resources.h"
#include "platform/edit/SECEditStrings.h"
#include "quill/resources/CommandIds.h"
#include "quill/resources/StringIds.h"

#include <algorithm>
#include <array>

namespace quill {
namespace {

// Ordered by ascending id; OwnString relies on the order (checked below).
constexpr std::array kEntries = std::to_array<StringEntry>({
    // The document template string: window title, document names, no file filter.
    {IDR_QUILL_TEMPLATE, "Quill Editor\nQuill Code\nQuill Code\n\n\nQuill.Code\nQuill Code Object"},
    {IDS_DEFINITION_OBJECT,
     "Cannot edit definition object with this editor.\n You must select an instance of this type to "
     "invoke this editor."},
    {IDS_FILE_NOT_OPENED, "File could not be opened "},
    {IDS_COMPILE_TAB, "Compile"},
    {IDS_COMPILE_START, "Starting Syntax Check and Compile...\r\n"},
    {IDS_COMPILE_END, "...Syntax Check and Compile Complete!\r\n"},
    {IDS_STRINGIFY_FAILED, "Database action Stringify failed"},
    {IDS_DATABASE_ACTION_FAILED, "Database action failed"},
    {IDS_OPEN_DOCUMENT_FAILED, "Database Abort Exception:  Unable to open the document"},
    {IDS_OPEN_FILE_FAILED, "Database Abort Exception:  Unable to open the specified file"},
    {IDS_TEMPLATE_VALIDITY_FAILED, "Database Abort Exception:  Unable to access template validity"},
    {IDS_TEMPLATE_VERSION_FAILED, "Database Abort Exception:  Unable to access template version"},
    {IDS_CHECK_QUESTION_LINKS_FAILED,
     "Database Abort Exception:  Checking substitution question links failed"},
    {IDS_VERIFY_QUESTIONS_FAILED,
     "Database Abort Exception:  Verifying that substitution questions exist failed"},
    {IDS_QUESTION_LIST_FAILED,
     "Database Abort Exception:  Failed to get the list of substitution questions"},
    {IDS_COMPILATION_FAILED, "Database Abort Exception:  Compilation process failed"},
    {IDS_EXPAND_LINK_FAILED,
     "Database Abort Exception:  Unable to expand the template reference link"},
    {IDS_CONFIG_SWAP_FAILED, "Database Abort Exception:  Configuration file swap failed"},
    {IDS_COPY_LINK_FAILED, "Database Abort Exception:  Unable to copy the template reference link"},
    {IDS_DYNAMIC_CAST_FAILED,
     "Database Abort Exception:  Unable to perform a dynamic cast operation"},
    {IDS_STATUS_FILE_NOT_OPENED, "Unable to open the compilation status parameter file."},
    {IDS_TEMPLATE_INVALID,
     "Unable to perform operation on the link because the template is invalid.  Please validate "
     "the template from within the Template Editor."},
    {IDS_TEMPLATE_MODIFIED,
     "Unable to perform operation on the link because the template has been modified.  Re-run "
     "\"Modify Template Reference...\" to update the link."},
    {IDS_SET_BLOCK_INVALID_FAILED, "Failed to set block as invalid."},
    {IDS_CLIPBOARD_HAS_QUESTIONS,
     "The clipboard contains one or more substitution questions and therefore the paste operation "
     "failed for this SEQ block."},
    {IDS_CLIPBOARD_QUESTIONS_INVALID,
     "The substitution question(s) contained in the clipboard is/are not valid for the selected "
     "template.  The paste operation was not performed."},
    {IDS_ASCII_FILE_HAS_MARKERS,
     "The ASCII file contains reference link(s) and/or substitution question(s).  The insert "
     "operation was not performed."},
    {IDS_ASCII_FILE_QUESTIONS_INVALID,
     "The substitution question(s) contained in ASCII file is/are not valid for the selected "
     "template.  The insert operation was not performed."},
    {IDS_CONFIG_READ_FAILED, "Unable to open the configuration file for reading."},
    {IDS_CONFIG_WRITE_FAILED, "Unable to open the configuration file for writing."},
    {IDS_INVALID_LINE_NUMBER, "Please enter a valid line number!"},
    {IDS_CLIPBOARD_HAS_RAISED_QUESTIONS,
     "The clipboard contains one or more Raised Questions. Therefore the paste operation failed."},
    {IDS_CLIPBOARD_HAS_LINKS,
     "The clipboard contains one or more template reference links, and these cannot be pasted "
     "into a text file."},
    {IDS_ASCII_FILE_NOT_WRITTEN, "The ASCII file could not be written: "},
    {IDS_ASCII_FILE_NOT_LATIN1,
     "The file holds characters that the editor cannot show; its bytes were inserted unchanged."},
    {IDS_DATABASE_READ_ONLY, "The configuration database may not be written; its code opens read-only: "},
    {IDS_LOGIN_READ_ONLY, "This login may only read the configuration; its code opens read-only: "},
    {IDS_SERVER_LOST,
     "The connection to the database server is lost; the code is read-only, with its changes kept, until the "
     "server is reached again: "},
    {IDS_LOCK_NOT_KEPT,
     "The server was reached again, but another editor took the object meanwhile; its changes cannot be saved "
     "while that editor holds it: "},
    {IDS_SUBSTITUTION_LIST, "Substitution List..."},
    {IDS_PARAMETER_COLUMN, "Parameter"},
    {IDS_TYPE_COLUMN, "Type"},
    {IDS_MENU_EDITOR_OPTIONS_PROMPT, "Displays the keyword coloring and tab size options"},
    {IDS_MENU_SAVE_AS_ASCII_PROMPT, "Saves an ASCII text file with a new name\nSave As ASCII"},
    {IDS_MENU_EXPANDED, "Expanded"},
    {IDS_MENU_INSERT_ASCII_PROMPT, "Inserts ASCII text from a file\nInsert ASCII File"},
    {IDS_MENU_SUBSTITUTION_QUESTION, "Substitution Question..."},
    {IDS_MENU_SYNTAX_CHECK, "Syntax Check..."},
    {IDS_MENU_SYNTAX_CHECK_AND_COMPILE, "Syntax Check and Compile..."},
    {IDS_MENU_SUBSTITUTION_MANAGER, "Substitution Question Manager..."},
    {IDS_MENU_INSTANCE_WIZARD, "Instance Wizard..."},
    {IDS_MENU_MODIFY_REFERENCE, "Modify Template Reference..."},
    {IDS_MENU_CONVERT_LINK, "Convert Link to Code..."},
    {IDS_MENU_EXPAND_COLLAPSE, "Expand/Collapse Template..."},
    {IDS_MENU_LAST_CLEAN_COMPILE, "Last Clean Compile"},
    {IDS_LINE_COL_PANE, "Ln 9999, Col 9999"},
    {secedit::IDS_FILE_READ_ONLY,
     "The file '%1' exists and is read-only. Please save to a different filename."},
    {secedit::IDS_STRING_NOT_FOUND, "Cannot find the string '%1'."},
    {secedit::IDS_SEARCH_FINISHED, "Finished searching for '%1'."},
    {secedit::IDS_REPLACE_READ_ONLY, "Text is read-only. Cannot perform replace."},
    {secedit::IDS_LINE_TOO_LONG, "Cannot replace text. Line would exceed %d characters."},
    {secedit::IDS_REPLACED_IN_SELECTION,
     "The selection has been searched and %d replacements were made."},
    {secedit::IDS_REPLACED_IN_DOCUMENT, "The document has been searched and %d replacements were made."},
    {secedit::IDS_UNTITLED, "Untitled"},
    {secedit::IDS_PAGE_NUMBER, "Page: %d"},
    {secedit::IDS_NO_COMMENTS, "This text has no comments."},
    {secedit::IDS_COMMENT_END_INSIDE, "The selection holds the end of a comment: it cannot be commented."},
    {IDS_MENU_EDIT_HERE, "Edit Here"},
    {IDS_REFERENCE_NOT_FOUND,
     "A Reference link in this object does not match any Reference links in this database!  This "
     "entry will be removed."},
    {IDS_QUESTION_NOT_FOUND,
     "A Substitution question in this code object does not match any Substitution questions in "
     "this template!  This entry will be removed."},
    {IDS_REMOVED_INVALID_OBJECT, "(*     REMOVED INVALID OBJECT     *)"},
    {IDS_EXPORT_EXPAND_FAILED,
     "Unable to expand all Template Reference Links! Save operation failed!"},
    {IDS_OBJECT_HELD,
     "%1 is being changed by %2. The editor stays read-only until it is released."},
    {IDS_SAVE_REFUSED_HELD, "%1 could not be saved: it is being changed by %2. Your changes are kept."},
    {IDS_SAVE_REFUSED_CHANGED,
     "%1 could not be saved: its code was changed by another editor since you opened it.\n"
     "Yes: reload the stored code (your changes are lost).\n"
     "No: keep your text, for example to save it as an ASCII file."},
    {IDS_DELETED_WITH_CHANGES,
     "%1 was deleted by another editor. Your unsaved changes cannot be saved to it; the editor closes."},
    {IDS_HOLDER_THIS_PROCESS, "%1 in another editor window"},
    {IDS_HOLDER_PROCESS, "%1 (process %2 on the workstation %3)"},
    {IDS_READ_ONLY_EXPANDED,
     "Read-only: the expanded view shows every link as its code. View > Edit Here goes back to the code at "
     "this line."},
    {IDS_READ_ONLY_LAST_CLEAN_COMPILE,
     "Read-only: this is the source of the last clean compile. View > Edit Here goes back to the code at this "
     "line."},
    {IDS_READ_ONLY_NO_WRITE_RIGHT,
     "Read-only: you have no Write right on this object. The configuration's administrator can grant it."},
    {IDS_READ_ONLY_HELD,
     "Read-only: %1 is being changed by %2. Typing works again once it is saved or closed there."},
    {IDS_READ_ONLY_DATABASE,
     "Read-only: the configuration database may not be written. Open a copy you may write to change it."},
    {IDS_READ_ONLY_OBJECT,
     "Read-only: the object is read-only in the configuration. It opens editable once that is lifted."},
    {IDS_DESCRIBE_LINK, "Link %1 of the template %2: %3\n%4"},
    {IDS_DESCRIBE_TEMPLATE_SAME, "the template is unchanged since the link was made"},
    {IDS_DESCRIBE_TEMPLATE_CHANGED,
     "the template has changed since the link was made (Modify Template Reference... takes it up)"},
    {IDS_DESCRIBE_TEMPLATE_INVALID, "the template is not valid"},
    {IDS_DESCRIBE_ANSWERS, "Answers: %1"},
    {IDS_DESCRIBE_NO_ANSWERS, "No answers"},
    {IDS_DESCRIBE_NOT_ANSWERED, "(not answered)"},
    {IDS_DESCRIBE_QUESTION, "Question %1: %2"},
    {IDS_READ_ONLY_SERVER_LOST,
     "Read-only: the database server cannot be reached. Typing works again, with the changes kept, once it is back."},
    {IDS_READ_ONLY_LOGIN,
     "Read-only: this login may only read the configuration. A login that may write can grant more (quill grant)."},
    {IDS_MENU_CLOSE_PROMPT, "Closes the current document\nClose"},
    {IDS_MENU_SAVE_PROMPT, "Saves the active document\nSave"},
    {IDS_TAB_SIZE_RANGE, "Tab size must be between 1 and 70."},
    {IDS_LANGUAGE_WRITE_FAILED, "Failed to write language to %s language configuration ini file"},
    {IDS_READ_REFERENCE_FAILED, "Failed to read in Reference Link information."},
    {IDS_DELETE_NEW_REFERENCE_FAILED, "Failed to delete newly created Reference Link."},
    {IDS_EXPAND_ALL_FAILED_COMPILE,
     "Unable to expand all Template Reference Links! Compilation will now stop."},
    {IDS_SAVE_BEFORE_EXPANDED,
     "This block will be automatically saved before changing to Expanded mode.  Do you wish to "
     "continue?"},
    {IDS_SAVE_BEFORE_LAST_CLEAN_COMPILE,
     "This block will be automatically saved before changing to View Last Clean Compile mode.  Do "
     "you wish to continue?"},
    {IDS_NO_LINKS_FOR_EXPANDED,
     "There are no Reference Links in this block.  View mode will not switch to Expanded mode."},
    {IDS_LINE_IS_LINK,
     "The line you have selected is a line containing a Reference Link.  The cursor will be moved "
     "down to the next valid line."},
    {IDS_LINK_COLOUR_ENTRY, "Reference Links"},
    {IDS_PASTE_REFERENCE_FAILED, "Paste of Reference Failed!"},
    {IDS_WRITE_REFERENCE_FAILED, "Unable to write to Reference Link object."},
    {IDS_QUESTION_COLOUR_ENTRY, "Substitution Questions"},
    {IDS_PATH_DOES_NOT_EXIST, "\nPath does not exist.\nPlease verify the correct path was given."},
    {IDS_MENU_PRINT_EXPANDED, "Print Expanded..."},
    {IDS_MENU_PRINT_SETUP, "Print Setup..."},
    {IDS_MENU_CUT, "Cut"},
    {IDS_MENU_PASTE, "Paste"},
    {IDS_UPDATE_REFERENCES_FAILED,
     "Database Abort Exception:  Unable to remove unused template reference links"},
    {IDS_MARKER_BYTE_IN_CODE,
     "The characters \xF0 and \xBA mark template reference links and \xA4 marks substitution "
     "questions: they cannot be used in code outside a link or a question."},
    {IDS_UNREADABLE_LINK, "THIS LINK CANNOT BE READ AND IS KEPT AS STORED: "},
    {IDS_LINK_NOT_CHANGED, "A reference link block is read-only: the command changed nothing."},
    {IDS_LINK_NOT_COMMENTED, "A reference link block cannot be commented: the command changed nothing."},
    {IDS_LINK_NOT_REMOVED,
     "A reference link block is not deleted line by line: select the whole block and press Delete."},
    {IDS_LINK_NOT_MOVED, "A reference link block is not moved by lines: the command changed nothing."},
    {IDS_LINK_NOT_DUPLICATED,
     "A reference link block is not duplicated by lines: copy and paste it to make a new link."},
    {IDS_LINK_NOT_JOINED, "A reference link block cannot be joined to another line: the command changed nothing."},
    {IDS_MARKER_NOT_CHANGED, "A substitution question marker is read-only: the command changed nothing."},
    {IDS_HEADER_NOT_CHANGED, "The first line of a SEQ block is its header: the command changed nothing."},
});

// Checks the table at compile time by comparing each entry's id with the one before it. If no
// neighbouring pair is out of order the whole table ascends, so one pass is enough. The ids come
// from several headers (command ids, string ids and the secedit strings), so a changed number in
// one of them can make this false without an edit here; the entry then has to move to its new
// place in the list.
constexpr bool IdsAscend()
{
    // Starts at 1 so that i - 1 always names an entry; a table with no entry or a single one
    // passes without a comparison.
    for (std::size_t i = 1; i < kEntries.size(); ++i) {
        // Equal ids fail as well as falling ones. Ids 160, 200, 200 would pass at i = 1 and fail
        // at i = 2: with a duplicate, the search in OwnString would find only the first of the
        // two, and the second text could not be reached through it.
        if (kEntries[i - 1].id >= kEntries[i].id)
            return false;
    }
    return true;
}
// Stops the build rather than letting a misplaced entry through. At run time the mistake would be
// quiet: a binary search over unordered ids can step past an entry that is present, and OwnString
// would answer as if the id were unknown. Only the ids are checked, not the texts or their
// placeholders.
static_assert(IdsAscend(), "string table entries must be ordered by ascending id");

} // namespace

// Gives the whole table, in ascending id order, as a view without a copy. The array is a
// compile-time constant with static storage, so the span stays valid for the whole run and the
// caller neither frees nor changes anything. Besides the component's own messages the table holds
// the document template string (id 160) and the secedit strings, so a caller that walks it gets
// these too.
std::span<const StringEntry> StringTableEntries()
{
    // The array converts to a span by itself and brings its length along, so adding an entry needs
    // no count changed.
    return kEntries;
}

// Finds the built-in text of an id without asking the framework. An id that is not in the table
// gives an empty view; since no entry has an empty text, an empty result means that the id is
// unknown. The text comes back raw: placeholders such as %1 or %d are left for the caller to fill,
// and the line feeds that separate parts, as between a menu prompt and its short form, are still
// in it.
std::string_view OwnString(UINT id)
{
    // A binary search needs about seven comparisons for this table of somewhat over a hundred
    // entries. It yields the first entry whose id is not below the wanted one, which is not yet a
    // match. The comparison takes an entry on the left and a plain id on the right, so no dummy
    // entry has to be made for the key. It must keep to the same ascending order that IdsAscend
    // checks.
    const auto* it = std::lower_bound(kEntries.begin(), kEntries.end(), id,
                                      [](const StringEntry& e, UINT key) { return e.id < key; });
    // There are two ways to miss. An id above the last entry's gives end(), which must be tested
    // first because it may not be dereferenced. Any other absent id lands on the next higher
    // entry: asking for 1 stops at the first entry, 160, and as the ids differ the result is the
    // empty view.
    if (it == kEntries.end() || it->id != id)
        return {};
    // The view refers to the table's constant text, so it outlives the call. The texts are not all
    // valid UTF-8: the message about marker characters holds the single bytes 0xF0, 0xBA and 0xA4,
    // so code that converts or measures a text must treat it as single-byte.
    return it->text;
}

// Gives the text of an id as a string of the caller's own. The framework's resources are asked
// first and the built-in table second, so a text found in the resources wins over the table's, and
// the table's entries can still be shown when that lookup finds nothing. An id that neither knows
// gives an empty string and no error, so a mistyped id shows up as a blank message. No
// placeholders are filled here either: the page number entry still reads Page: %d.
std::string LoadString(UINT id)
{
    std::string text;
    // The lookup writes into text and its result tells whether it succeeded; text is used only
    // then. Whatever a failed call left in it is dropped.
    if (AfxLoadString(id, text))
        return text;
    // The view is copied because the return type owns its characters; an empty view becomes an
    // empty string.
    return std::string(OwnString(id));
}

} // namespace quill
