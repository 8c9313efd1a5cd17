#include "quill/editing/QuillModel.h"

void CQuillModel::OnDeleteContents()
{
    SetModified(FALSE);
}
