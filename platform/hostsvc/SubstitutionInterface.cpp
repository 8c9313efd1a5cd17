// The question picker and manager: the questions go to the user through the
// question UI; the manager's changes are checked as a whole, then written in
// one transaction.
#include "platform/hostsvc/SubstitutionInterface.h"

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/Transaction.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace hostsvc {
namespace {

constexpr const char* kSource = "SubstitutionInterface";
// The template's end of the connection to each of its questions.
constexpr const char* kCnxQuestionTemplate = "CNX_Template";

void Report(const std::string& text)
{
    GetErrorManager()->ReportError(text, 2, nullptr, 2);
}

std::string Lower(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can become.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsQuestionType(const std::string& type)
{
    return type == kControlQuestionType || type == kSubstitutionQuestionType;
}

// The working list the edits are tried on: the questions as they will be,
// with the name each had before (empty for an added one).
struct Planned {
    // An empty oid marks an added question that has no stored object yet; Write chooses by it
    // between creating an object and changing one.
    SubstitutionEntry entry;
    // Stays as it was read while entry.name follows the renames, so the two together tell whether
    // the question was renamed.
    std::string oldName;
    bool deleted = false;
};

// Deleted entries are passed over, so a later edit can take a name that a delete has freed. The
// pointer answered goes stale once the list grows.
Planned* FindPlanned(std::vector<Planned>& list, const std::string& name)
{
    for (Planned& planned : list) {
        if (!planned.deleted && Lower(planned.entry.name) == Lower(name))
            return &planned;
    }
    return nullptr;
}

// Applies `edit` to `list`; the reason when the edit cannot be made.
std::optional<std::string> Plan(std::vector<Planned>& list, const SubstitutionEdit& edit)
{
    using Kind = SubstitutionEdit::Kind;
    // Each edit is tried on the result of the ones before it: after a rename of A to B, a later
    // edit must say B. An Add has no target, and as it alone grows the list, no target pointer is
    // in use when that happens.
    Planned* target = edit.kind == Kind::Add ? nullptr : FindPlanned(list, edit.name);
    if (edit.kind != Kind::Add && target == nullptr)
        return "The template has no question " + edit.name + ".";
    const std::string& newName = edit.kind == Kind::Rename ? edit.value : edit.name;
    if (edit.kind == Kind::Add || edit.kind == Kind::Rename) {
        if (!IsQuestionName(newName))
            return "\"" + newName + "\" is not a question name: use letters, digits and underscores.";
        Planned* same = FindPlanned(list, newName);
        // Finding the target itself is no clash, which lets a rename change only the case, as from
        // "speed" to "Speed".
        if (same != nullptr && same != target)
            return "The template has a question " + newName + " already.";
    }
    if ((edit.kind == Kind::Add || edit.kind == Kind::Type) && !IsQuestionType(edit.value))
        return "\"" + edit.value + "\" is not a question type.";
    switch (edit.kind) {
    case Kind::Add: list.push_back({{"", newName, edit.value}, "", false}); break;
    case Kind::Rename: target->entry.name = newName; break;
    case Kind::Type: target->entry.type = edit.value; break;
    // The entry is only marked, not removed, so that KeepUsedQuestions can still take the delete
    // back.
    case Kind::Delete: target->deleted = true; break;
    }
    return std::nullopt;
}

// Whether code still names the question: it is connected to a code object.
bool IsUsedByCode(const COidHandle<CpoPObject>& question)
{
    std::vector<COidHandle<CpoConnection>> users;
    return question->GetConnections(kCnxCode, users) != OBJSVC_E_NOTFOUND && !users.empty();
}

// Carries the finished plan into the store and must run inside a write transaction. It relies on
// Plan having checked names and types, and does not check them again.
void Write(const COidHandle<CpoPObject>& templ, const std::vector<Planned>& list)
{
    for (const Planned& planned : list) {
        if (planned.entry.oid.empty()) {
            // Added and deleted within the same set of edits: nothing was ever stored, so there is
            // nothing to do.
            if (planned.deleted)
                continue;
            COidHandle<CpoPObject> made = objsvc::CreateObject(objsvc::snapshot::kClassQuestion, planned.entry.type,
                                                               planned.entry.name, 0, templ);
            // ListSubstitutes reads the template's questions through this connection.
            templ->GetConnectionParam(kCnxSubstitutions).Connect(made->GetConnectionParam(kCnxQuestionTemplate));
            continue;
        }
        COidHandle<CpoPObject> question;
        question.DeStringify(planned.entry.oid);
        if (planned.deleted) {
            // Throwing leaves the transaction's callback at once, so no later entry is written
            // after a failed delete.
            if (question->Delete() != S_OK)
                throw CObjectStoreException("The question " + planned.oldName + " cannot be deleted now.");
            continue;
        }
        // Name and type are set only where they differ, so an untouched question gets no write.
        if (question->GetName() != planned.entry.name)
            question->SetName(planned.entry.name);
        if (question->GetTypeName() != planned.entry.type)
            question->SetTypeName(planned.entry.type);
    }
}

// The questions to delete that code still names, in list order.
std::vector<Planned*> DeletedButUsed(std::vector<Planned>& list)
{
    // These point into `list`, which must not grow while the result is in use.
    std::vector<Planned*> used;
    objsvc::RunTransaction("SubstitutesInUse", objsvc::TransMode::Read, std::nullopt,
                           objsvc::SourceLocation{kSource, __LINE__}, [&](CTransToken&) {
                               // Starting from empty keeps a question from being listed twice
                               // should the callback run again.
                               used.clear();
                               for (Planned& planned : list) {
                                   COidHandle<CpoPObject> question;
                                   if (!planned.deleted || FAILED(question.DeStringify(planned.entry.oid)) ||
                                       question.IsNull())
                                       continue;
                                   if (IsUsedByCode(question))
                                       used.push_back(&planned);
                               }
                           });
    return used;
}

// Whether two questions that stay share a name (ignoring case).
bool HasRepeatedName(std::vector<Planned>& list)
{
    // FindPlanned answers the first remaining entry of a name, so the second of two holders finds
    // the other one instead of itself.
    for (const Planned& planned : list)
        if (!planned.deleted && FindPlanned(list, planned.entry.name) != &planned)
            return true;
    return false;
}

// Keeps the questions code still names instead of deleting them, so that the
// other changes can be made; the message naming them, or nothing when none
// is. False in `keepsRest` when keeping them would repeat a name.
std::optional<std::string> KeepUsedQuestions(std::vector<Planned>& list, bool& keepsRest)
{
    // Plan lets a user delete Speed and then add a new Speed. If code still names the old one,
    // taking back its delete leaves two questions called Speed, and `keepsRest` becomes false.
    const std::vector<Planned*> used = DeletedButUsed(list);
    keepsRest = true;
    if (used.empty())
        return std::nullopt;
    std::string names;
    for (Planned* planned : used) {
        planned->deleted = false;
        // The message uses the name from before the edits, the one the stored question still has.
        names += (names.empty() ? "" : ", ") + planned->oldName;
    }
    // Checked only after every delete in question is taken back, since each restored entry can
    // bring a clash.
    keepsRest = !HasRepeatedName(list);
    return (used.size() == 1 ? "The question " + names + " is still named in code and was not deleted"
                             : "The questions " + names + " are still named in code and were not deleted") +
           ": remove the markers and save first.";
}

} // namespace

std::vector<SubstitutionEntry> ListSubstitutes(const COidHandleBase& templ)
{
    std::vector<COidHandle<CpoPObject>> questions;
    COidHandle<CpoPObject>(templ)->GetConnectedObjects(kCnxSubstitutions, questions);
    std::vector<SubstitutionEntry> entries;
    for (const COidHandle<CpoPObject>& question : questions) {
        // Null handles are left out here, so a position in the result need not match the position
        // of the connection.
        if (question.NotNull())
            entries.push_back({question.Stringify(), question->GetName(), question->GetTypeName()});
    }
    return entries;
}

bool IsQuestionName(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    // "Speed_1" and "_" pass, "1Speed" does not. The 0x80 bound keeps out letters beyond ASCII
    // that isalnum may accept in some locales.
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return c < 0x80 && (std::isalnum(c) || c == '_'); });
}

} // namespace hostsvc

