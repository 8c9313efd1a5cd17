// The symbolic ids of quill script: every name gives the number its command,
// dialog or control has, and every id the component's headers define has a
// name.
#include "host/cli/commands/ResourceNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

// Checks the names a script may use for commands, dialogs and controls from two sides. kExpected
// pins the number of each name and, by its size, how many names there are; the last test reads the
// headers' source text and asks for a name for each id constant it finds there. A new id in those
// headers therefore needs three places to agree: its constant, its name behind
// cli::IdOfResourceName and its row in kExpected.
struct Expected {
    const char* name;
    UINT id;
};

// The numbers are written out instead of taken from the header constants, so a renumbered constant
// fails here and doesn't change what a script means unseen. A name must stand here once, as the
// size of the table is compared below, but numbers may repeat: 420 is both IDC_GOTO_LINE and
// IDC_PRINT_LINE_NUMBERS, and 1 is both IDOK and IDC_FIND_NEXT. So a name leads to one number,
// while a number doesn't always lead back to one name.
const Expected kExpected[] = {
        {"ID_EDIT_TOGGLE_COMMENT", 34100},
        {"ID_EDIT_DELETE_LINE", 34101},
        {"ID_EDIT_MOVE_LINES_UP", 34102},
        {"ID_EDIT_MOVE_LINES_DOWN", 34103},
        {"ID_EDIT_DUPLICATE_LINES", 34104},
        {"ID_EDIT_JOIN_LINES", 34105},
        {"ID_EDIT_UPPER_CASE", 34106},
        {"ID_EDIT_LOWER_CASE", 34107},
        {"ID_EDIT_DELETE_WORD_LEFT", 34108},
        {"ID_EDIT_DELETE_WORD_RIGHT", 34109},
        {"ID_EDIT_FIND_NEXT", 34110},
        {"ID_EDIT_FIND_PREVIOUS", 34111},
        {"ID_EDIT_FIND_WORD", 34112},
        {"ID_EDIT_MATCHING_PAIR", 34113},
        {"ID_VIEW_ZOOM_IN", 34120},
        {"ID_VIEW_ZOOM_OUT", 34121},
        {"ID_VIEW_ZOOM_RESET", 34122},
        {"ID_VIEW_WHITESPACE", 34123},
        {"ID_VIEW_FOLD", 34124},
        {"ID_VIEW_UNFOLD", 34125},
        {"ID_VIEW_UNFOLD_ALL", 34126},
        {"ID_EDIT_AUTO_CLOSE", 34127},
        {"ID_VIEW_WORD_WRAP", 34128},
        {"ID_FILE_NEW", 57600},
        {"ID_FILE_OPEN", 57601},
        {"ID_FILE_CLOSE", 57602},
        {"ID_FILE_SAVE", 57603},
        {"ID_FILE_SAVE_AS", 57604},
        {"ID_FILE_PAGE_SETUP", 57605},
        {"ID_FILE_PRINT_SETUP", 57606},
        {"ID_FILE_PRINT", 57607},
        {"ID_FILE_PRINT_DIRECT", 57608},
        {"ID_FILE_PRINT_PREVIEW", 57609},
        {"ID_FILE_MRU_FILE1", 57616},
        {"ID_EDIT_CLEAR", 57632},
        {"ID_EDIT_COPY", 57634},
        {"ID_EDIT_CUT", 57635},
        {"ID_EDIT_FIND", 57636},
        {"ID_EDIT_PASTE", 57637},
        {"ID_EDIT_REPLACE", 57641},
        {"ID_EDIT_SELECT_ALL", 57642},
        {"ID_EDIT_UNDO", 57643},
        {"ID_EDIT_REDO", 57644},
        {"ID_WINDOW_NEW", 57648},
        {"ID_APP_ABOUT", 57664},
        {"ID_APP_EXIT", 57665},
        {"ID_HELP_FINDER", 57667},
        {"ID_HELP", 57670},
        {"ID_VIEW_TOOLBAR", 59392},
        {"ID_VIEW_STATUS_BAR", 59393},
        {"ID_FILE_INSERT_ASCII", 1012},
        {"ID_FILE_SAVE_AS_ASCII", 1009},
        {"ID_FILE_IMPORT", 33000},
        {"ID_FILE_EXPORT", 33001},
        {"ID_FILE_PRINT_EXPANDED", 1017},
        {"ID_EDIT_FIND_REPLACE", 33010},
        {"ID_EDIT_REMOVE_BOOKMARKS", 1061},
        {"ID_EDIT_WHERE_USED", 33011},
        {"ID_EDIT_FIND_IN_CONFIGURATION", 33024},
        {"ID_EDIT_REPLACE_IN_CONFIGURATION", 33027},
        {"ID_EDIT_NAVIGATE_BACK", 33025},
        {"ID_TOOLS_OPEN_TEMPLATE", 33026},
        {"ID_EDIT_TOGGLE_BOOKMARK", 1062},
        {"ID_EDIT_NEXT_BOOKMARK", 1063},
        {"ID_EDIT_PREVIOUS_BOOKMARK", 1064},
        {"ID_EDIT_GOTO_LINE", 33023},
        {"ID_TOOLS_BACKUP", 33023},
        {"ID_EDIT_COPY_REFERENCE_LINK", 59404},
        {"ID_EDIT_PASTE_REFERENCE_LINK", 59405},
        {"ID_VIEW_PROJECT_NAVIGATOR", 33013},
        {"ID_VIEW_PALETTE", 33014},
        {"ID_VIEW_OUTPUT_WINDOW", 33015},
        {"ID_VIEW_OUTLINE", 33040},
        {"ID_EDIT_GO_TO_DEFINITION", 33041},
        {"ID_VIEW_EXPANDED", 1011},
        {"ID_VIEW_EDIT_HERE", 33050},
        {"ID_EDIT_FIND_REFERENCES", 33051},
        {"ID_EDIT_RENAME_SYMBOL", 33052},
        {"ID_VIEW_LAST_CLEAN_COMPILE", 1045},
        {"ID_VIEW_SUBSTITUTION_QUESTION", 1013},
        {"ID_VIEW_SUBSTITUTION_MANAGER", 1018},
        {"ID_TOOLS_CUSTOMIZE", 33017},
        {"ID_TOOLS_OPTIONS", 33018},
        {"ID_TOOLS_EDITOR_OPTIONS", 1007},
        {"ID_TOOLS_SYNTAX_CHECK", 1014},
        {"ID_TOOLS_SYNTAX_CHECK_AND_COMPILE", 1015},
        {"ID_TOOLS_COMPILE", 59413},
        {"ID_TOOLS_INSTANCE_WIZARD", 1019},
        {"ID_TOOLS_MODIFY_REFERENCE", 1020},
        {"ID_TOOLS_CONVERT_LINK", 1021},
        {"ID_TOOLS_SCOPE_PARAMETERS", 1022},
        {"ID_TOOLS_EXPAND_COLLAPSE", 1028},
        {"ID_TOOLS_RESERVED_LINK_ITEM", 1029},
        {"ID_WINDOW_CLOSE_ALL", 33019},
        {"ID_VIEW_LIVE_CHECK", 33030},
        {"ID_HELP_CONTENTS", 33020},
        {"ID_HELP_WHATS_THIS", 33021},
        {"ID_INDICATOR_LINE_COL", 22579},
        {"IDD_GOTO_LINE", 151},
        {"IDC_GOTO_LINE", 420},
        {"IDC_GOTO_LABEL", 421},
        {"IDD_PRINT_EXPANDED", 152},
        {"IDC_PRINT_LINE_NUMBERS", 420},
        {"IDC_PRINT_EXPANDED_LINKS", 423},
        {"IDC_PRINT_CROSS_REFERENCE", 424},
        {"IDC_PRINT_OPTIONS_GROUP", 427},
        {"IDC_PRINT_WARNING_GROUP", 428},
        {"IDC_PRINT_WARNING_TEXT", 483},
        {"IDC_PRINT_CANCEL", 1003},
        {"IDC_PRINT", 1004},
        {"IDD_EDITOR_OPTIONS", 156},
        {"IDC_KEYWORD_COLORING", 410},
        {"IDC_TAB_SIZE", 426},
        {"IDC_SET_KEYWORD_COLORING", 500},
        {"IDD_SCOPE_PARAMETERS", 159},
        {"IDC_PARAMETER_LIST", 474},
        {"IDC_INSERT_PARAMETER", 484},
        {"IDD_FIND", 22701},
        {"IDD_REPLACE", 22702},
        {"IDC_FIND_WHAT", 1152},
        {"IDC_REPLACE_WITH", 1153},
        {"IDC_WHOLE_WORD", 1040},
        {"IDC_MATCH_CASE", 1041},
        {"IDC_REGEX", 1042},
        {"IDC_UP", 1056},
        {"IDC_DOWN", 1057},
        {"IDC_IN_SELECTION", 1058},
        {"IDC_WHOLE_FILE", 1059},
        {"IDC_MARK_ALL", 1024},
        {"IDC_REPLACE", 1025},
        {"IDC_REPLACE_ALL", 1026},
        {"IDC_FIND_NEXT", 1},
        {"IDD_LANG_CONFIG", 22700},
        {"IDC_COLOR_LIST", 1100},
        {"IDC_FOREGROUND", 1101},
        {"IDC_FOREGROUND_VALUE", 1102},
        {"IDC_FOREGROUND_AUTO", 1103},
        {"IDC_BACKGROUND", 1104},
        {"IDC_BACKGROUND_VALUE", 1105},
        {"IDC_BACKGROUND_AUTO", 1106},
        {"IDC_FONT_NAME", 1107},
        {"IDC_FONT_SIZE", 1108},
        {"IDC_CHOOSE_FONT", 1109},
        {"IDC_SAMPLE", 1110},
        {"IDC_RESET_ALL", 1111},
        {"IDOK", 1},
        {"IDCANCEL", 2},
};

