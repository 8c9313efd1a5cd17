#include "quill/component/MyHalvEditorFactory.h"

#include "quill/component/ComponentState.h"
#include "quill/component/MyHalvEditor.h"

using quill::component::ProcessState;

// A factory counts as a lock on the server for as long as it lives, so that
// the library stays loaded while the host holds it.
CMyHalvEditorFactory::CMyHalvEditorFactory() { IncrementLockCount(); }

CMyHalvEditorFactory::~CMyHalvEditorFactory() { DecrementLockCount(); }

CHalvEditor* CMyHalvEditorFactory::CreateEditor()
{
    auto* editor = new CMyHalvEditor;
    ProcessState().currentEditor = editor;
    return editor;
}

void CMyHalvEditorFactory::IncrementLockCount() { ++ProcessState().objectCount; }

long CMyHalvEditorFactory::DecrementLockCount() { return --ProcessState().objectCount; }