using namespace hostsvc;

// Copies all the dialog needs into `request` as plain strings, so the UI is asked after this
// transaction has ended. A null template answers false with no report.
bool CSubstitutionInterface::ReadRequest(const COidHandleBase& templ, SubstitutionRequest& request)
{
    if (templ.IsNull())
        return false;
    return objsvc::RunTransaction("DisplaySubstitutes", objsvc::TransMode::Read,
                                  std::string("The questions of the template could not be read."),
                                  objsvc::SourceLocation{kSource, __LINE__}, [&](CTransToken&) {
                                      request.templateOid = templ.Stringify();
                                      request.templateName = COidHandle<CpoPObject>(templ)->GetName();
                                      request.questions = ListSubstitutes(templ);
                                  });
}

void CSubstitutionInterface::DisplaySubstitutes(const COidHandleBase& templ)
{
    // Cleared before anything can fail, so a cancelled or failed pick leaves an empty name and a
    // null handle, not the previous answer.
    m_value.clear();
    m_question = COidHandle<CpoSubstitutionQuestion>();
    SubstitutionRequest request;
    if (!ReadRequest(templ, request))
        return;
    std::optional<std::size_t> picked = GetSubstitutionUi().PickSubstitute(request);
    // The index comes from the installed UI, so it is checked against the list before use.
    if (!picked || *picked >= request.questions.size())
        return;
    const SubstitutionEntry& entry = request.questions[*picked];
    COidHandleBase question;
    if (FAILED(question.DeStringify(entry.oid)))
        return;
    // The handle and the name are set together, only once the identifier has been read back.
    m_question = COidHandle<CpoSubstitutionQuestion>(question);
    m_value = entry.name;
}

