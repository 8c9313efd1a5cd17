/*
 * Builds the list of code objects from one listing of the store and turns their stored code into
 * the text the editor shows. ListCodeObjects keys the whole listing by identifier, since scope
 * tests and paths both climb from parent to parent, and each object it returns carries the handle
 * that the text functions read through. Shown text comes in two steps that must keep their order:
 * stored links are normalised first, then ShowTidied renders them and the question markers. The
 * functions for many objects return one text per object at the same index, and read ahead in bulk.
 */
#include "quill/workspace/CodeObjects.h"

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Rights.h"
#include "platform/objsvc/SecMgr.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/snapshot/Snapshot.h"
#include "quill/links/LinkConversion.h"
#include "quill/links/LinkRecords.h"
#include "quill/links/QuestionConnections.h"
#include "quill/links/ReferenceTable.h"
#include "quill/resources/MessageReport.h"
#include "quill/workspace/QuietRenderer.h"

#include <iterator>
#include <stdexcept>
#include <unordered_map>

namespace quill::workspace {
namespace {

namespace snap = objsvc::snapshot;
constexpr const char* kSource = "Workspace";

struct Listed {
    objsvc::ObjectSummary summary;
    objsvc::OidValue parent = 0;
};

using Listing = std::unordered_map<objsvc::OidValue, Listed>;

std::string OidText(objsvc::OidValue oid) { return COidStruct(oid).Stringify(); }

// Enclosing names outermost first, then the identifier string.
std::string PathOf(const Listing& listing, objsvc::OidValue oid)
{
    // Starts from the identifier and puts the name of each listed ancestor in front, so the
    // object's own name is not in the path: an object with identifier text X inside S1 inside F
    // gives X, then S1\X, then F\S1\X. The depth limit ends the walk should parents form a loop.
    std::string path = OidText(oid);
    auto at = listing.find(oid);
    for (int depth = 0; at != listing.end() && depth < 100; ++depth) {
        at = listing.find(at->second.parent);
        if (at != listing.end())
            path = at->second.summary.name + "\\" + path;
    }
    return path;
}

// Climbs from the object towards the root and compares before each lookup, so an object encloses
// itself. An identifier of 0, a parent that is not in the listing, or 100 steps without a match
// all end in false.
bool Encloses(const Listing& listing, objsvc::OidValue outer, objsvc::OidValue oid)
{
    for (int depth = 0; depth < 100 && oid != 0; ++depth) {
        if (oid == outer)
            return true;
        auto at = listing.find(oid);
        if (at == listing.end())
            return false;
        oid = at->second.parent;
    }
    return false;
}

// The code object an entry of the listing stands for, or nothing for an
// object the editor does not open on its own (a SEQ block's code, a
// definition, a template, a link, ...).
std::optional<CodeObject> AsCodeObject(const Listing& listing, const Listed& entry)
{
    const std::string& cls = entry.summary.objectClass;
    CodeObject object;
    object.oid = OidText(entry.summary.oid);
    object.name = entry.summary.name;
    COidHandle<CpoPObject> handle(COidStruct(entry.summary.oid));
    if (cls == snap::kClassSEQ) {
        int exists = 0;
        object.kind = kKindSEQBlock;
        // The block is what the editor opens, while its text is held by a separate code object;
        // that handle can be null, and the block is listed all the same.
        object.code = COidHandle<CpoSEQ>(handle)->GetCodeObject(exists);
        return object;
    }
    if (cls == snap::kClassTextObject) {
        if (!handle->IsInstance())
            return std::nullopt;
        object.kind = kKindTextObject;
        object.code = handle;
        return object;
    }
    if (cls != snap::kClassSTCode || !handle->IsInstance())
        return std::nullopt;
    // ST code directly under a SEQ block is reached through the block's own entry, so listing it
    // here would show the same code twice.
    auto parent = listing.find(entry.parent);
    if (parent != listing.end() && parent->second.summary.objectClass == snap::kClassSEQ)
        return std::nullopt;
    // One connected template is enough to make this ST template code, which later decides whether
    // question markers are turned into names.
    std::vector<COidHandle<CpoPObject>> templates;
    handle->GetConnectedObjects(kCnxTemplate, templates);
    object.kind = templates.empty() ? kKindSTCode : kKindSTTemplate;
    object.code = handle;
    return object;
}

bool HasLinksToShow(const CodeObject& object, const std::string& text)
{
    return object.kind != kKindTextObject && text.find(codetext::kLinkStart) != std::string::npos;
}

// The code as shown from its stored form with the links already tidied.
std::string ShowTidied(const CodeObject& object, std::string text, links::StoreLinkRenderer& renderer)
{
    if (object.kind == kKindTextObject)
        return text;
    if (text.find(codetext::kLinkStart) != std::string::npos) {
        links::ReferenceTable table;
        text = links::LinksToDisplayedForm(text, table, renderer, links::LinkRendering::Blocks).text;
    }
    if (object.kind == kKindSTTemplate && text.find(codetext::kQuestionMarker) != std::string::npos) {
        links::MarkerRewrite names = links::QuestionOidsToNames(text, links::ReadQuestionList(object.code));
        text = std::move(names.text);
    }
    return text;
}

}  // namespace

std::string KindName(int kind)
{
    switch (kind) {
    case kKindSTTemplate: return "ST Template";
    case kKindSEQBlock: return "SEQ Block";
    case kKindTextObject: return "Text Object";
    default: return "ST Code";
    }
}

std::vector<CodeObject> ListCodeObjects(const Scope& scope)
{
    COidBase within;
    // With an empty scope the identifier stays null, which the tests below take as no limit.
    if (!scope.within.empty() && FAILED(within.DeStringify(scope.within)))
        throw std::invalid_argument(scope.within + ": not an object identifier");
    std::vector<CodeObject> objects;
    bool missing = false;
    RunTransaction("ListCodeObjects", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        objects.clear();
        // Leaves before the scope is looked up, so without the Read right an unknown scope gives
        // an empty list and no exception.
        if (!CSecMgr::GetInstance()->HasRight(objsvc::kRightRead))
            return;
        objsvc::Backend& db = objsvc::CurrentStore().Db();
        std::vector<objsvc::ObjectSummary> summaries = db.ListObjects();
        Listing listing;
        listing.reserve(summaries.size());
        std::vector<objsvc::OidValue> all;
        std::vector<objsvc::OidValue> stCode;
        all.reserve(summaries.size());
        for (objsvc::ObjectSummary& s : summaries) {
            // Every object goes in, whatever its class, because enclosing objects that are not
            // code are still needed to climb through.
            listing.emplace(s.oid, Listed{s, s.parent});
            all.push_back(s.oid);
            if (s.objectClass == snap::kClassSTCode)
                stCode.push_back(s.oid);
        }
        // The flags and template connections looked at below, a statement each.
        db.ReadRowsAhead(all);
        db.ReadConnectionsAhead(stCode);
        // Only noted here; the exception is thrown once the transaction is over.
        missing = !within.IsNull() && listing.find(within.Value()) == listing.end();
        for (const objsvc::ObjectSummary& s : summaries) {
            const Listed& entry = listing.at(s.oid);
            if (!within.IsNull() && !Encloses(listing, within.Value(), s.oid))
                continue;
            std::optional<CodeObject> object = AsCodeObject(listing, entry);
            // The kind can only be tested after AsCodeObject, since ST code and ST template code
            // share one class and differ by their connections.
            if (!object || (scope.kind && *scope.kind != object->kind))
                continue;
            object->path = PathOf(listing, s.oid);
            objects.push_back(std::move(*object));
        }
    });
    if (missing)
        throw std::invalid_argument(scope.within + ": no such object");
    return objects;
}

