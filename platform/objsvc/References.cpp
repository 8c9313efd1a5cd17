// Template references: expansion, the question record stream, copies and
// the validity and version checks.
#include <algorithm>
#include <unordered_set>

#include "platform/base/CodeMarkers.h"
#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/StoreAccess.h"

using objsvc::IntField;
using objsvc::detail::Db;
using objsvc::detail::Mutate;
using objsvc::detail::Require;
using objsvc::snapshot::Answer;

namespace {

using codetext::kLinkEnd;
using codetext::kLinkStart;
using codetext::kQuestionMarker;
constexpr char kFieldSeparator = codetext::kQuestionFieldSeparator;
// The bytes that open a question marker or a link record.
constexpr char kMarkerStarts[] = {kQuestionMarker, kLinkStart, '\0'};
// Length of a reference identifier at the start of a path. A path is such identifiers joined
// without a separator, so two levels of nesting take 38 characters and each level takes off the
// first 19.
constexpr std::size_t kOidLength = 19;
constexpr std::size_t kMaxNesting = 32;

// The references already being expanded, outermost first: a template that
// links, directly or not, to itself would otherwise never end.
using Chain = std::vector<objsvc::OidValue>;

// Checks before it adds, so a throw leaves the chain as it was. A successful call must be matched
// by a pop_back once the reference is done; otherwise a reference linked twice side by side would
// be taken for a cycle. With 32 references in the chain, one more throws even without a repeat.
void Enter(Chain& chain, const COidStruct& reference)
{
    if (std::find(chain.begin(), chain.end(), reference.Value()) != chain.end() || chain.size() >= kMaxNesting)
        throw CObjectStoreException("the template reference " + reference.Stringify() +
                                    " contains itself through its templates");
    chain.push_back(reference.Value());
}

// The answer to `question` on `path`: the enclosing references' answers win
// over the reference's own.
std::string AnswerFor(const std::vector<Answer>& outer, const std::vector<Answer>& own, const std::string& question,
                      const std::string& path)
{
    // The first match ends the search, so even an empty answer from outside hides the reference's
    // own.
    for (const std::vector<Answer>* list : {&outer, &own})
        for (const Answer& a : *list)
            if (a.question == question && a.path == path)
                return a.answer;
    return "";
}

// The answers that apply inside the nested reference `nested`: those whose
// path starts with its identifier, with that part of the path taken off.
std::vector<Answer> AnswersInside(const std::vector<Answer>& outer, const std::vector<Answer>& own,
                                  const std::string& nested)
{
    // Outer answers go in first, which keeps their precedence when the result becomes the outer
    // list one level down. A path of 38 characters keeps 19 here and needs one more level; a path
    // of 19 becomes empty and so applies to the nested reference's own questions.
    std::vector<Answer> inside;
    for (const std::vector<Answer>* list : {&outer, &own})
        for (const Answer& a : *list)
            if (a.path.compare(0, kOidLength, nested) == 0 && a.path.size() >= kOidLength)
                inside.push_back({a.question, a.answer, a.path.substr(kOidLength)});
    return inside;
}

// The identifier text of the stored link record starting after `start`
// (the 0xF0). `end` is set to the position after the record's 0xBA.
std::string RecordOid(const std::string& code, std::size_t start, std::size_t& end)
{
    const std::size_t close = code.find(kLinkEnd, start);
    end = close == std::string::npos ? code.size() : close + 1;
    const std::size_t semicolon = code.find(';', start);
    return code.substr(start, std::min(semicolon, end) - start);
}

// The reference named by the stored link record starting after `start`;
// null when the record names no reference.
COidHandle<CpoSTReference> LinkAt(const std::string& code, std::size_t start, std::size_t& end)
{
    COidHandle<CpoSTReference> reference;
    if (reference.DeStringify(RecordOid(code, start, end)) != S_OK)
        return COidHandle<CpoSTReference>();
    return reference;
}

// Copies the template code, putting the answer in place of each question and the nested expansion
// in place of each link. The recursion passes down just the answers that lie under the nested
// reference, while one chain serves all levels.
std::string ExpandReference(const COidHandle<CpoSTReference>& reference, const std::vector<Answer>& outer,
                            Chain& chain)
{
    Enter(chain, reference.GetOid());
    const COidHandle<CpoSTTemplate> templ = reference->GetTemplate();
    const std::vector<Answer> own = reference->GetAnswers();
    const std::string code = templ.NotNull() ? templ->GetTemplateCode() : std::string();
    std::string out;
    out.reserve(code.size());
    std::size_t at = 0;
    while (at < code.size()) {
        const std::size_t next = code.find_first_of(kMarkerStarts, at);
        out.append(code, at, next == std::string::npos ? std::string::npos : next - at);
        if (next == std::string::npos)
            break;
        if (code[next] == kQuestionMarker) {
            // For the code x, marker, q, marker, y, the opening marker is at 1 and the closing one
            // at 3: the question is the single character at 2, and the scan goes on at 4.
            const std::size_t close = code.find(kQuestionMarker, next + 1);
            if (close == std::string::npos) {
                // A marker without a partner is kept as text, together with everything after it.
                out.append(code, next, std::string::npos);
                break;
            }
            out += AnswerFor(outer, own, code.substr(next + 1, close - next - 1), "");
            at = close + 1;
            continue;
        }
        std::size_t end = 0;
        const COidHandle<CpoSTReference> nested = LinkAt(code, next + 1, end);
        if (nested.NotNull())
            out += ExpandReference(nested, AnswersInside(outer, own, nested.Stringify()), chain);
        // Also reached for a link that names no reference, which then leaves nothing in the
        // output.
        at = end;
    }
    chain.pop_back();
    return out;
}

// Writes one line per question, a reference's own before those of the references nested in it.
// `path` grows by one identifier per level and is only written out; `outer` has had the same part
// taken off its paths, so answers are looked up under the empty path.
void WriteRecords(const COidHandle<CpoSTReference>& reference, const std::vector<Answer>& outer,
                  const std::string& path, Chain& chain, std::string& out)
{
    Enter(chain, reference.GetOid());
    const COidHandle<CpoSTTemplate> templ = reference->GetTemplate();
    if (templ.IsNull()) {
        // Enter has already added this reference, so the early return has to take it off too.
        chain.pop_back();
        return;
    }
    const std::vector<Answer> own = reference->GetAnswers();
    std::vector<COidHandle<CpoPObject>> questions;
    templ->GetConnectedObjects(kCnxSubstitutions, questions);
    for (const COidHandle<CpoPObject>& question : questions) {
        const std::string oid = question.Stringify();
        out += oid + kFieldSeparator + AnswerFor(outer, own, oid, "") + kFieldSeparator + path + '\n';
    }
    const std::string code = templ->GetTemplateCode();
    // Follows the links in the order of the code; a reference linked twice has its records written
    // twice, under the same path.
    for (std::size_t at = code.find(kLinkStart); at != std::string::npos; at = code.find(kLinkStart, at)) {
        std::size_t end = 0;
        const COidHandle<CpoSTReference> nested = LinkAt(code, at + 1, end);
        if (nested.NotNull())
            WriteRecords(nested, AnswersInside(outer, own, nested.Stringify()), path + nested.Stringify(), chain,
                         out);
        at = end;
    }
    chain.pop_back();
}

// The ST code object connected to `templ` under "CNX_STTemplate", or null.
COidHandle<CpoPObject> TemplateCodeObject(const COidStruct& templ)
{
    // kCnxCode is tried first, so a match there wins over one at kCnxTemplate.
    for (const char* point : {kCnxCode, kCnxTemplate}) {
        for (const objsvc::ConnectionRow& row : Db().ConnectionsAt(templ.Value(), point)) {
            // The template may stand at either end of a connection; the point name and the object
            // are taken from the opposite end.
            const bool templateIsSink = row.sink == templ.Value();
            const std::string& farPoint = templateIsSink ? row.sourcePoint : row.sinkPoint;
            if (objsvc::detail::SameTextIgnoringCase(farPoint, kCnxTemplate))
                return COidHandle<CpoPObject>(COidStruct(templateIsSink ? row.source : row.sink));
        }
    }
    return COidHandle<CpoPObject>();
}

}  // namespace

