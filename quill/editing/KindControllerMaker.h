// Where the code view gets the controller of its object's kind. The kind
// controllers are built on the view, the model and the document, so they sit
// in the layer above; that layer installs its maker here before a view is
// made (the document templates do so), and the view asks for one controller
// each time its document sends a kind.
#pragma once

class CQuillController;

namespace quill {

// Makes a new controller (owned by the caller) for a code object kind.
using KindControllerMaker = CQuillController* (*)(int kind);

// Installs the maker; a later call replaces an earlier one.
void SetKindControllerMaker(KindControllerMaker maker);

// A new controller for `kind`, or none while no maker is installed.
CQuillController* NewKindController(int kind);

} // namespace quill
