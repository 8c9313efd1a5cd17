// The desktop host's commands on the names of the active window's code:
// Find References (Shift+F12) lists every place of the name at the caret on
// the Output Window's References tab, where picking a line opens the object
// in the normal view at the shown line; Rename Symbol (Ctrl+R, Ctrl+R)
// asks for the new name and renames it everywhere in one undo step.
#pragma once

#include <string>

class QWidget;
class SECEditViewport;

namespace vedra {

class OutputWindow;

inline constexpr const char* kReferencesTab = "References";

// Fills the References tab for the name at the caret of `viewport`, whose
// object opens from `path`; false (the tab untouched) when no declared name
// stands there.
bool ShowReferences(SECEditViewport& viewport, bool seqBlock, const std::string& path, OutputWindow& output);

// Asks for the new name of the symbol at the caret and renames it. What the
// status line is to say: how many places changed, why nothing changed, or
// "" when the user cancelled.
std::string RenameAtCaret(QWidget* parent, SECEditViewport& viewport, bool seqBlock);

}  // namespace vedra
