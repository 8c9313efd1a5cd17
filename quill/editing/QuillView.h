// The code view: the window one code object is edited in. The document tells
// it the object's kind, and the view makes the kind's controller; the view's
// viewport owns that controller.
#pragma once

#include "platform/corvo/CorvoViews.h"

#include <string>

class CQuillDoc;
class CQuillModel;

// Code object kinds as the document sends them.
enum CodeObjectKind {
    kKindSTCode = 0,
    kKindSTTemplate = 1,
    kKindSEQBlock = 2,
    kKindTextObject = 3,
};

class CQuillView : public CCorvoViewEdit, public CCorvoViewCommon {
    DECLARE_DYNCREATE(CQuillView)
public:
    CQuillView() = default;

    CQuillDoc* GetQuillDocument() const;

    // Remembers the kind and the identifier string it concerns and makes the
    // kind's controller in place of the one the view has.
    void SetObjectKind(int kind, const std::string& oid);
    const std::string& GetObjectOid() const { return m_objectOid; }
    int GetObjectKind() const { return m_objectKind; }

    // The viewport's creation step: the controller of the kind, and for every
    // kind but ST code its language configuration.
    BOOL CreateController() override;
    // Copies the object's language configuration into a temporary file and
    // names the language and the file in the controller.
    void ReadInCorrectConfig();

    SECEdit* GetModel() const override;
    COidHandle<CpoPObject> GetObjectHandle() const override;
    void OnCorvoPrint() override { OnFilePrint(); }

    // Model changes made by a save are not shown while it runs.
    void OnUpdate(SECEdit* model, const SECEditUpdate& update) override;
    using CCorvoViewEdit::OnUpdate;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()

private:
    std::string m_objectOid;  // the identifier string SetObjectKind was given
    int m_objectKind = kKindSTCode;
};
