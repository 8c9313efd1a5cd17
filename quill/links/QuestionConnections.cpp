// Reading and removing the question connections of a code object, and the
// question marker conversions over them.
#include "quill/links/QuestionConnections.h"

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Status.h"
#include "quill/links/LinkMarkers.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"
#include "quill/resources/StringTable.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <unordered_set>

namespace quill::links {
namespace {

constexpr const char* kSource = "QuillDoc";

// Strings of different length are unequal, since both ranges are given with their ends. The casts
// are needed because tolower is undefined for negative values, which bytes above 127 have where
// char is signed.
bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The question at the far end of a connection from the code object's
// question point, when that end is a question's "CNX_STCode" point.
COidHandle<CpoSubstitutionQuestion> QuestionEnd(const COidHandle<CpoConnection>& connection,
                                                const COidHandleBase& codeObject)
{
    // The code object may be at either end of the connection. The sink is tried first, and when
    // that is the code object itself the source is the far end.
    CpoConnectionParam far = connection->GetSinkConnectionParam();
    if (far.GetObject() == codeObject)
        far = connection->GetSourceConnectionParam();
    // Another connection point means that this is not a question's link to code; the null handle
    // tells the caller to skip it.
    if (!SameIgnoringCase(far.GetName(), kCnxCode))
        return {};
    return COidHandle<CpoSubstitutionQuestion>(far.GetObject());
}

// Deletes, in one write transaction, the connection of every connected
// question for which `remove(name)` is true. A refused deletion undoes the run.
void DisconnectQuestions(const COidHandleBase& codeObject, const std::function<bool(const std::string&)>& remove)
{
    if (codeObject.IsNull())
        return;
    RunTransaction("CQuillDocOidsToNames", objsvc::TransMode::Write, IDS_QUESTION_LIST_FAILED, QUILL_HERE(kSource),
                   [&](CTransToken& token) {
                       // The connections are gathered into a separate list first, so the loop does
                       // not walk a collection that its own deletions change.
                       std::vector<COidHandle<CpoConnection>> connections;
                       COidHandle<CpoPObject>(codeObject)->GetConnections(kCnxQuestions, connections);
                       for (const COidHandle<CpoConnection>& connection : connections) {
                           COidHandle<CpoSubstitutionQuestion> question = QuestionEnd(connection, codeObject);
                           // The null test must stay first, as the name is read through the
                           // handle.
                           if (question.IsNull() || !remove(question->GetName()))
                               continue;
                           if (COidHandle<CpoConnection>(connection)->Delete(question, false, true, true) ==
                               OBJSVC_S_REFUSED) {
                               // Aborting also gives up the deletions already made in this run, so
                               // either all the chosen connections go or none.
                               token.Abort();
                               return;
                           }
                       }
                   });
}

void ReportUnmatchedQuestion()
{
    ReportMessage(QUILL_HERE(kSource), IDS_QUESTION_NOT_FOUND);
}

} // namespace

long QuestionList::Find(std::string_view oid) const
{
    // The index found is valid for names as well, because both lists grow and are cleared
    // together. With duplicates the first one counts.
    auto it = std::find(oids.begin(), oids.end(), oid);
    return it == oids.end() ? -1 : static_cast<long>(it - oids.begin());
}

// The only place here that adds entries: one push to each list keeps names[i] and oids[i] about
// the same question.
void QuestionList::Append(std::string name, std::string oid)
{
    names.push_back(std::move(name));
    oids.push_back(std::move(oid));
}

void QuestionList::Clear()
{
    names.clear();
    oids.clear();
}

QuestionList ReadQuestionList(const COidHandleBase& codeObject)
{
    QuestionList questions;
    if (codeObject.IsNull())
        return questions;
    RunTransaction("NamesOids", objsvc::TransMode::Read, QUILL_HERE(kSource), [&](CTransToken&) {
        // Starting from empty keeps entries from doubling should this body be run more than once.
        questions.Clear();
        std::vector<COidHandle<CpoPObject>> connected;
        COidHandle<CpoPObject>(codeObject)->GetConnectedObjects(kCnxQuestions, connected);
        for (const COidHandle<CpoPObject>& object : connected) {
            COidHandle<CpoSubstitutionQuestion> question(object);
            // Connected objects that are not questions give a null handle and are left out.
            if (question.NotNull())
                questions.Append(question->GetName(), question.Stringify());
        }
    });
    return questions;
}

MarkerRewrite QuestionNamesToOids(std::string_view text, const QuestionList& questions)
{
    // The two lists are matched by position: a token equal to names[i] becomes oids[i]. The null
    // oid string stands in for a name that is not in the list, and the callback reports it.
    return ReplaceQuestionTokens(text, questions.names, questions.oids, kNullOidString, ReportUnmatchedQuestion);
}

MarkerRewrite QuestionOidsToNames(std::string_view text, const QuestionList& questions)
{
    // The same replacement with the lists exchanged; an oid without an entry is shown as the text
    // for a removed object.
    return ReplaceQuestionTokens(text, questions.oids, questions.names, LoadString(IDS_REMOVED_INVALID_OBJECT),
                                 ReportUnmatchedQuestion);
}

void DisconnectUnusedQuestions(const COidHandleBase& codeObject, std::string_view shownText)
{
    // The text must carry question names, not oids, because the tokens are compared with
    // GetName(). With oids in it no name would match and every question would be disconnected, as
    // also happens for a text without tokens. The comparison is exact, case included.
    std::vector<std::string> tokens = CollectQuestionTokens(shownText);
    std::unordered_set<std::string> named(tokens.begin(), tokens.end());
    DisconnectQuestions(codeObject, [&](const std::string& name) { return named.count(name) == 0; });
}

void DisconnectNewQuestions(const COidHandleBase& codeObject, const std::vector<std::string>& newQuestionNames)
{
    std::unordered_set<std::string> fresh(newQuestionNames.begin(), newQuestionNames.end());
    // The opposite test to the one above: only listed names are disconnected. With questions A and
    // B connected and B in the list, A stays; an empty list removes nothing.
    DisconnectQuestions(codeObject, [&](const std::string& name) { return fresh.count(name) != 0; });
}

} // namespace quill::links
