// Copying links to the clipboard and pasting them as new links.
#include "quill/links/LinkClipboard.h"

#include "platform/objsvc/Objects.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/LinkReader.h"
#include "quill/links/LinkText.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

namespace quill::links {
namespace {

// Turns selected link blocks into clipboard text and clipboard records back into links.
// BuildPastedText walks the clipboard text and hands each record to a callback; PasteLink is the
// step that makes a link from one record. It copies the reference object through CopyLink, settles
// the copy's name in the database, enters it in both tables and then reads the block by
// identifier. The rename has to come before that read, because the block is built from the stored
// object.
constexpr const char* kSource = "CtrlTRL";

bool Parses(const std::string& oid)
{
    COidHandleBase handle;
    return SUCCEEDED(handle.DeStringify(oid));
}

// Gives the copied link `link` the name `name`; false (after message 59407)
// when the database fails, and the link keeps its name.
bool RenameLink(const std::string& link, const std::string& name)
{
    // The result of DeStringify is not looked at here, so the caller must pass an identifier that
    // parses; PasteLink checks that first.
    COidHandle<CpoSTReference> reference;
    reference.DeStringify(link);
    return RunTransaction("IsTRLValid", objsvc::TransMode::Write, IDS_WRITE_REFERENCE_FAILED, QUILL_HERE(kSource),
                          [&](CTransToken&) { reference->SetName(name); });
}

// Whether a pasted link is shown short: a "SHORT" record, or a link whose
// template is invalid or of another version.
bool PastesShort(const StoredLinkFields& record, const std::string& copy)
{
    // The length word is tested first, so a "SHORT" record needs no template check. A "LONG"
    // record whose template version has changed gives true and is shown short.
    if (record.lengthWord == kShortWord)
        return true;
    COidHandle<CpoSTReference> reference;
    reference.DeStringify(copy);
    return !IsTemplateValid(reference, false) || !IsVersionSame(reference);
}

} // namespace

ClipboardText LinksToClipboardText(std::string_view selectedText, const ReferenceTable& table)
{
    RecordRewrite stored = LinksToStoredForm(selectedText, table);
    return {std::move(stored.text), stored.markerMet};
}

std::string ReferenceLinkText(std::string_view oid, bool isShort)
{
    // For identifier "X" and a short link this gives "X;SHORT;", which PasteReferenceLink later
    // splits with ParseStoredLink.
    std::string text(oid);
    text += ';';
    text += isShort ? kShortWord : kLongWord;
    text += ';';
    return text;
}

std::optional<std::string> BuildPastedText(std::string_view clipText, const RecordPaster& pasteOne)
{
    // The callback returns nothing that could end the walk, so this flag makes the calls for later
    // records do nothing. The partly built text is then dropped.
    bool stopped = false;
    RecordRewrite pasted = RewriteLinkRecords(clipText, [&](std::string_view body, std::string& out) {
        if (stopped)
            return;
        std::optional<std::string> block = pasteOne(ParseStoredLink(body));
        if (!block) {
            stopped = true;
            return;
        }
        // The breaks put the block on lines of its own: "a", a record and "b" become "a", CR LF,
        // the block, CR LF, "b".
        out += kCrLf;
        out += *block;
        out += kCrLf;
    });
    if (stopped)
        return std::nullopt;
    // A member of a local object is not moved implicitly on return, so std::move avoids copying
    // the text.
    return std::move(pasted.text);
}

CopiedLink CopyLink(const std::string& oid, const std::string& copyTarget)
{
    CopiedLink copy;
    COidHandleBase source;
    // Null is tested apart from parsing because LinksToStoredForm writes the null identifier for a
    // block whose name is not in the table, and such a record can be pasted.
    if (FAILED(source.DeStringify(oid)) || source.IsNull()) {
        ReportMessage(QUILL_HERE(kSource), IDS_DATABASE_ACTION_FAILED);
        return copy;
    }
    COidHandle<CpoSTReference> reference(source);
    // Checked before the transaction opens, so a link with an invalid template creates no object.
    if (!IsTemplateValid(reference, true)) {
        ReportMessage(QUILL_HERE(kSource), IDS_PASTE_REFERENCE_FAILED);
        return copy;
    }
    COidHandleBase target;
    target.DeStringify(copyTarget);
    bool stringified = true;
    bool done = RunTransaction("CopyLink", objsvc::TransMode::Write, IDS_COPY_LINK_FAILED, QUILL_HERE(kSource),
                               [&](CTransToken&) {
                                   COidHandle<CpoSTReference> made = reference->Copy(target);
                                   stringified = made.NotNull();
                                   copy.oid = stringified ? made.Stringify() : std::string();
                                   copy.name = stringified ? made->GetName() : std::string();
                               });
    // A copy that is no link gives no identifier string to paste.
    if (done && !stringified)
        ReportMessage(QUILL_HERE(kSource), IDS_STRINGIFY_FAILED);
    // The body may have filled in the identifier and name before the transaction failed. Clearing
    // them keeps the caller from using a copy that was not committed.
    if (!done)
        copy = {};
    return copy;
}

std::optional<std::string> PasteLink(const StoredLinkFields& record, PasteTarget& target)
{
    CopiedLink copy = CopyLink(std::string(record.oid), target.codeObjectOid);
    if (!Parses(copy.oid)) {
        ReportMessage(QUILL_HERE(kSource), IDS_PASTE_REFERENCE_FAILED);
        return std::nullopt;
    }
    // The name changes in `copy` only once the database has taken it. After a failed rename the
    // paste goes on under the old name, so the tables still agree with the name the object
    // carries.
    if (!target.references.IsNameUnique(copy.name)) {
        std::string unique = target.references.MakeUniqueName(copy.name);
        if (RenameLink(copy.oid, unique))
            copy.name = unique;
    }
    // Worked out once, so that both table entries and the returned block agree on the form.
    bool isShort = PastesShort(record, copy.oid);
    target.newReferences.Append(copy.name, copy.oid, isShort);
    // Entering the link now lets the next record of the same paste see this name as taken, as when
    // one link occurs twice in the clipboard text.
    target.references.Append(copy.name, copy.oid, isShort);
    return isShort ? ReadShortLink(copy.oid) : ExpandLink(copy.oid);
}

} // namespace quill::links
