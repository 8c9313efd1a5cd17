// The template controller's questions: picking one and inserting its marker,
// connecting questions to the code object, the question manager, and the
// paste that takes only markers of this template's questions.
#include "quill/controllers/ControllerTemplate.h"

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/Parameters.h"
#include "platform/objsvc/Status.h"
#include "quill/document/QuillDoc.h"
#include "quill/links/LinkMarkers.h"
#include "quill/links/QuestionMarkers.h"
#include "quill/resources/MessageReport.h"
#include "quill/resources/StringIds.h"

#include <algorithm>
#include <unordered_map>

using namespace quill;

namespace {

constexpr const char* kSource = "CtrlTemplate";

// The same marker character stands on both sides of the name, so "Q1" becomes a string of four
// characters.
std::string Marker(const std::string& name)
{
    return std::string(1, links::kQuestionMarker) + name + links::kQuestionMarker;
}

// The question named `name` among `questions`; null when none is.
const COidHandle<CpoPObject>* FindNamed(const std::vector<COidHandle<CpoPObject>>& questions, const std::string& name)
{
    // Empty handles are passed over before a name is read. The first match wins, and the result
    // points into the caller's vector, so it holds only while that vector stays unchanged.
    for (const COidHandle<CpoPObject>& question : questions) {
        if (question.NotNull() && question->GetName() == name)
            return &question;
    }
    return nullptr;
}

} // namespace

// Reads the question's name and connects the two objects in one write transaction, then records
// the question in the document's lists. The lists change only after a connection was made, so a
// false result leaves them as they were. ConnectNamedQuestions calls this from inside its own
// transaction.
bool CControllerTemplate::ConnectQuestion(const COidHandleBase& codeObject, const COidHandleBase& question)
{
    CQuillDoc* doc = GetDocument();
    bool connected = false;
    std::string name;
    RunTransaction("ConnectQuestion", objsvc::TransMode::Write, QUILL_HERE(kSource), [&](CTransToken&) {
        connected = false;
        std::unique_ptr<CParameterFacadeCollection> parameters = GetPFCManager()->GetPFC(question, 0);
        CParameterFacade* nameParameter = parameters->Lookup("NAME", 2, 0xFFFF, 4, 0x800);
        // Copied to the outer string before the facades are released, because the lists need the
        // name after the transaction. A question without the parameter yields an empty name.
        name = nameParameter != nullptr ? nameParameter->GetTextValue() : std::string();
        parameters->Release();
        CpoConnectionParam source = COidHandle<CpoPObject>(codeObject)->GetConnectionParam(kCnxQuestions);
        CpoConnectionParam sink = COidHandle<CpoPObject>(question)->GetConnectionParam(kCnxCode);
        // Connect is tried only when MayConnect answers exactly S_OK; any other success code
        // counts as not connected.
        connected = source.MayConnect(sink) == S_OK && source.Connect(sink) == S_OK;
        source.Release();
        sink.Release();
    });
    if (!connected || doc == nullptr)
        return false;
    // The question list pairs name and identifier for converting between the stored and displayed
    // forms; the second list keeps the names added since the last save.
    doc->GetQuestions().Append(name, question.Stringify());
    doc->GetNewQuestionNames().push_back(name);
    return true;
}

