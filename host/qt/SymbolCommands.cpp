/*
 * Carries out two editor commands on the name at the caret: listing its places in the output
 * window and renaming it. Both take the model and controller from the viewport, give up if either
 * is null, and let symbols::FindSymbol decide whether a declared name stands there. Places are
 * counted from zero inside and from one in the texts shown.
 */
#include "host/qt/SymbolCommands.h"

#include "host/qt/OutputWindow.h"
#include "host/qt/QtText.h"
#include "platform/edit/SECEdit.h"
#include "platform/edit/SECEditController.h"
#include "platform/edit/SECEditViewport.h"
#include "platform/symbols/CodeSymbols.h"

#include <QInputDialog>

namespace vedra {
namespace {

// "NAME  LINE:COLUMN  the line" (one-based), or "NAME  LINE  in link LINK".
std::string ReferenceText(const std::string& name, const symbols::ShownPlace& place, SECEdit& model)
{
    std::string text = name + "  " + std::to_string(place.line + 1);
    // A place inside a link ends here, without a column or the line's text.
    if (!place.link.empty())
        return text.append("  in link ").append(place.link);
    std::string line;
    model.GetTextBlock(line, place.line, 0, place.line, -1);
    const std::size_t start = line.find_first_not_of(" \t");
    // A blank line has no first character, and substr would throw on npos, so it adds nothing.
    return text.append(":").append(std::to_string(place.column + 1)).append("  ")
        .append(start == std::string::npos ? std::string() : line.substr(start));
}

}  // namespace

bool ShowReferences(SECEditViewport& viewport, bool seqBlock, const std::string& path, OutputWindow& output)
{
    SECEdit* model = viewport.GetModel();
    SECEditController* controller = viewport.GetController();
    if (model == nullptr || controller == nullptr)
        return false;
    const std::optional<symbols::SymbolPlaces> found =
        symbols::FindSymbol(*model, seqBlock, controller->GetCaretLine(), controller->GetCaretCol());
    if (!found)
        return false;
    output.AddTab(kReferencesTab);
    output.ClearTab(kReferencesTab);
    // The entry's text shows the line one-based, while the line number passed beside it stays
    // zero-based.
    for (const symbols::ShownPlace& place : found->places)
        output.AddLine({kReferencesTab, ReferenceText(found->name, place, *model), place.line, path, {}, {}});
    output.SelectTab(kReferencesTab);
    return true;
}

std::string RenameAtCaret(QWidget* parent, SECEditViewport& viewport, bool seqBlock)
{
    SECEdit* model = viewport.GetModel();
    SECEditController* controller = viewport.GetController();
    if (model == nullptr || controller == nullptr)
        return "There is no code to rename in";
    // The caret is read once, before the dialog opens, so the search and the rename work on the
    // same position.
    const int line = controller->GetCaretLine();
    const int column = controller->GetCaretCol();
    const std::optional<symbols::SymbolPlaces> found = symbols::FindSymbol(*model, seqBlock, line, column);
    if (!found)
        return "No declared name at the caret to rename";
    bool ok = false;
    const QString name = QInputDialog::getText(parent, "Rename Symbol", FromBytes("New name for " + found->name + ":"),
                                               QLineEdit::Normal, FromBytes(found->name), &ok);
    if (!ok)
        return {};
    // Spaces around the typed name are dropped. RenameSymbol gets the position rather than the
    // places found, and a nonempty answer is its reason for refusing.
    const std::string refusal =
        symbols::RenameSymbol(*controller, seqBlock, line, column, name.trimmed().toLatin1().toStdString());
    if (!refusal.empty())
        return refusal;
    return "Renamed " + found->name + " in " + std::to_string(found->places.size()) + " places";
}

}  // namespace vedra
