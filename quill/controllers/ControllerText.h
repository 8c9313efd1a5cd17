// The controller of text objects: plain text, without links, question
// markers or compilation. It refuses to paste text holding a link and moves
// the object's syntax colour file between the text object and the language
// file; everything else is the code controller's.
#pragma once

#include "quill/editing/QuillController.h"

class CControllerText : public CQuillController {
public:
    CControllerText();

    int TransferSyntaxColorFile(CMemFile& file, int direction) override;
    void PasteText();
    // The context menu: Cut, Copy, Paste and Select All.
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint point);

    DECLARE_MESSAGE_MAP()
};
