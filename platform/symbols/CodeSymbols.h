// The names of an editor's code as the checker reads them: the model is
// built on the model's checked text (link blocks replaced by their links'
// code), and every place is put back on the line the user sees. A place in
// a link's generated code stands on the link's first line and names the link.
#pragma once

#include "platform/edit/LineDiagnostics.h"

#include <optional>
#include <string>
#include <vector>

class SECEdit;
class SECEditController;

namespace symbols {

struct ShownPlace {
    int line = 0;    // zero-based, in the shown text
    int column = 0;  // zero-based; 0 for a place in a link's code
    int length = 0;
    std::string link;  // the link whose generated code holds it; "" for the code itself
};

struct SymbolPlaces {
    std::string name;  // as declared
    std::vector<ShownPlace> places;  // the declaration first, then in text order
};

// Every place that names the symbol at (line, column) of the shown text;
// nothing when no declared name stands there (or the place is in a link).
std::optional<SymbolPlaces> FindSymbol(SECEdit& model, bool seqBlock, int line, int column);

// Renames the symbol at (line, column) everywhere in the code, in one undo
// step, through the controller (which refuses read-only and protected text,
// saying why). Answers "" when done, else why nothing changed: no name
// there, the new name is no identifier, a keyword or taken, or the name
// also stands in a link's generated code or answers (the link is named).
std::string RenameSymbol(SECEditController& controller, bool seqBlock, int line, int column,
                         const std::string& newName);

}  // namespace symbols
