// The checker reads headers whose keyword names the framework's TRUE and
// FALSE macros would spell over: its headers come first.
#include "platform/seqcheck/Navigation.h"
#include "platform/seqcheck/NavigationRename.h"

#include "platform/symbols/CodeSymbols.h"

#include "platform/base/CodeMarkers.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"

#include <cctype>

namespace symbols {
namespace {

// A model's code as the checker reads it, and the way between its lines and
// the shown ones.
struct CheckedCode {
    secedit::CheckedText checked;
    seqcheck::Model model;
    std::vector<int> checkedLineOf;  // per shown line, the checked line of its own code; -1 in a block

    // The shown place of a name of the checked text.
    ShownPlace Shown(const seqcheck::Name& name) const
    {
        // Names of the checked text count lines and columns from 1, shown places from 0. When the
        // text is not mapped, both have the same lines and this shift is all that is needed.
        ShownPlace place{name.line - 1, name.column - 1, static_cast<int>(name.text.size()), {}};
        if (!checked.mapped)
            return place;
        const std::size_t line = static_cast<std::size_t>(name.line - 1);
        // A line past the map has no shown counterpart and gives an empty place.
        if (line >= checked.lines.size())
            return {};
        place.line = checked.lines[line].line;
        place.link = checked.lines[line].within;
        // Code generated for a link has no column of its own on the shown line, so the place
        // points at the line's start.
        if (!place.link.empty())
            place.column = 0;
        return place;
    }
};

// Takes the checked text, builds the checker's model from it, and inverts the line map so that a
// shown position can be found in the checked text. The result reflects the code at the time of the
// call, so it must be read again after an edit.
std::unique_ptr<CheckedCode> ReadCode(SECEdit& model, bool seqBlock)
{
    auto code = std::make_unique<CheckedCode>();
    code->checked = model.GetCheckedText();
    code->model = seqcheck::BuildModel(code->checked.text,
                                       seqBlock ? seqcheck::Mode::SeqBlock : seqcheck::Mode::CompilationUnit);
    code->checkedLineOf.assign(static_cast<std::size_t>(model.GetLineCount()), -1);
    // Without a map a shown line is its own checked line. With one, each line starts at -1 and
    // only the loop below fills it in.
    for (std::size_t i = 0; i < code->checkedLineOf.size(); ++i)
        code->checkedLineOf[i] = code->checked.mapped ? -1 : static_cast<int>(i);
    for (std::size_t k = 0; code->checked.mapped && k < code->checked.lines.size(); ++k) {
        const secedit::ShownLine& shown = code->checked.lines[k];
        // Lines generated for a link are left out, so shown lines that have nothing but link code
        // keep -1 and cannot be picked for a rename.
        if (shown.within.empty() && shown.line >= 0 && shown.line < static_cast<int>(code->checkedLineOf.size()))
            code->checkedLineOf[static_cast<std::size_t>(shown.line)] = static_cast<int>(k);
    }
    return code;
}

// The symbol at a shown place, or -1 (also on a link's lines).
int SymbolAtShown(const CheckedCode& code, int line, int column)
{
    if (line < 0 || line >= static_cast<int>(code.checkedLineOf.size()))
        return -1;
    const int checkedLine = code.checkedLineOf[static_cast<std::size_t>(line)];
    if (checkedLine < 0)
        return -1;
    return seqcheck::SymbolAt(code.model, code.checked.text, seqcheck::OffsetAt(code.checked.text, checkedLine, column));
}

bool SameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is undefined for negative values other than EOF, hence the casts for bytes from
        // 0x80 up.
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Whether `text` holds `name` as a whole word, letter case ignored.
bool HoldsWord(std::string_view text, std::string_view name)
{
    // Checks the bytes on both sides of a match, so "Level" is found in "Level >= 80" but not in
    // "Level2". The bound is written as a sum because text.size() - name.size() would wrap for a
    // name longer than the text.
    for (std::size_t at = 0; at + name.size() <= text.size(); ++at) {
        if ((at == 0 || !IsWordByte(text[at - 1])) && SameWord(text.substr(at, name.size()), name) &&
            (at + name.size() == text.size() || !IsWordByte(text[at + name.size()])))
            return true;
    }
    return false;
}

// The link whose block answers a question with `name` (an answer line of a
// block reads "-> QUESTION-> ANSWER"), or "". A block is named by the link
// its generated code belongs to, else by its first line.
std::string LinkAnswering(SECEdit& model, const CheckedCode& code, std::string_view name)
{
    // First line of the block being read, or -1 outside one.
    int blockStart = -1;
    for (int line = 0; line < model.GetLineCount(); ++line) {
        std::string text;
        model.GetTextBlock(text, line, 0, line, -1);
        if (!text.empty() && text.front() == codetext::kLinkStart)
            blockStart = line;
        // Noted before the end marker resets blockStart, so that the closing line still counts as
        // part of its block.
        const bool inBlock = blockStart >= 0;
        if (inBlock && text.find(codetext::kLinkEnd) != std::string::npos)
            blockStart = -1;
        // Starting at 2 skips the arrow that opens the line and finds the one before the answer.
        // In "-> Tank-> Level" the text searched for the name is "Level", so a name in the
        // question does not count.
        const std::size_t answer = inBlock ? text.find("-> ", 2) : std::string::npos;
        if (answer == std::string::npos || !HoldsWord(std::string_view(text).substr(answer + 3), name))
            continue;
        const int first = blockStart >= 0 ? blockStart : line;
        for (const secedit::ShownLine& shown : code.checked.lines) {
            if (shown.line == first && !shown.within.empty())
                return shown.within;
        }
        // No generated code belongs to this line, so it is named by its number, counted from 1 for
        // the reader.
        return "at line " + std::to_string(first + 1);
    }
    return {};
}

// The model's refusals count lines in the checked text: they are told
// with the shown lines.
std::string WithShownLines(const CheckedCode& code, const std::string& refusal)
{
    if (!code.checked.mapped)
        return refusal;
    std::string shown;
    std::size_t at = 0;
    for (std::size_t word = refusal.find("line "); word != std::string::npos; word = refusal.find("line ", at)) {
        std::size_t end = word + 5;
        while (end < refusal.size() && std::isdigit(static_cast<unsigned char>(refusal[end])) != 0)
            ++end;
        shown.append(refusal, at, word + 5 - at);
        at = end;
        // No digits follow: the words are already copied, and the search goes on behind them.
        if (end == word + 5)
            continue;
        const std::size_t line = std::stoul(refusal.substr(word + 5, end - word - 5));
        // A number outside the map is kept as it was.
        shown += line >= 1 && line <= code.checked.lines.size()
                     ? std::to_string(code.checked.lines[line - 1].line + 1)
                     : refusal.substr(word + 5, end - word - 5);
    }
    return shown.append(refusal, at, std::string::npos);
}

}  // namespace

// Places inside link blocks are included, with their link named, so a caller can tell them from
// places in the code around. Empty when no symbol stands at the position.
std::optional<SymbolPlaces> FindSymbol(SECEdit& model, bool seqBlock, int line, int column)
{
    const std::unique_ptr<CheckedCode> code = ReadCode(model, seqBlock);
    const int symbol = SymbolAtShown(*code, line, column);
    if (symbol < 0)
        return std::nullopt;
    SymbolPlaces found;
    found.name = std::string(code->model.symbols.Symbols()[static_cast<std::size_t>(symbol)].name.text);
    for (const seqcheck::Name& name : seqcheck::References(code->model, code->checked.text, symbol))
        found.places.push_back(code->Shown(name));
    return found;
}

// Answers an empty string on success, else the reason for refusing. Every check runs before the
// single edit at the end, so a refusal from them leaves the code untouched.
std::string RenameSymbol(SECEditController& controller, bool seqBlock, int line, int column,
                         const std::string& newName)
{
    SECEdit* model = controller.GetEditModel();
    if (model == nullptr)
        return "There is no code to rename in.";
    const std::unique_ptr<CheckedCode> code = ReadCode(*model, seqBlock);
    const int checkedLine = line >= 0 && line < static_cast<int>(code->checkedLineOf.size())
                                ? code->checkedLineOf[static_cast<std::size_t>(line)]
                                : -1;
    // Also reached when the line lies outside the code, since both cases give -1.
    if (checkedLine < 0)
        return "A reference link block is read-only: rename the name in the code around it.";
    const seqcheck::RenamePlan plan = seqcheck::PlanRename(
        code->model, code->checked.text, seqcheck::OffsetAt(code->checked.text, checkedLine, column), newName);
    if (!plan.refusal.empty())
        return WithShownLines(*code, plan.refusal);
    // front() needs a plan without a refusal to hold at least one place.
    const std::string_view oldName = plan.places.front().text;
    std::vector<SECEditLineColPair> ranges;
    for (const seqcheck::Name& name : plan.places) {
        const ShownPlace place = code->Shown(name);
        // One place inside a link refuses the whole rename; changing only the others would leave
        // the generated code with the old name.
        if (!place.link.empty())
            return std::string(oldName).append(" also stands in the code of the link ").append(place.link)
                .append(": it is not renamed (its template or answers would have to change too).");
        // The end column is one past the name: column 4 and length 5 give 4 to 9.
        ranges.push_back({{place.line, place.column}, {place.line, place.column + place.length}});
    }
    // The plan knows only names in the checked text. Answers are searched separately in the shown
    // block lines, since a link would otherwise go on answering with the old name.
    if (const std::string link = LinkAnswering(*model, *code, oldName); !link.empty())
        return std::string(oldName).append(" is an answer of the link ").append(link)
            .append(": it is not renamed (Modify Template Reference... changes the answer).");
    // All ranges go in one call because they are positions in the unchanged text; replacing them
    // one by one with a name of another length would shift later ones on the same line.
    if (!controller.ReplaceRanges(std::move(ranges), newName))
        return controller.GetStatusText().empty() ? "The code may not be changed now." : controller.GetStatusText();
    return {};
}

}  // namespace symbols
