// The clipboard commands of the link controller.
#include "quill/links/LinkClipboardEditing.h"

#include "platform/afx/Clipboard.h"
#include "platform/afx/Wnd.h"
#include "platform/edit/SECEditController.h"
#include "platform/objsvc/Objects.h"
#include "quill/links/LinkClipboard.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/LinkRecords.h"
#include "quill/links/LinkText.h"
#include "quill/links/ProtectedText.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <cstring>

namespace quill::links {
namespace {

// Runs the clipboard commands between an editor and two clipboards: the windowing system's, and a
// process-wide string that holds one link. Copy and Cut convert the selection to records before
// writing it out. Paste checks the place, reads the clipboard, checks the marker bytes, and then
// either leaves plain text to the editor or builds new blocks through PasteLink. The
// reference-link commands use the same PasteLink step with the string as their record. In both
// pastes the database copies are made before the editor's text changes.
constexpr const char* kSource = "CtrlTRL";

// Puts `payload` and a NUL byte on the clipboard under `format`, replacing
// whatever it held.
bool PutOnClipboard(HWND owner, UINT format, const std::string& payload)
{
    if (!OpenClipboard(owner))
        return false;
    // Emptying also makes `owner` the clipboard's owner, and must come after opening and before
    // the new data is set.
    EmptyClipboard();
    // SetClipboardData needs a movable block. The extra byte holds the terminating NUL: a payload
    // of 5 bytes asks for 6.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, payload.size() + 1);
    std::memcpy(GlobalLock(block), payload.c_str(), payload.size() + 1);
    GlobalUnlock(block);
    // Once the system accepts the block it owns it, so the block is not freed here.
    SetClipboardData(format, block);
    CloseClipboard();
    return true;
}

// Whether a paste may go where the caret or the selection is, narrowing a
// selection that ends at column 0 of a link line to the end of the line
// above, so that what is pasted never joins the block below. A selection may
// hold whole blocks; it may not start or end inside one.
bool MayPasteHere(SECEditController& editor)
{
    ProtectedText text(editor);
    SECEditLineColPair selection;
    // With nothing selected, the caret's line alone decides.
    if (!editor.GetSelection(selection, FALSE))
        return !text.IsCaretOnLinkLine();
    // The tests below rely on the start not lying after the end, whichever way the selection was
    // made.
    selection = selection.Ordered();
    SECEditLineCol& end = selection.end;
    if (end.nCol == 0 && end.nLine > selection.start.nLine && text.IsLinkLine(end.nLine)) {
        --end.nLine;
        end.nCol = static_cast<int>(text.GetLineText(end.nLine).size());
    }
    const SECEditLineCol start = selection.start;
    // A start on a link line is allowed only at the very beginning of a block, and an end only at
    // the very end of one. The end tested here is the narrowed one.
    const bool startOutside = !text.IsLinkLine(start.nLine) || (start.nCol == 0 && text.IsOpeningLine(start.nLine));
    const bool endOutside = !text.IsLinkLine(end.nLine) ||
                            (text.IsClosingLine(end.nLine) && end.nCol == static_cast<int>(text.GetLineText(end.nLine).size()));
    if (!startOutside || !endOutside)
        return false;
    // The paste replaces what the editor has selected, so the narrowed selection must be set
    // there. A refused paste returns earlier and leaves the selection as it was.
    editor.SetSelection(selection, 1);
    return true;
}

PasteTarget TargetOf(LinkEditing& target)
{
    // The tables are bound by reference, so what PasteLink appends reaches the tables of `target`.
    return PasteTarget{target.codeObjectOid, target.references, target.newReferences};
}

} // namespace

namespace {

// Whether the selected characters reach into protected text: its first one,
// or its last one (the one before the end; an end at the start of a line
// selects up to the line break above, not the line it stands on).
bool SelectionHoldsProtected(const ProtectedText& text, const SECEditController& editor, bool linkCheck)
{
    SECEditLineColPair pair;
    if (!editor.GetSelection(pair, FALSE))
        return false;
    if (text.IsProtected(pair.start.nLine, pair.start.nCol, linkCheck))
        return true;
    SECEditLineCol last = pair.end;
    if (last.nCol > 0)
        --last.nCol;
    else if (last.nLine > pair.start.nLine)
        last = {last.nLine - 1, static_cast<int>(text.GetLineText(last.nLine - 1).size())};
    return text.IsProtected(last.nLine, last.nCol, linkCheck);
}

}  // namespace

void WidenSelectionToWholeBlocks(SECEditController& editor)
{
    ProtectedText text(editor);
    for (bool linkCheck : {true, false})
        if (SelectionHoldsProtected(text, editor, linkCheck))
            text.ExtendSelectionOverProtected(linkCheck);
}

bool CopyText(SECEditController& editor, const ReferenceTable& references, UINT linkFormat)
{
    // The keyboard and the mouse select whole blocks; a selection set
    // otherwise may end inside one, and half a block is no text of its own.
    WidenSelectionToWholeBlocks(editor);
    ClipboardText clip = LinksToClipboardText(editor.GetSelText(), references);
    return PutOnClipboard(editor.GetWindow(), clip.hasLinks ? linkFormat : CF_TEXT, clip.text);
}

void CutText(SECEditController& editor, const ReferenceTable& references, UINT linkFormat)
{
    if (CopyText(editor, references, linkFormat))
        editor.ReplaceSelection("");
}

void PasteLinks(LinkEditing& target, const ClipboardReader& readClipboard)
{
    SECEditController& editor = target.editor;
    if (!MayPasteHere(editor))
        return;
    std::optional<std::string> read = readClipboard();
    if (!read)
        return;
    const std::string& clip = *read;
    // Tested before plain text and records part ways, so the rule holds for both.
    if (HasStrayMarkerBytes(clip, target.markerRule)) {
        ReportMessage(QUILL_HERE(kSource), IDS_MARKER_BYTE_IN_CODE);
        return;
    }
    if (clip.find(kLinkStart) == std::string::npos) {
        editor.OnEditPaste();
        return;
    }
    PasteTarget tables = TargetOf(target);
    // PasteLink runs for the records while the text is being built. If one record stops the paste,
    // there is no text and the selection is not replaced.
    std::optional<std::string> text =
        BuildPastedText(clip, [&](const StoredLinkFields& record) { return PasteLink(record, tables); });
    if (text)
        editor.ReplaceSel(text->c_str(), TRUE);
}

std::string LinksNamedByClipboards()
{
    std::string named;
    // Registering a name that is already registered gives the same format number, so this can run
    // on each call.
    const UINT format = RegisterClipboardFormat(kLinkClipboardFormatName);
    if (OpenClipboard(nullptr)) {
        HGLOBAL data = IsClipboardFormatAvailable(format) ? GetClipboardData(format) : nullptr;
        if (const auto* bytes = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr) {
            // GlobalSize may be larger than the payload, so reading stops at the NUL or at the end
            // of the block, whichever comes first. "abc" and its NUL in a 16-byte block give 3
            // characters.
            named.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    if (!ReferenceLinkClipboard().empty()) {
        // The reference-link text is kept without a start marker; adding one makes it a record
        // like those in the system clipboard's payload.
        named += kLinkStart;
        named += ReferenceLinkClipboard();
    }
    return named;
}

std::string& ReferenceLinkClipboard()
{
    // Made on the first call and shared by reference, so a write through the result is seen by
    // later callers.
    static std::string clipboard;
    return clipboard;
}

void CopyReferenceLink(SECEditController& editor, const ReferenceTable& references)
{
    std::string& clipboard = ReferenceLinkClipboard();
    // Cleared before the lookup, so a selection that names no known link leaves the clipboard
    // empty and CanPasteReferenceLink answers false.
    clipboard.clear();
    long entry = references.FindName(GetLinkName(editor.GetSelText()));
    if (entry != ReferenceTable::kNotFound)
        clipboard = ReferenceLinkText(references[entry].oid, references[entry].isShort);
}

bool CanPasteReferenceLink()
{
    const std::string& clipboard = ReferenceLinkClipboard();
    COidHandleBase object;
    if (clipboard.empty() || FAILED(object.DeStringify(std::string(ParseStoredLink(clipboard).oid))))
        return false;
    bool exists = false;
    bool done = RunTransaction("IsTRLValid", objsvc::TransMode::Read, IDS_READ_REFERENCE_FAILED, QUILL_HERE(kSource),
                               [&](CTransToken&) { exists = COidHandle<CpoPObject>(object).NotNull(); });
    // Both are needed: `exists` means something only when the read transaction has completed.
    return done && exists;
}

void PasteReferenceLink(LinkEditing& target)
{
    PasteTarget tables = TargetOf(target);
    // The clipboard is left as it is, so pasting again makes another copy, with its own
    // identifier.
    std::optional<std::string> block = PasteLink(ParseStoredLink(ReferenceLinkClipboard()), tables);
    if (!block)
        return;
    std::string text(kCrLf);
    text += *block;
    text += kCrLf;
    SECEditController& editor = target.editor;
    editor.Insert(editor.GetCaretLine(), editor.GetCaretCol(), text.c_str(), -1, TRUE);
}

} // namespace quill::links
