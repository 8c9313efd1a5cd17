// CMyHalvEditorFactory: the class factory the host gets for the component's
// class identifier. It makes the editor objects and keeps the object count.
#pragma once

#include "platform/corvo/HalvEditor.h"

class CMyHalvEditorFactory : public CHalvEditorFactory {
public:
    CMyHalvEditorFactory();
    ~CMyHalvEditorFactory() override;

    // A new editor, which becomes the current editor.
    CHalvEditor* CreateEditor() override;
    void IncrementLockCount() override;
    // Answers the count left.
    long DecrementLockCount() override;
};
