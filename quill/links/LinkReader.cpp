// Reading links from the object services into link block text.
#include "quill/links/LinkReader.h"

#include "platform/objsvc/Objects.h"
#include "quill/links/LinkBlock.h"
#include "quill/links/LinkChecks.h"
#include "quill/links/QuestionRecords.h"
#include "quill/resources/EditorName.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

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

// `header` followed by the long-form tail with the link's generated code.
std::string AppendLongForm(std::string text, const std::string& oid)
{
    AppendLongTailStart(text);
    std::string code;
    COidHandle<CpoSTReference> reference;
    if (SUCCEEDED(reference.DeStringify(oid))) {
        bool done = RunTransaction("ExpandLink", objsvc::TransMode::Write, IDS_EXPAND_LINK_FAILED, QUILL_HERE(kSource),
                                   [&](CTransToken&) { code = reference->Expand(false); });
        if (!done)
            code.clear();
    }
    AppendCodeLines(text, code);
    AppendLongTailEnd(text);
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

bool StoreLinkRenderer::Resolves(std::string_view oid)
{
    COidHandle<CpoPObject> object;
    return SUCCEEDED(object.DeStringify(std::string(oid))) && object.NotNull();
}

bool StoreLinkRenderer::MayShowLong(std::string_view oid)
{
    return links::MayShowLong(std::string(oid));
}

void StoreLinkRenderer::ReportUnresolved()
{
    ReportMessage(QUILL_HERE(kSource), IDS_REFERENCE_NOT_FOUND);
}

std::string StoreLinkRenderer::ShortLink(std::string_view oid)
{
    std::string text;
    if (!ReadReferenceInto(std::string(oid), text))
        return {};
    AppendShortTail(text);
    return text;
}

std::string StoreLinkRenderer::LongLink(std::string_view oid)
{
    std::string header;
    if (!ReadReferenceInto(std::string(oid), header))
        return {};
    return AppendLongForm(std::move(header), std::string(oid));
}

} // namespace quill::links
