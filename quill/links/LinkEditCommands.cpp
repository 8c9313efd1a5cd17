// The commands on one link.
#include "quill/links/LinkEditCommands.h"

#include "platform/afx/WaitCursor.h"
#include "platform/edit/SECEditController.h"
#include "platform/hostsvc/InstanceWiz.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Parameters.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/LinkCommands.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/LinkText.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

namespace quill::links {
namespace {

constexpr const char* kSource = "CtrlTRL";

bool CaretInColumnZero(const SECEditController& editor)
{
    return editor.GetCaretCol() == 0;
}

void MarkModified(SECEditController& editor)
{
    if (SECEdit* model = editor.GetEditModel())
        model->SetModified(TRUE);
}

void InsertAtCaret(SECEditController& editor, const std::string& text)
{
    editor.Insert(editor.GetCaretLine(), editor.GetCaretCol(), text.c_str(), -1, TRUE);
}

std::string FramedByLineEnds(const std::string& text)
{
    std::string framed(kCrLf);
    framed += text;
    framed += kCrLf;
    return framed;
}

// The selected link as a reference handle, when its template is valid;
// nothing after message 225 (no link selected, or its identifier does not
// parse) or 253 (the template is not valid).
std::optional<COidHandle<CpoSTReference>> SelectedValidReference(const SECEditController& editor,
                                                                 LinkDocument& document, std::string& oid)
{
    oid = SelectedLinkOid(editor, document.References());
    COidHandle<CpoSTReference> reference;
    if (FAILED(reference.DeStringify(oid))) {
        ReportMessage(QUILL_HERE(kSource), IDS_DATABASE_ACTION_FAILED);
        return std::nullopt;
    }
    if (!IsTemplateValid(reference, false)) {
        ReportMessage(QUILL_HERE(kSource), IDS_TEMPLATE_INVALID, kLevelTemplate);
        return std::nullopt;
    }
    return reference;
}

// The link's "NAME" parameter, read through its parameter facade.
std::string LinkName(const std::string& oid)
{
    COidHandleBase link;
    link.DeStringify(oid);
    std::string name;
    RunTransaction("ModifyLink", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        std::unique_ptr<CParameterFacadeCollection> parameters = GetPFCManager()->GetPFC(link);
        CParameterFacade* facade = parameters ? parameters->Lookup("NAME") : nullptr;
        name = facade != nullptr ? facade->GetTextValue() : std::string();
    });
    return name;
}


} // namespace

std::string SelectedLinkOid(const SECEditController& editor, const ReferenceTable& references)
{
    return GetSelectedLinkOid(editor.GetSelText(), CaretInColumnZero(editor), references);
}

bool IsWholeLinkSelected(const SECEditController& editor)
{
    return IsWholeLinkBlock(editor.GetSelText(), CaretInColumnZero(editor));
}

void InsertInstance(SECEditController& editor, LinkDocument& document, int option)
{
    BOOL isLink = FALSE;
    std::string made;
    {
        CWaitCursor wait;
        made = CSTInstanceWiz::CreateInstance(document.CodeObjectOid(), option, isLink);
    }
    if (made.empty())
        return;
    if (isLink)
        InsertNewLink(editor, document, made);
    else
        InsertAtCaret(editor, FramedByLineEnds(made));
    MarkModified(editor);
}

void InsertNewLink(SECEditController& editor, LinkDocument& document, const std::string& oid)
{
    InsertAtCaret(editor, NewLinkText(oid, document.References(), document.NewReferences()));
}

void ModifyLink(SECEditController& editor, LinkDocument& document, int option)
{
    std::string oid;
    std::optional<COidHandle<CpoSTReference>> reference = SelectedValidReference(editor, document, oid);
    if (!reference)
        return;
    // A link made since the last save goes when the changes are discarded;
    // any other is given back what it was.
    if (document.NewReferences().FindOid(oid) == ReferenceTable::kNotFound &&
        !document.ModifiedLinkOriginals().Remember(oid))
        return;
    std::string oldName = LinkName(oid);
    if (CSTInstanceWiz::ModifyInstance(oid, option).empty())
        return;
    std::string newName = LinkName(oid);
    if (newName != oldName) {
        // Undone, the old block would name a link the table no longer knows:
        // a renaming rebuild starts the history afresh.
        document.SaveCaretPosition();
        document.ConvertLinks(true);
        document.References().RenameFirst(oldName, newName);
        document.ConvertLinks(false);
        document.RestoreCaretPosition();
    } else {
        document.RebuildLinks();
    }
    MarkModified(editor);
}

void ConvertLinkToCode(SECEditController& editor, LinkDocument& document)
{
    std::string oid;
    std::optional<COidHandle<CpoSTReference>> reference = SelectedValidReference(editor, document, oid);
    if (!reference)
        return;
    if (!IsVersionSame(*reference)) {
        ReportMessage(QUILL_HERE(kSource), IDS_TEMPLATE_MODIFIED, kLevelTemplate);
        return;
    }
    // The block goes only once its code is in hand; the reference object
    // itself is removed by the next reference update.
    std::optional<std::string> code = ExpandLinkToCode(oid, document.LockOwner());
    if (!code)
        return;
    // Generated code is inserted text: it may not bring a stray marker byte in.
    if (HasStrayMarkerBytes(*code, document.CodeMarkerRule())) {
        ReportMessage(QUILL_HERE(kSource), IDS_MARKER_BYTE_IN_CODE);
        return;
    }
    editor.ReplaceSel(FramedByLineEnds(*code).c_str(), TRUE);
}

void ExpandCollapseLink(SECEditController& editor, LinkDocument& document)
{
    document.References().ToggleFormOf(GetLinkName(editor.GetSelText()));
    document.RebuildLinks();
    MarkModified(editor);
}

void ShowAllLinksLong(LinkDocument& document, std::vector<bool>& savedShortFlags)
{
    ReferenceTable& references = document.References();
    savedShortFlags.clear();
    for (std::size_t i = 0; i < references.Size(); ++i) {
        savedShortFlags.push_back(references[i].isShort);
        references.SetShort(i, false);
    }
    if (references.Empty())
        return;
    document.RebuildLinksAfresh();
    document.Redraw();
}

} // namespace quill::links
