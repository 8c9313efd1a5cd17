// What the link commands need of the document whose text shows the links and
// of the controller that runs them: the document's tables, its whole-text
// conversions and caret keeping, its read-only and modified state, saving,
// and the controller's request for the expanded rendering of links. The link
// controller implements it over its document.
#pragma once

#include "quill/links/MarkerBytes.h"
#include "quill/links/ModifiedLinks.h"
#include "quill/links/ReferenceTable.h"

#include <string>

namespace quill::links {

class LinkDocument {
public:
    virtual ~LinkDocument() = default;

    virtual ReferenceTable& References() = 0;
    virtual ReferenceTable& NewReferences() = 0;
    // What the links changed since the last save were before.
    virtual ModifiedLinks& ModifiedLinkOriginals() = 0;
    // The identifier string of the code object the links belong to.
    virtual std::string CodeObjectOid() const = 0;
    // The owner under which the document takes locks.
    virtual const void* LockOwner() const = 0;
    // Which marker bytes text put into the code may hold.
    virtual MarkerRule CodeMarkerRule() const = 0;

    // Converts every link of the text to the stored (true) or displayed form.
    virtual void ConvertLinks(bool toStored) = 0;
    virtual void SaveCaretPosition() = 0;
    virtual void RestoreCaretPosition() = 0;
    // While set, links are displayed as their generated code alone.
    virtual void SetExpandedRendering(bool on) = 0;
    // Between these two the conversions of the text make one undo step
    // (from the shown text before to the shown text after), so that the
    // edits before them can still be undone.
    virtual void BeginUndoableRebuild() = 0;
    virtual void EndUndoableRebuild() = 0;

    virtual bool IsReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // Applies the object's read-only state and names to the editor again.
    virtual void RefreshObjectNames() = 0;
    virtual bool IsModified() const = 0;
    // Saves the document; false when the save failed.
    virtual bool Save() = 0;
    virtual void Redraw() = 0;

    // Rebuilds every link of the text from the reference table (stored form
    // and back) as one undo step, keeping the caret.
    void RebuildLinks()
    {
        SaveCaretPosition();
        BeginUndoableRebuild();
        ConvertLinks(true);
        ConvertLinks(false);
        EndUndoableRebuild();
        RestoreCaretPosition();
    }
    // The same, starting the history afresh: for renderings that must never
    // be undone into (the expanded view, the long forms a compile shows).
    void RebuildLinksAfresh()
    {
        SaveCaretPosition();
        ConvertLinks(true);
        ConvertLinks(false);
        RestoreCaretPosition();
    }
};

} // namespace quill::links
