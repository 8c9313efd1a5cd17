// Reading links from the object services into link block text.
#include "quill/links/LinkReader.h"

#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Objects.h"
#include "quill/links/LinkBlock.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/QuestionRecords.h"
#include "quill/resources/EditorName.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <functional>

namespace quill::links {
namespace {

constexpr const char* kSource = "QuillDoc";

// The question and nested-template lookups of the record stream, on the
// current store (inside the caller's transaction).
class StoreQuestionLookup : public QuestionLookup {
public:
    std::optional<QuestionInfo> FindQuestion(std::string_view oid) override
    {
        COidHandle<CpoSubstitutionQuestion> question;
        if (FAILED(question.DeStringify(std::string(oid))) || question.IsNull())
            return std::nullopt;
        return QuestionInfo{question->GetName(), question->GetQuestionType()};
    }

    std::string NestedTemplateName(std::string_view referenceOid) override
    {
        COidHandle<CpoSTReference> reference;
        reference.DeStringify(std::string(referenceOid));
        return reference->GetTemplate()->GetName();
    }
};

// Parses `oid` into `handle`; false when it parses and names no object (the
// callers then answer with empty text). Text that does not parse leaves a
// null handle, and the reads that follow fail.
bool ParseForReading(const std::string& oid, COidHandleBase& handle)
{
    return FAILED(handle.DeStringify(oid)) || handle.NotNull();
}

// Appends the header of `reference` to `text`, step by step, so that a
// failure part way leaves the lines built so far. False, with nothing
// appended, when the object is no link or its template is missing.
bool AppendReferenceHeader(const COidHandle<CpoSTReference>& reference, std::string& text)
{
    if (reference.IsNull() || reference->GetTemplate().IsNull())
        return false;
    std::string stream = reference->GetQuestionRecords(quill::kEditorName, false);
    std::string linkName = reference->GetName();
    std::string templateName = reference->GetTemplate()->GetName();
    AppendHeaderStart(text, linkName, templateName);
    bool valid = reference->IsTemplateValid(false) == 1;
    AppendStatusLines(text, StatusOf(valid, valid && reference->IsVersionSame() == 1));
    StoreQuestionLookup lookup;
    AppendAnswerSections(text, ReadQuestionAnswers(stream, lookup));
    return true;
}

} // namespace

namespace {

// Reads the header into `text`; false when the read failed (reported) or
// the object is no link with a template (reported as a failed read).
bool ReadReferenceInto(const std::string& oid, std::string& text)
{
    COidHandleBase handle;
    if (!ParseForReading(oid, handle))
        return true;
    bool readable = true;
    bool done = RunTransaction("ReadReference", objsvc::TransMode::Read, IDS_READ_REFERENCE_FAILED,
                               QUILL_HERE(kSource), [&](CTransToken&) {
                                   text.clear();
                                   readable = AppendReferenceHeader(COidHandle<CpoSTReference>(handle), text);
                               });
    if (done && !readable)
        ReportMessage(QUILL_HERE(kSource), IDS_READ_REFERENCE_FAILED, kLevelDatabase);
    return done && readable;
}

} // namespace

std::string ReadReference(const std::string& oid)
{
    std::string text;
    ReadReferenceInto(oid, text);
    return text;
}

std::string ReadShortLink(const std::string& oid)
{
    std::string text = ReadReference(oid);
    AppendShortTail(text);
    return text;
}

namespace {

// Appends the long-form tail with `code`, the link's generated code.
void AppendLongTail(std::string& text, const std::string& code)
{
    AppendLongTailStart(text);
    AppendCodeLines(text, code);
    AppendLongTailEnd(text);
}

// `header` followed by the long-form tail with the link's generated code.
std::string AppendLongForm(std::string text, const std::string& oid)
{
    std::string code;
    COidHandle<CpoSTReference> reference;
    if (SUCCEEDED(reference.DeStringify(oid))) {
        bool done = RunTransaction("ExpandLink", objsvc::TransMode::Write, IDS_EXPAND_LINK_FAILED, QUILL_HERE(kSource),
                                   [&](CTransToken&) { code = reference->Expand(false); });
        if (!done)
            code.clear();
    }
    AppendLongTail(text, code);
    return text;
}

} // namespace

std::string ExpandLink(const std::string& oid)
{
    return AppendLongForm(ReadReference(oid), oid);
}

std::string ReadExpandedCode(const std::string& oid)
{
    COidHandleBase handle;
    if (!ParseForReading(oid, handle))
        return {};
    std::string code;
    bool done = RunTransaction("ReadReference", objsvc::TransMode::Write, IDS_READ_REFERENCE_FAILED,
                               QUILL_HERE(kSource), [&](CTransToken&) {
                                   code = COidHandle<CpoSTReference>(handle)->Expand(false);
                               });
    return done ? code : std::string();
}

bool HasRaisedQuestions(const std::string& oid)
{
    COidHandle<CpoSTReference> reference;
    if (FAILED(reference.DeStringify(oid)) || reference.IsNull())
        return false;
    bool raised = false;
    bool done = RunTransaction("ReadReference", objsvc::TransMode::Read, IDS_READ_REFERENCE_FAILED,
                               QUILL_HERE(kSource), [&](CTransToken&) {
                                   raised = HasRaisedQuestion(reference->GetQuestionRecords(quill::kEditorName, false));
                               });
    return done && raised;
}

namespace {

// Runs `body` in a transaction nested in the read-ahead one, under the name
// and mode the reader of one link uses, so that it is the same transaction.
void Nested(const char* name, objsvc::TransMode mode, int line, const std::function<void()>& body)
{
    objsvc::RunTransaction(name, mode, std::nullopt, objsvc::SourceLocation{kSource, line},
                           [&](CTransToken&) { body(); });
}

bool NamesObject(const std::string& oid)
{
    COidHandle<CpoPObject> object;
    return SUCCEEDED(object.DeStringify(oid)) && object.NotNull();
}

} // namespace

void StoreLinkRenderer::ReadAhead(const std::vector<LinkNeed>& needs)
{
    m_read.clear();
    if (needs.empty())
        return;
    std::vector<std::string> oids;
    oids.reserve(needs.size());
    for (const LinkNeed& need : needs)
        oids.push_back(need.oid);
    objsvc::RunTransaction("ReadReferences", objsvc::TransMode::Read, std::nullopt, QUILL_HERE(kSource),
                           [&](CTransToken& token) {
                               m_read.clear();
                               try {
                                   objsvc::ReadReferencesAhead(oids);
                                   for (const LinkNeed& need : needs)
                                       if (m_read.count(need.oid) == 0)
                                           ReadOne(need, m_read[need.oid]);
                               } catch (const CObjectStoreException&) {
                                   // A busy or failing database: every link is read on its own.
                                   m_read.clear();
                                   token.Abort();
                               }
                           });
}

// Reads one link's parts in order; a part that fails ends the reading, and
// it and the parts after it are left to the readers one by one. A deadlock
// ends the whole reading ahead.
void StoreLinkRenderer::ReadOne(const LinkNeed& need, ReadLink& link)
{
    link.resolves = NamesObject(need.oid);
    if (!link.resolves)
        return;
    COidHandleBase object;
    object.DeStringify(need.oid);
    try {
        COidHandle<CpoSTReference> reference;
        if (need.form == LinkForm::Code) {
            Nested("ReadReference", objsvc::TransMode::Write, __LINE__,
                   [&] { link.code = COidHandle<CpoSTReference>(object)->Expand(false); });
            return;
        }
        if (need.form == LinkForm::ByTemplate) {
            bool mayShowLong = false;
            Nested("DynCast", objsvc::TransMode::Read, __LINE__, [&] { reference = object; });
            if (reference.NotNull()) {
                bool valid = false;
                Nested("IsTemplateValid", objsvc::TransMode::Read, __LINE__,
                       [&] { valid = reference->IsTemplateValid(false) == 1; });
                if (valid)
                    Nested("IsVersionSame", objsvc::TransMode::Read, __LINE__,
                           [&] { mayShowLong = reference->IsVersionSame() == 1; });
            }
            link.mayShowLong = mayShowLong;
        }
        reference = object;
        std::string header;
        bool readable = false;
        Nested("ReadReference", objsvc::TransMode::Read, __LINE__,
               [&] { readable = AppendReferenceHeader(reference, header); });
        if (!readable)
            return;
        link.header = std::move(header);
        if (need.form == LinkForm::Short || (need.form == LinkForm::ByTemplate && !*link.mayShowLong))
            return;
        Nested("ExpandLink", objsvc::TransMode::Write, __LINE__, [&] { link.code = reference->Expand(false); });
    } catch (const CDeadlockException&) {
        throw;
    } catch (const CObjectStoreException&) {
        // Read again, with its report, when it is asked for.
    }
}

const StoreLinkRenderer::ReadLink* StoreLinkRenderer::Read(std::string_view oid) const
{
    const auto it = m_read.find(std::string(oid));
    return it == m_read.end() ? nullptr : &it->second;
}

bool StoreLinkRenderer::Resolves(std::string_view oid)
{
    if (const ReadLink* link = Read(oid))
        return link->resolves;
    return NamesObject(std::string(oid));
}

bool StoreLinkRenderer::MayShowLong(std::string_view oid)
{
    if (const ReadLink* link = Read(oid); link != nullptr && link->mayShowLong)
        return *link->mayShowLong;
    return links::MayShowLong(std::string(oid));
}

std::string StoreLinkRenderer::ExpandedCode(std::string_view oid)
{
    if (const ReadLink* link = Read(oid); link != nullptr && link->code)
        return *link->code;
    return ReadExpandedCode(std::string(oid));
}

void StoreLinkRenderer::ReportUnresolved()
{
    ReportMessage(QUILL_HERE(kSource), IDS_REFERENCE_NOT_FOUND);
}

std::string StoreLinkRenderer::ShortLink(std::string_view oid)
{
    std::string text;
    if (const ReadLink* link = Read(oid); link != nullptr && link->header)
        text = *link->header;
    else if (!ReadReferenceInto(std::string(oid), text))
        return {};
    AppendShortTail(text);
    return text;
}

std::string StoreLinkRenderer::LongLink(std::string_view oid)
{
    if (const ReadLink* link = Read(oid); link != nullptr && link->header && link->code) {
        std::string text = *link->header;
        AppendLongTail(text, *link->code);
        return text;
    }
    std::string header;
    if (!ReadReferenceInto(std::string(oid), header))
        return {};
    return AppendLongForm(std::move(header), std::string(oid));
}

} // namespace quill::links
