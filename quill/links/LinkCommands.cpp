// Steps of the commands on one link.
#include "quill/links/LinkCommands.h"

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/VersionSystem.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/LinkReader.h"
#include "quill/links/LinkText.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

namespace quill::links {
namespace {

// Supplies the steps behind commands on a single link: finding its identifier from selected text,
// building the text that inserts a new one, and generating its code. Selected and new links are
// tied to the table by the display name read from their block, so a table entry must carry exactly
// the name its block shows. The functions return text or an identifier and leave the editor to
// their caller.
constexpr const char* kSource = "CtrlTRL";

} // namespace

std::string GetSelectedLinkOid(std::string_view selectedText, bool caretInColumnZero,
                               const ReferenceTable& references)
{
    // Tested before the lookup, so a selection covering just part of a block gives no link even if
    // its name could be read.
    if (!IsWholeLinkBlock(selectedText, caretInColumnZero))
        return {};
    long entry = references.FindName(GetLinkName(selectedText));
    return entry == ReferenceTable::kNotFound ? std::string() : references[entry].oid;
}

std::string NewLinkText(const std::string& oid, ReferenceTable& references, ReferenceTable& newReferences)
{
    // The block is read first because the name is taken from it; a later GetLinkName on the shown
    // block then finds this entry.
    std::string block = ReadShortLink(oid);
    std::string name = GetLinkName(block);
    newReferences.Append(name, oid, true);
    // The name is moved here, so this append must stay after the one that copies it.
    references.Append(std::move(name), oid, true);
    std::string text(kCrLf);
    text += block;
    text += kCrLf;
    return text;
}

std::optional<std::string> ExpandLinkToCode(const std::string& oid, const void* lockOwner)
{
    COidHandle<CpoSTReference> reference;
    reference.DeStringify(oid);
    std::string code;
    // Kept outside the body so that the code after the transaction can tell a refused lock from a
    // database failure.
    bool refused = false;
    bool done = RunTransaction("ExpandLink", objsvc::TransMode::Write, IDS_EXPAND_LINK_FAILED, QUILL_HERE(kSource),
                               [&](CTransToken& token) {
                                   code.clear();
                                   refused = CVersionSystem::GetInstance()->LockObject(reference, lockOwner, 1, 0, 0,
                                                                                       0) == OBJSVC_S_REFUSED;
                                   // The lock is taken before Expand. When it is refused the
                                   // transaction is aborted and the body left, so no code is
                                   // generated.
                                   if (refused) {
                                       token.Abort();
                                       return;
                                   }
                                   code = reference->Expand(false);
                               });
    // Empty code from a completed transaction is still a result; only the missing value tells the
    // caller to keep the link.
    if (done)
        return code;
    // A database failure has been reported by the bracket; a refused lock not yet.
    if (refused)
        ReportMessage(QUILL_HERE(kSource), IDS_EXPAND_LINK_FAILED);
    return std::nullopt;
}

} // namespace quill::links