TEST(ResourceNames, EveryNameGivesItsNumber)
{
    for (const Expected& e : kExpected) {
        std::optional<UINT> id = cli::IdOfResourceName(e.name);
        // Stops at the first unknown name, because the next line reads the value of the optional.
        ASSERT_TRUE(id.has_value()) << e.name;
        EXPECT_EQ(*id, e.id) << e.name;
    }
    // All the rows were found by now, so equal counts mean there is no name beyond them; a name
    // added without a row here fails at this line.
    EXPECT_EQ(cli::ResourceNames().size(), std::size(kExpected));
    EXPECT_FALSE(cli::IdOfResourceName("ID_NO_SUCH_COMMAND").has_value());
    // Names are matched with their case: ID_EDIT_FIND is in the table, its lower-case form is no
    // name.
    EXPECT_FALSE(cli::IdOfResourceName("id_edit_find").has_value());
}

TEST(ResourceNames, GoToLineAndBackupShareTheirId)
{
    // An empty optional is unequal to any number, so a missing name fails here without its value
    // being read. Both names have to keep the number; neither may push out the other.
    EXPECT_EQ(cli::IdOfResourceName("ID_EDIT_GOTO_LINE"), 33023u);
    EXPECT_EQ(cli::IdOfResourceName("ID_TOOLS_BACKUP"), 33023u);
}