std::string CpoSTTemplate::GetTemplateCode() const
{
    if (HasCode())
        return GetCode();
    const COidHandle<CpoPObject> codeObject = TemplateCodeObject(m_oid);
    return codeObject.NotNull() ? codeObject->GetCode() : std::string();
}

bool CpoSTReference::FitsClass(const std::string& objectClass)
{
    return objectClass == objsvc::snapshot::kClassSTReference;
}

COidHandle<CpoSTTemplate> CpoSTReference::GetTemplate() const
{
    const auto templ = Require(Db().GetInt(m_oid.Value(), IntField::RefTemplate), m_oid);
    return COidHandle<CpoSTTemplate>(COidStruct(static_cast<objsvc::OidValue>(templ)));
}

void CpoSTReference::SetTemplate(const COidHandleBase& templ)
{
    Mutate([&] {
        Db().SetInt(m_oid.Value(), IntField::RefTemplate, static_cast<std::int64_t>(templ.GetOid().Value()));
        NoteModified();
    });
}

std::int32_t CpoSTReference::GetTemplateVersion() const
{
    return static_cast<std::int32_t>(Require(Db().GetInt(m_oid.Value(), IntField::RefVersion), m_oid));
}

void CpoSTReference::SetTemplateVersion(std::int32_t version)
{
    Mutate([&] {
        Db().SetInt(m_oid.Value(), IntField::RefVersion, version);
        NoteModified();
    });
}

