/*
 * Turns stimulus text and single NAME=VALUE@TIME settings into changes for a simulator's inputs.
 * Reading checks only the form and keeps names and values as text; Resolve then looks the name up
 * in a program and converts the value to the slot's type. On failure the result is a message that
 * starts with the source of the input, on success it is empty.
 */
#include "platform/seqsim/Stimulus.h"

#include <algorithm>

namespace seqsim {
namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // A '\r' is cut only at the end, where lines ending in CR LF leave one.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The next word of `text`, which loses it and the blanks after it.
std::string_view Word(std::string_view& text)
{
    // Without a blank, find_first_of gives npos and min turns that into the whole text; an empty
    // text gives an empty word, which IsName refuses.
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    const std::string_view word = text.substr(0, end);
    text = Trim(text.substr(end));
    return word;
}

bool IsName(std::string_view word)
{
    if (word.empty() || (word[0] >= '0' && word[0] <= '9'))
        return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '[' || c == ']';
    });
}

}  // namespace

std::optional<std::string> ReadStimulus(std::string_view text, const std::string& file, bool tagsOnly, Stimulus& out)
{
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = Trim(text.substr(0, end));
        // Skips the newline too; min covers a last line that has none.
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = file + ":" + std::to_string(number) + ": ";
        const std::string_view first = Word(line);
        if (first == "tag") {
            const std::string_view name = Word(line);
            const std::string_view type = Word(line);
            const std::optional<Type> t = TypeFromName(type);
            // Word trims what it leaves, so anything still in line is a surplus word.
            if (!IsName(name) || !t || !line.empty())
                return where + "expected 'tag NAME TYPE' with an elementary type (BOOL, INT, REAL, TIME, ...)";
            out.tags.push_back(TagType{std::string(name), *t});
            continue;
        }
        if (tagsOnly)
            return where + "expected 'tag NAME TYPE'";
        const std::optional<std::int64_t> time = ParseDuration(first);
        const std::string_view name = Word(line);
        if (!time || *time < 0 || !IsName(name) || line.empty())
            return where + "expected 'TIME NAME VALUE' (a time such as 1s or 250ms) or 'tag NAME TYPE'";
        // The value is the whole rest of the line, inner blanks included, and a '#' in it starts
        // no comment: '1s Name a b' gives the value 'a b'. Changes read before a bad line stay in
        // out.
        out.changes.push_back(
            StimulusChange{file + ":" + std::to_string(number), *time, std::string(name), std::string(line)});
    }
    return std::nullopt;
}

std::optional<std::string> ReadSetting(std::string_view setting, StimulusChange& out)
{
    out.source = "--set " + std::string(setting);
    const std::size_t equal = setting.find('=');
    // The first '=' ends the name and the last '@' starts the time, so 'Name=a@b@1s' gives 'a@b'
    // at 1s. A value that holds an '@' therefore needs a time after it.
    const std::size_t at = setting.rfind('@');
    const std::string_view name = setting.substr(0, std::min(equal, setting.size()));
    if (equal == std::string_view::npos || !IsName(name))
        return out.source + ": expected NAME=VALUE@TIME";
    const std::size_t valueEnd = at == std::string_view::npos || at < equal ? setting.size() : at;
    out.name = std::string(name);
    out.value = std::string(setting.substr(equal + 1, valueEnd - equal - 1));
    out.time = 0;
    if (valueEnd < setting.size()) {
        const std::optional<std::int64_t> time = ParseDuration(setting.substr(valueEnd + 1));
        if (!time || *time < 0)
            return out.source + ": expected a time after '@', such as 1s or 250ms";
        out.time = *time;
    }
    if (out.value.empty())
        return out.source + ": expected a value after '='";
    return std::nullopt;
}

std::optional<std::string> Resolve(const Program& program, const StimulusChange& change, Change& out)
{
    // FindSlot ignores letter case, so the later messages use the program's own spelling.
    const int slot = program.FindSlot(change.name);
    if (slot < 0)
        return change.source + ": '" + change.name + "' is not a name of the block";
    const Slot& s = program.variables[static_cast<std::size_t>(slot)];
    if (s.readOnly)
        return change.source + ": '" + s.name + "' cannot be set: it is read-only";
    std::string text;
    const std::optional<Cell> value = ParseValue(s.type, change.value, &text);
    if (!value)
        return change.source + ": '" + change.value + "' is not a value of " + s.name + "'s type " +
               std::string(TypeName(s.type));
    // out is written only once all checks have passed.
    out = Change{change.time, slot, *value, std::move(text)};
    return std::nullopt;
}

}  // namespace seqsim
