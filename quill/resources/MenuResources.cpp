// The menus and the toolbar of the component: the document template's menu
// bar and toolbar, and the context menus the link and template controllers
// choose by the selected link. The items' keys come from the shortcut table
// (platform/afx/Shortcuts.h).
#include "quill/resources/CommandIds.h"
#include "quill/resources/ResourceModule.h"

namespace quill {
namespace {

using Item = afx::MenuTemplateItem;

// Makes an item that sends a command: it has an id and no sub-items. The braces fill the
// framework's item struct by position, so the values here and in Popup must follow its field
// order.
Item Command(const char* text, UINT id)
{
    return Item{text, id, 0, false, {}};
}

// Makes an item that opens a submenu. It has id 0 because it sends no command itself; its content
// is the item list. The list is taken by value and moved on, so nested calls such as Bookmarks
// inside Edit pass their items up without another copy at that step.
Item Popup(const char* text, std::vector<Item> items)
{
    return Item{text, 0, 0, false, std::move(items)};
}

afx::MenuTemplate TemplateMenuBar()
{
    const Item sep = Item::Separator();
    afx::MenuTemplate menu;
    // Popups and items appear in the order written. Take care when handling or graying items by
    // id: Remove All Bookmarks stands both in Edit and in its Bookmarks submenu, and Go To Line
    // and Backup both carry 33023, so the id alone does not tell which item was picked.
    menu.items = {
        Popup("&File", {Command("&Close", ID_FILE_CLOSE), Command("&Save", ID_FILE_SAVE), sep,
                        Command("Insert ASCII File...", ID_FILE_INSERT_ASCII),
                        Command("Save As ASCII File...", ID_FILE_SAVE_AS_ASCII), sep,
                        Command("&Import...", ID_FILE_IMPORT), Command("&Export...", ID_FILE_EXPORT), sep,
                        Command("&Print...", ID_FILE_PRINT),
                        Command("Print Expanded...", ID_FILE_PRINT_EXPANDED),
                        Command("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                        Command("P&rint Setup...", ID_FILE_PRINT_SETUP), sep,
                        Command("Recent File", ID_FILE_MRU_FILE1), sep, Command("E&xit", ID_APP_EXIT)}),
        Popup("&Edit", {Command("&Undo", ID_EDIT_UNDO), Command("&Redo", ID_EDIT_REDO), sep,
                        Command("Cu&t", ID_EDIT_CUT), Command("&Copy", ID_EDIT_COPY),
                        Command("&Paste", ID_EDIT_PASTE),
                        Command("Select All", ID_EDIT_SELECT_ALL), sep,
                        Command("&Find...", ID_EDIT_FIND),
                        Command("Find and R&eplace...", ID_EDIT_FIND_REPLACE),
                        Command("Find &Next", ID_EDIT_FIND_NEXT), Command("Find Pre&vious", ID_EDIT_FIND_PREVIOUS),
                        Command("Find Word at &Caret", ID_EDIT_FIND_WORD),
                        Command("Go to Matc&hing Bracket", ID_EDIT_MATCHING_PAIR),
                        Command("Re&move All Bookmarks", ID_EDIT_REMOVE_BOOKMARKS),
                        Popup("Boo&kmarks", {Command("&Toggle Bookmark", ID_EDIT_TOGGLE_BOOKMARK),
                                             Command("&Next Bookmark", ID_EDIT_NEXT_BOOKMARK),
                                             Command("&Previous Bookmark", ID_EDIT_PREVIOUS_BOOKMARK), sep,
                                             Command("Re&move All Bookmarks", ID_EDIT_REMOVE_BOOKMARKS)}),
                        Popup("&Lines", {Command("Toggle &Comment", ID_EDIT_TOGGLE_COMMENT),
                                         Command("&Delete Line", ID_EDIT_DELETE_LINE),
                                         Command("Move Lines &Up", ID_EDIT_MOVE_LINES_UP),
                                         Command("Move Lines Do&wn", ID_EDIT_MOVE_LINES_DOWN),
                                         Command("D&uplicate Lines", ID_EDIT_DUPLICATE_LINES),
                                         Command("&Join Lines", ID_EDIT_JOIN_LINES), sep,
                                         Command("Upper C&ase", ID_EDIT_UPPER_CASE),
                                         Command("&Lower Case", ID_EDIT_LOWER_CASE), sep,
                                         Command("Delete Word &Left", ID_EDIT_DELETE_WORD_LEFT),
                                         Command("Delete Word &Right", ID_EDIT_DELETE_WORD_RIGHT)}),
                        Command("Auto-Close &Brackets and Quotes", ID_EDIT_AUTO_CLOSE),
                        Command("&Where Used...", ID_EDIT_WHERE_USED),
                        Command("Find in Confi&guration...", ID_EDIT_FIND_IN_CONFIGURATION),
                        Command("Replace &in Configuration...", ID_EDIT_REPLACE_IN_CONFIGURATION), sep,
                        Command("&Go To Line...", ID_EDIT_GOTO_LINE),
                        Command("Go to &Definition", ID_EDIT_GO_TO_DEFINITION),
                        Command("Find Re&ferences", ID_EDIT_FIND_REFERENCES),
                        Command("Re&name Symbol...", ID_EDIT_RENAME_SYMBOL)}),
        Popup("&View", {Command("&Status Bar", ID_VIEW_STATUS_BAR),
                        Command("&Project Navigator", ID_VIEW_PROJECT_NAVIGATOR),
                        Command("Palette", ID_VIEW_PALETTE), Command("Output Window", ID_VIEW_OUTPUT_WINDOW),
                        Command("O&utline", ID_VIEW_OUTLINE), sep,
                        Command("Zoom &In", ID_VIEW_ZOOM_IN), Command("Zoom &Out", ID_VIEW_ZOOM_OUT),
                        Command("&Reset Zoom", ID_VIEW_ZOOM_RESET), Command("Show &Whitespace", ID_VIEW_WHITESPACE),
                        Command("Word Wra&p", ID_VIEW_WORD_WRAP), sep,
                        Command("&Fold Block", ID_VIEW_FOLD), Command("U&nfold Block", ID_VIEW_UNFOLD),
                        Command("Unfold &All", ID_VIEW_UNFOLD_ALL), sep,
                        Command("&Toolbars...", ID_VIEW_TOOLBAR)}),
        Popup("&Tools", {Command("&Customize...", ID_TOOLS_CUSTOMIZE), Command("&Options...", ID_TOOLS_OPTIONS),
                         Command("S&T Editor Options...", ID_TOOLS_EDITOR_OPTIONS), sep,
                         Command("Backup...", ID_TOOLS_BACKUP)}),
        Popup("&Window", {Command("&New Window", ID_WINDOW_NEW), Command("&Close All", ID_WINDOW_CLOSE_ALL)}),
        Popup("&Help", {Command("Vedra Help ", ID_HELP), Command("Contents and Index", ID_HELP_CONTENTS),
                        Command("What's This", ID_HELP_WHATS_THIS), sep,
                        Command("&About Vedra...", ID_APP_ABOUT)}),
    };
    return menu;
}

// A context menu resource: one popup holding the items, which the controller
// shows with the popup's own menu.
// Every context menu starts with the clipboard commands, above the link
// and question commands.
afx::MenuTemplate ContextMenu(std::vector<Item> items)
{
    // With one extra item the popup ends up with six entries: these four, a separator and the
    // item.
    std::vector<Item> all = {Command("Cu&t", ID_EDIT_CUT), Command("&Copy", ID_EDIT_COPY),
                             Command("&Paste", ID_EDIT_PASTE), Command("Select &All", ID_EDIT_SELECT_ALL)};
    // The separator is added only when something follows it; the text object's menu passes an
    // empty list and so ends with Select All.
    if (!items.empty())
        all.push_back(Item::Separator());
    all.insert(all.end(), items.begin(), items.end());
    afx::MenuTemplate menu;
    // The commands lie one level down, in the template's single popup, not in the template's own
    // item list.
    menu.items = {Popup("Context", std::move(all))};
    return menu;
}

// These items are shared by several context menus, so that their texts and ids agree between the
// two controllers. They are built by function calls at program start, so AddMenuResources must not
// be called from another file's static initializer, which may run before them.
const Item kInstanceWizard = Command("Instance Wizard...", ID_TOOLS_INSTANCE_WIZARD);
const Item kModifyReference = Command("Modify Template Reference...", ID_TOOLS_MODIFY_REFERENCE);
const Item kConvertLink = Command("Convert Link to Code", ID_TOOLS_CONVERT_LINK);
const Item kExpandCollapse = Command("Expand/Collapse Template", ID_TOOLS_EXPAND_COLLAPSE);
const Item kSubstitutionQuestion = Command("Substitution Question...", ID_VIEW_SUBSTITUTION_QUESTION);

} // namespace

// What a link context menu offers grows with the state of the selected link: the Instance Wizard
// is in each, a link to another version adds Modify Template Reference, and a valid link also adds
// conversion and expansion. The two controllers number the states in different orders (no link,
// invalid, other version and valid are 163, 165, 166, 168 for SEQ but 171, 172, 170, 169 for
// templates), so one set of ids cannot be computed from the other.
void AddMenuResources(afx::ResourceModule& module)
{
    module.AddMenu(IDR_QUILL_TEMPLATE, TemplateMenuBar());
    // The toolbar can share id 160 with the menu bar because it is added as another kind of
    // resource. Compile is reached by its button here; the menu bar above has no item for it.
    module.AddToolbar(IDR_QUILL_TEMPLATE, afx::ToolbarTemplate{16, 15, {ID_TOOLS_COMPILE, ID_APP_ABOUT}});

    module.AddMenu(IDR_SEQ_CONTEXT_NO_LINK, ContextMenu({kInstanceWizard}));
    module.AddMenu(IDR_SEQ_CONTEXT_INVALID, ContextMenu({kInstanceWizard}));
    // Convert and Expand are left out for this state. The string table's message for a modified
    // template likewise asks the user to run Modify Template Reference before working on the link.
    module.AddMenu(IDR_SEQ_CONTEXT_OTHER_VERSION, ContextMenu({kInstanceWizard, kModifyReference}));
    module.AddMenu(IDR_SEQ_CONTEXT_VALID,
                   ContextMenu({kInstanceWizard, kModifyReference, kConvertLink, kExpandCollapse}));

    module.AddMenu(IDR_TEXT_CONTEXT, ContextMenu({}));

    // Of the template controller's menus, only this one and the one for an invalid link offer
    // Substitution Question; for the other two states the link commands take its place.
    module.AddMenu(IDR_TEMPLATE_CONTEXT_NO_LINK, ContextMenu({kInstanceWizard, kSubstitutionQuestion}));
    module.AddMenu(IDR_TEMPLATE_CONTEXT_INVALID, ContextMenu({kInstanceWizard, kSubstitutionQuestion}));
    module.AddMenu(IDR_TEMPLATE_CONTEXT_OTHER_VERSION, ContextMenu({kInstanceWizard, kModifyReference}));
    module.AddMenu(IDR_TEMPLATE_CONTEXT_VALID,
                   ContextMenu({kInstanceWizard, kModifyReference, kConvertLink, kExpandCollapse}));
}

} // namespace quill
