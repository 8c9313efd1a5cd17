// The editor framework's view bases. CCorvoViewEdit is the edit view of an
// object's code; CCorvoViewCommon carries the framework's print hooks. An editor's
// code view derives from both.
#pragma once

#include "platform/edit/SECEditView.h"
#include "platform/objsvc/Objects.h"

class CCorvoViewCommon {
public:
    virtual ~CCorvoViewCommon() = default;
    // The host's print command for the active editor.
    virtual void OnCorvoPrint() = 0;
    // A framework notification (code, data) that a view may ignore.
    virtual void OnCorvoNotify(WPARAM, LPARAM) {}
};

class CCorvoViewEdit : public SECEditView {
    DECLARE_DYNAMIC(CCorvoViewEdit)
public:
    // The model the view shows; the viewport's own unless the view knows better.
    virtual SECEdit* GetModel() const { return SECEditViewport::GetModel(); }
    // The object whose code is shown; null unless the view knows it.
    virtual COidHandle<CpoPObject> GetObjectHandle() const { return {}; }
};