// A command or dialog id added to the component's headers without a name
// would leave scripts with its bare number.
TEST(ResourceNames, EveryIdOfTheComponentsHeadersHasItsName)
{
    // Group 1 is the whole name, 2 its prefix and 3 the number. Only constants written like
    // "constexpr UINT ID_X = 123;", decimal and with single spaces, are found, so a new id must
    // keep this form to be checked. IDOK and IDCANCEL have no underscore after a prefix and rest
    // on the table alone.
    const std::regex constant(R"(constexpr UINT ((ID|IDD|IDC)_[A-Z0-9_]+) = (\d+);)");
    // Ids defined in another header are not looked at until that header is added to this list.
    for (const char* header : {"quill/resources/CommandIds.h", "quill/resources/DialogIds.h", "platform/edit/SECEditCommands.h"}) {
        std::ifstream in(std::string(QUILL_SOURCE_DIR) + "/" + header);
        // Without this stop an unreadable header would be an empty text with no matches, and the
        // test would pass having checked nothing in it.
        ASSERT_TRUE(in) << header;
        std::stringstream text;
        text << in.rdbuf();
        // Kept in a variable because the regex iterator and its matches point into the string; a
        // temporary from text.str() would be gone while they still use it.
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), constant), end; it != end; ++it) {
            const std::string name = (*it)[1];
            // EXPECT goes on after a miss, so one run lists all the ids found without a name or
            // with another number.
            EXPECT_EQ(cli::IdOfResourceName(name), static_cast<UINT>(std::stoul((*it)[3]))) << header << ": " << name;
        }
    }
}

}  // namespace