std::vector<Answer> CpoSTReference::GetAnswers() const
{
    RequireExists();
    return Db().Answers(m_oid.Value());
}

void CpoSTReference::SetAnswers(const std::vector<Answer>& answers)
{
    Mutate([&] {
        RequireExists();
        Db().SetAnswers(m_oid.Value(), answers);
        NoteModified();
    });
}

std::string CpoSTReference::Expand(bool) const
{
    Chain chain;
    return ExpandReference(COidHandle<CpoSTReference>(m_oid), {}, chain);
}

std::string CpoSTReference::GetQuestionRecords(const std::string&, bool) const
{
    Chain chain;
    std::string out;
    WriteRecords(COidHandle<CpoSTReference>(m_oid), {}, "", chain, out);
    return out;
}

COidHandle<CpoSTReference> CpoSTReference::Copy(const COidHandleBase& codeObject) const
{
    return Mutate([&] {
        // CreateReference gives the copy a fixed type name and the template's current version. The
        // two calls below replace both with this reference's values, so a copy of an outdated
        // reference is still reported as outdated. A reference whose template is null cannot be
        // copied: CreateReference throws.
        COidHandle<CpoSTReference> copy = objsvc::CreateReference(GetTemplate(), codeObject, GetName(), GetAnswers());
        copy->SetTypeName(GetTypeName());
        copy->SetTemplateVersion(GetTemplateVersion());
        return copy;
    });
}

int CpoSTReference::IsTemplateValid(bool flag) const
{
    const COidHandle<CpoSTTemplate> templ = GetTemplate();
    if (templ.IsNull() || !templ->IsValid())
        return 0;
    // `flag` adds the demand that there is code: a valid template with empty code gives 1 without
    // the flag and 0 with it.
    return !flag || !templ->GetTemplateCode().empty() ? 1 : 0;
}

int CpoSTReference::IsVersionSame() const
{
    const COidHandle<CpoSTTemplate> templ = GetTemplate();
    // Any difference counts, not just a newer template: version 4 against a stored 3 gives 0, and
    // so does 3 against 4. A null template gives 0 as well.
    return templ.NotNull() && templ->GetVersion() == GetTemplateVersion() ? 1 : 0;
}

