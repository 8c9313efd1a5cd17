/*
 * Expands a table of statement and SFC skeletons into completions, fitting each to the indentation
 * of the place and noting where the caret goes.
 */
#include "platform/seqcheck/NavigationParts.h"

namespace seqcheck::nav {
namespace {

// A skeleton's lines: '\n' starts a line at the place's indentation, '\t'
// indents one step more, '|' is where the caret goes.
struct Shape {
    const char* label;
    const char* detail;
    const char* lines;
};

constexpr Shape kShapes[] = {
    {"IF ... END_IF", "IF statement", "IF | THEN\n\t\nEND_IF;"},
    {"CASE ... END_CASE", "CASE statement", "CASE | OF\n\t\nEND_CASE;"},
    {"FOR ... END_FOR", "FOR loop", "FOR | := 1 TO 10 DO\n\t\nEND_FOR;"},
    {"WHILE ... END_WHILE", "WHILE loop", "WHILE | DO\n\t\nEND_WHILE;"},
    {"REPEAT ... END_REPEAT", "REPEAT loop", "REPEAT\n\t|\nUNTIL FALSE\nEND_REPEAT;"},
    {"STEP ... END_STEP", "SFC step", "STEP |:\nEND_STEP"},
    {"TRANSITION ... END_TRANSITION", "SFC transition", "TRANSITION FROM | TO  := TRUE;\nEND_TRANSITION"},
    {"ACTION ... END_ACTION", "SFC action", "ACTION |:\n\t\nEND_ACTION"},
};

}  // namespace

std::vector<Completion> Skeletons(std::string_view indent)
{
    // One tab anywhere in `indent` makes the step a tab; otherwise, also for an empty `indent`, it
    // is four spaces.
    const std::string step = indent.find('\t') != std::string_view::npos ? "\t" : "    ";
    std::vector<Completion> skeletons;
    for (const Shape& shape : kShapes) {
        Completion c{shape.label, shape.detail, Completion::Skeleton, {}, 0};
        // The caret is an offset into the expanded text, so it is taken while that text grows: 3
        // for "IF | THEN", and 11 for REPEAT with an empty `indent` (7 bytes up to the newline,
        // then 4 spaces). The first line gets no indentation, only those after a '\n'.
        for (const char* p = shape.lines; *p != '\0'; ++p) {
            if (*p == '\n')
                c.insert.append("\n").append(indent);
            else if (*p == '\t')
                c.insert.append(step);
            else if (*p == '|')
                c.caret = c.insert.size();
            else
                c.insert.push_back(*p);
        }
        skeletons.push_back(std::move(c));
    }
    return skeletons;
}

}  // namespace seqcheck::nav
