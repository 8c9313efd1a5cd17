/*
 * Plans and applies one replacement over the hits of a configuration search. PlanReplace only
 * reads: it pairs each unprotected hit with its finished replacement text and notes what a save
 * would mark. ApplyReplace takes only the object from the plan, searches the document's current
 * text again and plans the changes afresh, then edits and saves. ReplaceInEditor supplies the
 * document, either one already open or one it opens and closes itself. PlanChanges serves both
 * preview and apply, so the same rules refuse a replacement in each.
 */
#include "quill/workspace/ConfigurationReplace.h"

#include "platform/base/CodeMarkers.h"
#include "platform/corvo/HalvEditor.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/SecMgr.h"
#include "platform/objsvc/VersionSystem.h"
#include "quill/document/HolderText.h"
#include "quill/document/QuillDoc.h"
#include "quill/resources/MessageReport.h"

#include <algorithm>

namespace quill::workspace {
namespace {

constexpr const char* kSource = "Workspace";

bool HoldsMarkerByte(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        return c == codetext::kLinkStart || c == codetext::kLinkEnd || c == codetext::kQuestionMarker;
    });
}

// The changes of the unprotected hits, each with its replacement text; false
// when a replacement cannot be made.
bool PlanChanges(secedit::TextSearch& search, const std::string& replacement, std::string_view text,
                 const std::vector<TextHit>& hits, std::vector<PlannedChange>& changes,
                 std::vector<TextHit>& protectedHits, std::string* error)
{
    for (const TextHit& hit : hits) {
        if (hit.isProtected) {
            protectedHits.push_back(hit);
            continue;
        }
        // Taken literally unless the query is a regular expression, so a plain search with the
        // replacement $1 inserts those two characters. The first replacement that fails stops the
        // whole plan.
        std::string with = replacement;
        if (search.Query().regex
            && !search.Expand(text, static_cast<std::int64_t>(hit.offset), replacement, with, error))
            return false;
        if (HoldsMarkerByte(with)) {
            if (error != nullptr)
                *error = "the replacement would put a link or question marker into the code";
            return false;
        }
        changes.push_back({hit, std::move(with)});
    }
    return true;
}

std::vector<std::string> MarksOf(const CodeObject& object)
{
    std::vector<std::string> marks;
    RunTransaction("ReplaceMarks", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        marks.clear();
        if (object.kind == kKindSEQBlock) {
            marks.push_back("SEQ block " + object.name + " marked not compiled");
            return;
        }
        if (object.kind != kKindSTTemplate || object.code.IsNull())
            return;
        std::vector<COidHandle<CpoPObject>> templates;
        object.code->GetConnectedObjects(kCnxTemplate, templates);
        for (const COidHandle<CpoPObject>& templ : templates)
            marks.push_back("template " + templ->GetName() + " marked invalid");
    });
    return marks;
}

// Where a hit ends in the model: its start moved over the matched bytes.
SECEditLineCol EndOf(const TextHit& hit, std::string_view text)
{
    long line = hit.line;
    long column = hit.column;
    for (std::size_t i = hit.offset; i < hit.offset + hit.length; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 0;
        } else if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') {
            ++column;
        }
    }
    return SECEditLineCol(static_cast<int>(line), static_cast<int>(column));
}

// "held by user in another editor window", or the like.
std::string HeldReason(const CodeObject& object, const CQuillDoc& doc)
{
    std::optional<objsvc::LockHolder> holder;
    COidHandle<CpoPObject> opened;
    opened.DeStringify(object.oid);
    // The object the editor opens is asked about first, then the one that holds the text, since
    // for a SEQ block they differ and either may be the one held.
    RunTransaction("LockHolder", objsvc::TransMode::Write, QUILL_HERE(kSource), [&](CTransToken&) {
        holder = objsvc::LockHolderOf(opened, &doc);
        if (!holder && object.code.NotNull())
            holder = objsvc::LockHolderOf(object.code, &doc);
    });
    return holder ? "held by " + document::HolderText(*holder) : std::string("held by another editor");
}

std::string RefusalOf(const CodeObject& object, const CQuillDoc& doc)
{
    bool mayWrite = false;
    RunTransaction("ReplaceRights", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        mayWrite = CSecMgr::GetInstance()->HasRight(objsvc::kRightWrite);
    });
    if (!mayWrite)
        return "no Write right";
    return doc.IsReadOnlyByLock() ? HeldReason(object, doc) : "read-only";
}

}  // namespace