std::vector<std::string> StoredCodes(const std::vector<CodeObject>& objects)
{
    // Sized up front so that every object keeps its index, with empty text where there is no code
    // handle.
    std::vector<std::string> texts(objects.size());
    std::vector<objsvc::OidValue> oids;
    for (const CodeObject& object : objects)
        if (!object.code.IsNull())
            oids.push_back(object.code.GetOid().Value());
    if (oids.empty())
        return texts;
    const bool read = RunTransaction("ReadStoredCodes", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        objsvc::CurrentStore().Db().ReadCodesAhead(oids);
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!objects[i].code.IsNull())
                texts[i] = objects[i].code->GetCode();
    });
    if (read)
        return texts;
    // One of them could not be read: each on its own, so that only that one
    // is reported and left empty.
    for (std::size_t i = 0; i < objects.size(); ++i)
        texts[i] = StoredCode(objects[i]);
    return texts;
}

std::string StoredCode(const CodeObject& object)
{
    std::string text;
    if (object.code.IsNull())
        return text;
    RunTransaction("ReadShownCode", objsvc::TransMode::Read, QUILL_HERE(kSource),
                   [&](CTransToken&) { text = object.code->GetCode(); });
    return text;
}

std::string ShownCode(const CodeObject& object)
{
    QuietRenderer renderer;
    return ShownCodeOf(object, StoredCode(object), renderer);
}

std::vector<std::string> ShownCodes(const std::vector<CodeObject>& objects)
{
    std::vector<std::string> texts = StoredCodes(objects);
    std::vector<links::LinkNeed> needs;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!HasLinksToShow(objects[i], texts[i]))
            continue;
        // Normalised before the needs are collected, so that what is read ahead matches the links
        // rendered below; the last loop calls ShowTidied and not ShownCodeOf because this step is
        // already done.
        texts[i] = links::NormaliseStoredLinkText(texts[i]).text;
        std::vector<links::LinkNeed> more = links::LinkNeedsOf(texts[i], links::LinkRendering::Blocks);
        needs.insert(needs.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    BatchRenderer renderer;
    renderer.ReadAllAhead(needs);
    for (std::size_t i = 0; i < objects.size(); ++i)
        texts[i] = ShowTidied(objects[i], std::move(texts[i]), renderer);
    return texts;
}

std::string ShownCodeOf(const CodeObject& object, std::string text, links::StoreLinkRenderer& renderer)
{
    if (HasLinksToShow(object, text))
        text = links::NormaliseStoredLinkText(text).text;
    return ShowTidied(object, std::move(text), renderer);
}

}  // namespace quill::workspace
