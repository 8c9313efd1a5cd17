// The controllers of the code object kinds, offered to the code view: ST
// code and SEQ blocks get the SEQ controller, ST templates the template
// controller and text objects the text controller.
#pragma once

class CQuillController;

namespace quill::controllers {

// A new controller (owned by the caller) for a kind the document sends.
CQuillController* NewKindController(int kind);

// Makes the code view use NewKindController; the document templates call it
// before their first view is made.
void InstallKindControllers();

} // namespace quill::controllers
