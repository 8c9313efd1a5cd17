// What an editor offers its host for the whole configuration: Find in
// Configuration over the code of every object the user may read, an object
// at a time so that the host can show the lines as they come, say how far it
// has got and stop; Replace in Configuration, previewed whole and then saved
// an object at a time; and where a template or a substitution question is
// used.
// The host asks the editor for one (CHalvEditor::MakeConfigurationSearch).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct IHalvOutputWindow;

namespace corvo {

// The output window's tabs of the results.
inline constexpr const char* kFindTab = "Find";
inline constexpr const char* kWhereUsedTab = "Where Used";

// One line of a result: a line of an object's shown code.
struct FoundLine {
    std::string path;   // the host path that opens the object
    std::string name;   // the object's name
    std::string kind;   // "ST Code", "ST Template", "SEQ Block", "Text Object"
    int line = 0;       // zero-based line of the shown code
    int column = 0;     // zero-based
    std::string text;   // the line's text, or what the line holds (a link's name)
};

struct FindRequest {
    std::string pattern;
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
    std::string within;  // identifier string of the area searched; empty: the whole configuration
    int kind = -1;       // code object kind number (0 to 3); -1: every kind
};

// What replacing would do to one object: each change as the line before and
// after it, the hits in protected text (link lines, question markers) that
// stay as they are, and what the save marks ("template T marked invalid").
struct ReplaceChange {
    FoundLine before;
    std::string after;
};

struct ObjectReplacePreview {
    std::string path;
    std::string name;
    std::string kind;
    std::vector<ReplaceChange> changes;
    std::vector<FoundLine> protectedHits;
    std::vector<std::string> marks;
};

// What became of one object: saved with `replaced` changes, or left as it
// was for `reason` ("read-only", "no Write right", "held by USER ...",
// "open with changes not saved", ...).
struct ReplaceOutcome {
    bool saved = false;
    std::size_t replaced = 0;
    std::string reason;
};

class ConfigurationSearch {
public:
    virtual ~ConfigurationSearch() = default;
    // Lists the objects to search; false, with the reason in `error`, for a
    // pattern that does not compile or an area that is no object.
    virtual bool Start(const FindRequest& request, std::string& error) = 0;
    // Searches the next object and appends its lines to `lines` (one for each
    // line of its code that holds a match); false when every object has been
    // searched.
    virtual bool Next(std::vector<FoundLine>& lines) = 0;
    virtual std::size_t Done() const = 0;
    virtual std::size_t Total() const = 0;
    // The links made from the template `oid` (or answering the question
    // `oid`), as lines of the objects that hold them (text: the link's name);
    // false, with the reason, when `oid` is neither.
    virtual bool WhereUsed(const std::string& oid, std::vector<FoundLine>& lines, std::string& error) = 0;
    // The preview of replacing the matches of `request` by `replacement`
    // ("$1", "${name}" and "$$" filled in for a regular expression): every
    // object in scope with a hit. False, with the reason, for a pattern or
    // replacement that is not valid.
    virtual bool PreviewReplace(const FindRequest& request, const std::string& replacement,
                                std::vector<ObjectReplacePreview>& objects, std::string& error) = 0;
    // Makes the changes of the last preview's object `index` and saves it as
    // the editor saves (its locks and rights); the matches are found again,
    // so that code changed since the preview is changed as it is now. An
    // object open in a window is changed there; one opened for the change
    // is closed again.
    virtual ReplaceOutcome Replace(std::size_t index) = 0;
};

// "NAME (KIND) LINE: text", the line one-based: a line as the Find and Where
// Used tabs of the output window show it.
std::string FoundLineText(const FoundLine& found);
// The Where Used tab's first line: "PID_TMPL: 2 links".
std::string WhereUsedHeading(const std::string& name, std::size_t links);
// "NAME (KIND): saved, 2 replaced" or "NAME (KIND): not changed: REASON".
std::string ReplaceOutcomeText(const ObjectReplacePreview& object, const ReplaceOutcome& outcome);

// Puts `lines` on the output window's tab `tab` (cleared and selected
// first when `fresh`), each leading to its object at its line for the
// editor `editorName`.
void ShowFoundLines(IHalvOutputWindow& output, const std::string& tab, const std::vector<FoundLine>& lines,
                    const std::string& editorName, bool fresh);
// One line without a target (a heading or a summary) on the tab.
void ShowNote(IHalvOutputWindow& output, const std::string& tab, const std::string& text);

}  // namespace corvo
