/*
 * Sets up the document with its text model and routes the file commands to their handlers. The
 * modified state is shared between the document's own flag and the model's, and either one enables
 * saving. Rebuilt text reaches the model through ReplaceModelText, whose effect on the undo
 * history depends on whether an undoable rebuild is open.
 */
#include "quill/document/QuillDoc.h"

#include "platform/afx/CmdUI.h"
#include "quill/editing/QuillView.h"
#include "quill/resources/CommandIds.h"

IMPLEMENT_DYNCREATE(CQuillDoc, CCorvoDoc)

BEGIN_MESSAGE_MAP(CQuillDoc, CCorvoDoc)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
    ON_COMMAND(ID_FILE_CLOSE, OnCloseDocument)
    ON_COMMAND(quill::ID_FILE_INSERT_ASCII, OnInsertAsciiFile)
    ON_UPDATE_COMMAND_UI(quill::ID_FILE_INSERT_ASCII, OnUpdateInsertAsciiFile)
    ON_COMMAND(quill::ID_FILE_SAVE_AS_ASCII, OnSaveAsAscii)
END_MESSAGE_MAP()

CQuillDoc::CQuillDoc()
{
    CCorvoDoc::SetReadOnly(false);
    // A virtual call in a constructor runs this class's CreateModel, so an override in a derived
    // class is not used here.
    m_model.reset(CreateModel());
    m_model->SetDocument(this);
}

CQuillDoc::~CQuillDoc() = default;

CQuillView* CQuillDoc::GetCodeView() const
{
    POSITION position = GetFirstViewPosition();
    return position != nullptr ? dynamic_cast<CQuillView*>(GetNextView(position)) : nullptr;
}

void CQuillDoc::DeleteContents()
{
    m_model->OnDeleteContents();
}

BOOL CQuillDoc::IsModified()
{
    return m_bModified || m_model->IsModified();
}

void CQuillDoc::OnUpdateFileSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!IsReadOnly() && IsModified());
}

std::string CQuillDoc::ReadModelText() const
{
    std::string text;
    m_model->GetEditText(text);
    return text;
}

// Puts a rebuilt text in the model; a rebuild is no change of the user's.
void CQuillDoc::ReplaceModelText(const std::string& text)
{
    // Inside an undoable rebuild the text is replaced as an edit from the start to the end, and
    // the model's modified flag is not reset.
    if (m_undoableRebuild) {
        m_model->ReplaceText(SECEditLineCol(0, 0), m_model->EndOfText(), text);
        return;
    }
    m_model->SetEditText(text);
    m_model->SetModified(FALSE);
}

// Must be paired with EndUndoableRebuild: until then the flag sends each ReplaceModelText into the
// open undo group.
void CQuillDoc::BeginUndoableRebuild()
{
    m_undoableRebuild = true;
    m_model->SealUndo();
    m_model->BeginUndoGroup();
}

void CQuillDoc::EndUndoableRebuild()
{
    m_model->EndUndoGroup();
    m_undoableRebuild = false;
}