void CControllerTemplate::InsertMarker(int line, int column, const std::string& name)
{
    const std::string marker = Marker(name);
    Insert(line, column, marker.c_str(), -1, TRUE);
    if (CQuillDoc* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
}

void CControllerTemplate::OnSubstitutionQuestion()
{
    // Taken before the questions are displayed, so that the marker goes where the caret stood when
    // the command began.
    const int line = GetCaretLine();
    const int column = GetCaretCol();
    CQuillDoc* doc = GetDocument();
    COidHandle<CpoSTTemplate> templ;
    COidHandleBase codeObject;
    if (doc == nullptr || templ.DeStringify(GetTemplateOid()) == E_FAIL ||
        codeObject.DeStringify(doc->GetObjectOid()) == E_FAIL)
        return;
    CSubstitutionInterface questions;
    questions.DisplaySubstitutes(templ);
    if (questions.GetValue().empty())
        return;
    ConnectQuestion(codeObject, questions.GetOidHandle());
    InsertMarker(line, column, questions.GetValue());
}

void CControllerTemplate::OnSubstitutionQuestionManager()
{
    COidHandle<CpoSTTemplate> templ;
    if (templ.DeStringify(GetTemplateOid()) == E_FAIL)
        return;
    CSubstitutionInterface manager;
    manager.ManageSubstitutes(templ);
    ShowRenames(manager.GetRenames());
}

// The markers this editor shows name questions by name: a renamed question's
// markers take its new name here at once, and the document's question lists
// follow, so that the next save finds every marker's question. The stored
// code names questions by identifier and does not change: a document that
// was not modified stays so.
void CControllerTemplate::ShowRenames(const std::vector<hostsvc::QuestionRename>& renames)
{
    CQuillDoc* doc = GetDocument();
    SECEdit* model = GetEditModel();
    if (renames.empty() || doc == nullptr || model == nullptr)
        return;
    std::unordered_map<std::string, std::string> newNames;
    links::QuestionList& questions = doc->GetQuestions();
    for (const hostsvc::QuestionRename& rename : renames) {
        // A question this document does not list stays out of the map as well, so its rename
        // rewrites no marker here.
        if (questions.Find(rename.oid) < 0)
            continue;
        newNames[rename.oldName] = rename.newName;
        for (std::size_t i = 0; i < questions.oids.size(); ++i) {
            if (questions.oids[i] == rename.oid)
                questions.names[i] = rename.newName;
        }
        std::vector<std::string>& added = doc->GetNewQuestionNames();
        std::replace(added.begin(), added.end(), rename.oldName, rename.newName);
    }
    // A name without a rename is handed back as it is, so a text with no affected marker comes out
    // equal and the comparison below returns before the model is touched.
    const links::TokenReplacer renamed = [&](std::string_view token) {
        auto found = newNames.find(std::string(token));
        return found != newNames.end() ? found->second : std::string(token);
    };
    std::string text;
    model->GetEditText(text);
    const links::MarkerRewrite rewritten = links::RewriteQuestionMarkers(text, renamed);
    if (rewritten.text == text)
        return;
    // The caret keeps its place in the line's text: the markers before it
    // on its line may have grown or shrunk.
    const int line = GetCaretLine();
    const std::string before = GetLineText(line).substr(0, static_cast<std::size_t>(GetCaretCol()));
    // Rewriting only the text left of the caret gives the new column: after "x := " and a marker
    // for Q1 the caret is at 9, and renaming Q1 to Pump moves it to 11. This has to happen before
    // SetEditText, while the model still holds the old line.
    const int column = static_cast<int>(links::RewriteQuestionMarkers(before, renamed).text.size());
    // Read before the text is replaced, so that the answer is about earlier changes and not about
    // this rewrite.
    const bool modified = doc->IsModified() != FALSE;
    model->SetEditText(rewritten.text);
    if (modified)
        model->SetModified(TRUE);
    MoveCaret(line, column, TRUE);
}

// Appends the names found in the clipboard text, which ReadClipboardText must have filled before.
// The result is the size of the whole vector, so it is the number of names found only if the
// caller passes an empty one, as PasteQuestions does.
int CControllerTemplate::CollectQuestionNames(std::vector<std::string>& names)
{
    for (std::string& token : links::CollectQuestionTokens(m_clipboardText))
        names.push_back(std::move(token));
    return static_cast<int>(names.size());
}

// The questions of the template that the code object is connected to under
// "CNX_STTemplate" (the first such connection); run inside a transaction.
bool CControllerTemplate::ReadTemplateQuestions(const COidHandleBase& codeObject,
                                               std::vector<COidHandle<CpoPObject>>& questions) const
{
    // Cleared first because ConnectNamedQuestions ignores the result and searches the list anyway;
    // with no template connected it then finds nothing.
    questions.clear();
    std::vector<COidHandle<CpoPObject>> templates;
    if (COidHandle<CpoPObject>(codeObject)->GetConnectedObjects(kCnxTemplate, templates) == OBJSVC_E_NOTFOUND ||
        templates.empty())
        return false;
    // A template without questions gives false just as a missing template does, so QuestionsExist
    // needs a single test.
    return templates.front()->GetConnectedObjects(kCnxSubstitutions, questions) != OBJSVC_E_NOTFOUND &&
           !questions.empty();
}

bool CControllerTemplate::QuestionsExist(const COidHandleBase& codeObject, const std::vector<std::string>& names) const
{
    bool exist = true;
    RunTransaction("SubsExist", objsvc::TransMode::Read, IDS_VERIFY_QUESTIONS_FAILED, QUILL_HERE(kSource),
                   [&](CTransToken&) {
                       exist = true;
                       std::vector<COidHandle<CpoPObject>> questions;
                       if (!ReadTemplateQuestions(codeObject, questions)) {
                           exist = false;
                           return;
                       }
                       for (const std::string& name : names) {
                           if (FindNamed(questions, name) == nullptr) {
                               exist = false;
                               return;
                           }
                       }
                   });
    return exist;
}

// Connects the code object to each named question its template has and skips the other names.
void CControllerTemplate::ConnectNamedQuestions(const std::vector<std::string>& names)
{
    CQuillDoc* doc = GetDocument();
    COidHandleBase codeObject;
    if (doc == nullptr || codeObject.DeStringify(doc->GetObjectOid()) == E_FAIL)
        return;
    RunTransaction("CheckLinks", objsvc::TransMode::Write, IDS_CHECK_QUESTION_LINKS_FAILED, QUILL_HERE(kSource),
                   [&](CTransToken&) {
                       std::vector<COidHandle<CpoPObject>> questions;
                       ReadTemplateQuestions(codeObject, questions);
                       for (const std::string& name : names) {
                           if (const COidHandle<CpoPObject>* question = FindNamed(questions, name))
                               ConnectQuestion(codeObject, *question);
                       }
                   });
}

// The names are checked as a whole before the first is connected, so one unknown name keeps the
// others from being connected too. An empty list passes without a transaction.
bool CControllerTemplate::CheckQuestionNames(std::vector<std::string>& names)
{
    if (names.empty())
        return true;
    CQuillDoc* doc = GetDocument();
    COidHandleBase codeObject;
    if (doc != nullptr && codeObject.DeStringify(doc->GetObjectOid()) != E_FAIL && !QuestionsExist(codeObject, names))
        return false;
    ConnectNamedQuestions(names);
    return true;
}

// The order matters: ReadClipboardText fills the text, the names are collected from it, checked
// and connected, and only then does PasteLinks run. Text without question markers goes straight to
// PasteLinks.
void CControllerTemplate::PasteQuestions()
{
    if (ReadClipboardText() != S_OK)
        return;
    std::vector<std::string> names;
    if (CollectQuestionNames(names) > 0 && !CheckQuestionNames(names)) {
        ReportMessage(QUILL_HERE(kSource), IDS_CLIPBOARD_QUESTIONS_INVALID);
        return;
    }
    PasteLinks();
}