namespace objsvc {

void ReadReferencesAhead(const std::vector<std::string>& oids)
{
    std::unordered_set<OidValue> seen;
    std::vector<OidValue> level;
    const auto take = [&](const std::string& text) {
        COidBase oid;
        if (oid.DeStringify(text) == S_OK && oid.NotNull() && seen.insert(oid.Value()).second)
            level.push_back(oid.Value());
    };
    for (const std::string& text : oids)
        take(text);
    std::unordered_set<OidValue> templates;
    for (std::size_t depth = 0; depth < kMaxNesting && !level.empty(); ++depth) {
        Db().ReadReferencesAhead(level);
        const std::vector<OidValue> read = std::move(level);
        level.clear();
        for (OidValue reference : read) {
            const std::optional<std::int64_t> templ = Db().GetInt(reference, IntField::RefTemplate);
            if (!templ || *templ == 0 || !templates.insert(static_cast<OidValue>(*templ)).second)
                continue;
            const COidHandle<CpoSTTemplate> handle(COidStruct(static_cast<OidValue>(*templ)));
            if (handle.IsNull())
                continue;
            const std::string code = handle->GetTemplateCode();
            for (std::size_t at = code.find(kLinkStart); at != std::string::npos;) {
                std::size_t end = 0;
                take(RecordOid(code, at + 1, end));
                at = code.find(kLinkStart, end);
            }
        }
    }
}

void ReadObjectsAhead(const std::vector<COidStruct>& objects, bool connections)
{
    std::vector<OidValue> oids;
    oids.reserve(objects.size());
    for (const COidStruct& object : objects)
        if (object.NotNull())
            oids.push_back(object.Value());
    Db().ReadRowsAhead(oids);
    if (connections)
        Db().ReadConnectionsAhead(oids);
}

COidHandle<CpoSTReference> CreateReference(const COidHandleBase& templ, const COidHandleBase& codeObject,
                                           const std::string& name, const std::vector<snapshot::Answer>& answers)
{
    return detail::Mutate([&] {
        const COidHandle<CpoSTTemplate> t(templ);
        if (t.IsNull())
            throw CObjectStoreException("no template " + templ.Stringify());
        COidHandle<CpoSTReference> reference(
            CreateObject(snapshot::kClassSTReference, "STReference", name, kFlagInstance, codeObject));
        Db().SetInt(reference.GetOid().Value(), IntField::RefTemplate, static_cast<std::int64_t>(t.GetOid().Value()));
        // The version at creation is what IsVersionSame later compares with the template's.
        Db().SetInt(reference.GetOid().Value(), IntField::RefVersion, t->GetVersion());
        Db().SetAnswers(reference.GetOid().Value(), answers);
        // A null code object is allowed and leaves the reference unconnected.
        if (codeObject.NotNull()) {
            const HRESULT hr = CpoConnectionParam(codeObject.GetOid(), kCnxReferences)
                                   .Connect(CpoConnectionParam(reference.GetOid(), kCnxCode));
            // The test is against S_OK, not for failure: OBJSVC_S_REFUSED (0x4004802A) has its top
            // bit clear and would otherwise pass as success.
            if (hr != S_OK)
                throw CObjectStoreException("the reference could not be connected to " + codeObject.Stringify());
        }
        return reference;
    });
}

}  // namespace objsvc

namespace {

std::vector<COidHandle<CpoSTReference>> ReferenceHandles(const std::vector<objsvc::OidValue>& oids)
{
    std::vector<COidHandle<CpoSTReference>> handles;
    handles.reserve(oids.size());
    for (objsvc::OidValue oid : oids)
        handles.emplace_back(COidStruct(oid));
    return handles;
}

}  // namespace

std::vector<COidHandle<CpoSTReference>> CpoSTTemplate::GetReferences() const
{
    RequireExists();
    return ReferenceHandles(Db().ReferencesTo(m_oid.Value()));
}

std::vector<COidHandle<CpoSTReference>> CpoSubstitutionQuestion::GetAnsweringReferences() const
{
    RequireExists();
    return ReferenceHandles(Db().ReferencesAnswering(m_oid.Stringify()));
}