std::string ChangedLine(const PlannedChange& change)
{
    const TextHit& hit = change.hit;
    const std::size_t column = static_cast<std::size_t>(hit.column);
    // For the line a := b; with a hit at column 5 of length 1 and the replacement c, rest is 6 and
    // the result is a := c; while a hit that runs past the line end has nothing left to append.
    const std::size_t rest = column + hit.length;
    return hit.lineText.substr(0, column) + change.replacement
           + (rest < hit.lineText.size() ? hit.lineText.substr(rest) : std::string());
}

bool PlanReplace(const ReplaceRequest& request, std::vector<ObjectPlan>& plans, std::string* error)
{
    plans.clear();
    ConfigurationFind find;
    if (!find.Start(request.query, request.scope, error))
        return false;
    secedit::TextSearch search;
    search.Prepare(request.query);
    ObjectHits found;
    while (find.Next(found)) {
        if (found.hits.empty())
            continue;
        ObjectPlan plan{found.object, {}, {}, {}};
        const std::string text = ShownCode(found.object);
        if (!PlanChanges(search, request.replacement, text, found.hits, plan.changes, plan.protectedHits, error))
            return false;
        // An object with only protected hits stays in the preview, without marks because nothing
        // of it would be saved.
        if (!plan.changes.empty())
            plan.marks = MarksOf(plan.object);
        plans.push_back(std::move(plan));
    }
    return true;
}

ReplaceResult ApplyReplace(const ReplaceRequest& request, const ObjectPlan& plan, const DocumentOpener& open)
{
    ReplaceResult result;
    CQuillDoc* doc = open(plan.object.path);
    if (doc == nullptr) {
        result.reason = "cannot be opened";
        return result;
    }
    if (doc->IsReadOnly()) {
        result.reason = RefusalOf(plan.object, *doc);
        return result;
    }
    std::string text;
    doc->GetModel()->GetEditText(text);
    secedit::TextSearch search;
    search.Prepare(request.query);
    std::vector<PlannedChange> changes;
    std::vector<TextHit> protectedHits;
    const std::vector<TextHit> hits = FindHits(search, text, plan.object.kind != kKindTextObject,
                                               plan.object.kind == kKindSTTemplate);
    if (!PlanChanges(search, request.replacement, text, hits, changes, protectedHits, &result.reason))
        return result;
    // Hits may have gone since the preview, or all be protected; the result then has saved false
    // and an empty reason.
    if (changes.empty())
        return result;
    // Set before any edit and read back, because the document can decline the flag; that is taken
    // as a lock held elsewhere, and the text is still untouched at this point.
    doc->SetModifiedFlag(TRUE);
    if (!doc->IsModified()) {
        result.reason = HeldReason(plan.object, *doc);
        return result;
    }
    // Works from the last hit to the first, since every position was measured in the unchanged
    // text. With hits at columns 2 and 8 of one line and a replacement two bytes longer, going
    // forwards would move the second to column 10.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        const SECEditLineCol from(static_cast<int>(change->hit.line), static_cast<int>(change->hit.column));
        doc->GetModel()->ReplaceText(from, EndOf(change->hit, text), change->replacement);
    }
    if (FAILED(doc->OnFileSave())) {
        result.reason = "the save failed";
        return result;
    }
    result.saved = true;
    result.replaced = changes.size();
    return result;
}

ReplaceResult ReplaceInEditor(const ReplaceRequest& request, const ObjectPlan& plan, CHalvEditor& editor)
{
    auto* open = dynamic_cast<CQuillDoc*>(editor.FindOpenObject(plan.object.path));
    if (open != nullptr && open->IsModified())
        return {false, 0, "open with changes not saved"};
    // Set only when the document is opened here, so one that was already open is not closed.
    // Closing without saving also drops edits left by a failed save.
    CQuillDoc* opened = nullptr;
    ReplaceResult result = ApplyReplace(request, plan, [&](const std::string& path) -> CQuillDoc* {
        if (open != nullptr)
            return open;
        opened = dynamic_cast<CQuillDoc*>(editor.OpenObject(path));
        return opened;
    });
    if (opened != nullptr)
        opened->CloseWithoutSaving();
    return result;
}

}  // namespace quill::workspace
