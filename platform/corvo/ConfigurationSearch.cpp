/*
 * Formats search and replace results as single lines and writes them to tabs of the output window.
 * The wide strings passed to the window belong to local holders, so their pointers are valid only
 * until those holders leave scope.
 */
#include "platform/corvo/ConfigurationSearch.h"

#include "platform/corvo/HalvInterfaces.h"

namespace corvo {

std::string FoundLineText(const FoundLine& found)
{
    // Lines are stored zero-based and shown one-based, so a stored 11 reads as 12.
    return found.name + " (" + found.kind + ") " + std::to_string(found.line + 1) + ": " + found.text;
}

std::string WhereUsedHeading(const std::string& name, std::size_t links)
{
    return name + ": " + std::to_string(links) + (links == 1 ? " link" : " links");
}

std::string ReplaceOutcomeText(const ObjectReplacePreview& object, const ReplaceOutcome& outcome)
{
    return object.name + " (" + object.kind + "): "
           + (outcome.saved ? "saved, " + std::to_string(outcome.replaced) + " replaced"
                            : "not changed: " + outcome.reason);
}

void ShowFoundLines(IHalvOutputWindow& output, const std::string& tab, const std::vector<FoundLine>& lines,
                    const std::string& editorName, bool fresh)
{
    const com::SystemString tabName(tab);
    // A fresh call clears and selects the tab even when there are no lines; later batches pass
    // false and are added below the earlier ones.
    if (fresh) {
        output.AddTab(tabName.Get(), -1);
        output.ClearTab(tabName.Get());
        output.SelectTab(tabName.Get());
    }
    const com::SystemString editor(editorName);
    const com::SystemString extra("");
    for (const FoundLine& found : lines) {
        const com::SystemString text(FoundLineText(found));
        const com::SystemString target(found.path);
        // The line number goes out zero-based here, although the text beside it shows it
        // one-based.
        output.AddMessage(tabName.Get(), text.Get(), found.line, target.Get(), editor.Get(), extra.Get());
    }
}

void ShowNote(IHalvOutputWindow& output, const std::string& tab, const std::string& text)
{
    const com::SystemString tabName(tab);
    const com::SystemString line(text);
    const com::SystemString none("");
    // Line -1 and an empty target set a note apart from a found line, which carries both.
    output.AddMessage(tabName.Get(), line.Get(), -1, none.Get(), none.Get(), none.Get());
}

}  // namespace corvo
