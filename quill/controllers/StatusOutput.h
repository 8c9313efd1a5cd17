// The compile status text as output-window lines: each line with its CR LF,
// the object it speaks of (its message target), and its shown text with the
// object identifiers taken out. A line "(LINE:FIELD:IDENTIFIER) ..." leads to
// that identifier and is shown without ":IDENTIFIER"; "(FIELD)" leads back to
// the SEQ block; "<LINE:NAME>" leads to the text object NAME; "<>" to the
// block; any other line keeps the target of the line before it. The lines end
// at the first line that begins with a byte a status text may not hold.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::controllers {

struct StatusLine {
    std::string text;
    std::string target;
};

// The identifier string of the text object named `name`.
using TextObjectLookup = std::function<std::string(const std::string& name)>;

// Whether `c` may begin a status line.
bool IsStatusTextChar(char c);

std::vector<StatusLine> SplitStatusText(std::string_view text, const std::string& blockOid,
                                        const TextObjectLookup& lookup);

}  // namespace quill::controllers