// Reads the questions, asks the user, tries the edits on a working list, takes back deletes of
// questions still in use, and writes what remains in one transaction. Up to that write nothing in
// the store has changed, so each earlier return leaves the template as it was.
void CSubstitutionInterface::ManageSubstitutes(const COidHandleBase& templ)
{
    m_renames.clear();
    SubstitutionRequest request;
    if (!ReadRequest(templ, request))
        return;
    std::optional<std::vector<SubstitutionEdit>> edits = GetSubstitutionUi().ManageSubstitutes(request);
    if (!edits || edits->empty())
        return;
    std::vector<Planned> list;
    for (const SubstitutionEntry& entry : request.questions)
        list.push_back({entry, entry.name, false});
    for (const SubstitutionEdit& edit : *edits) {
        // The first refused edit drops the whole set, including the edits before it, which so far
        // exist only in `list`.
        if (std::optional<std::string> refused = Plan(list, edit)) {
            Report(*refused + " No question was changed.");
            return;
        }
    }
    // A question still named in code is kept; the other changes are made.
    bool keepsRest = true;
    const std::optional<std::string> kept = KeepUsedQuestions(list, keepsRest);
    if (kept && !keepsRest) {
        Report(*kept + " No question was changed.");
        return;
    }
    if (kept)
        Report(*kept + " The other changes were made.");
    const COidHandle<CpoPObject> templObject(templ);
    const bool written =
        objsvc::RunTransaction("ManageSubstitutes", objsvc::TransMode::Write,
                               std::string("The questions of the template could not be changed."),
                               objsvc::SourceLocation{kSource, __LINE__}, [&](CTransToken&) { Write(templObject, list); });
    // A failed write returns here with m_renames still empty, so callers do not follow renames
    // that were not stored.
    if (!written)
        return;
    for (const Planned& planned : list) {
        // First and last names are compared, so A to B to C gives one rename from A to C, and A to
        // B to A gives none. Added questions have no old name and are left out.
        if (!planned.deleted && !planned.oldName.empty() && planned.oldName != planned.entry.name)
            m_renames.push_back({planned.entry.oid, planned.oldName, planned.entry.name});
    }
}
