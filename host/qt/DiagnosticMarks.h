// The diagnostics a SEQ block's view marks: those the compile control
// handed over, and those of the checker run on the view's text; and which views show SEQ block code whose lines they can be set on.
#pragma once

#include "platform/afx/HostUi.h"
#include "platform/edit/LineDiagnostics.h"
#include "platform/seqcheck/Check.h"

#include <functional>
#include <string>
#include <vector>

class CWnd;
class SECEdit;
class SECEditViewport;

namespace objsvc {
class Store;
}

namespace vedra {

// The diagnostics the compile control handed over, zero-based.
std::vector<secedit::LineDiagnostic> CompileMarks(const std::vector<afx::CompileDiagnostic>& diagnostics);
// The marks of a compile moved from the lines of the compiled text to the
// lines the model shows; a mark inside a link's generated code goes on the
// link's first line, its message opened by "in link NAME: ". Marks that
// cannot be placed are dropped.
std::vector<secedit::LineDiagnostic> OnShownLines(std::vector<secedit::LineDiagnostic> marks, const SECEdit& model);
// The marks of a check of a model's checked text moved to the shown lines, in the same way.
std::vector<secedit::LineDiagnostic> OnShownLines(std::vector<secedit::LineDiagnostic> marks,
                                                  const secedit::CheckedText& checked);
// The checker's diagnostics, zero-based.
std::vector<secedit::LineDiagnostic> CheckMarks(const std::vector<seqcheck::Diagnostic>& diagnostics);

// The identifier string of the object a view's document was opened for.
std::string OpenedOid(CWnd& view);
// The viewport of a view that shows a SEQ block's code, or null (ST code,
// templates and text objects are not checked as SEQ block code).
SECEditViewport* SeqBlockViewport(CWnd& view, objsvc::Store* store);

}  // namespace vedra
