// quill show [--stored] DB PATH: opens PATH as the host opens an object for
// this editor (the last backslash-separated component is the identifier) and
// prints the window title, the kind number, "read-only" or "editable", and
// the displayed text, or with --stored the code text as the database holds
// it. Every error report of the open goes to stderr as "level: text", the
// level as a word ("error", "warning", "information").
#include <iostream>

#include "host/cli/commands/Command.h"
#include "host/cli/commands/Database.h"
#include "host/cli/commands/TextEscape.h"
#include "host/ui/EditorHost.h"
#include "host/ui/ErrorLevel.h"
#include "platform/corvo/CorvoEdit.h"
#include "platform/objsvc/Transaction.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillView.h"

namespace cli {
namespace {

constexpr std::string_view kStoredOption = "--stored";

// The code text the database holds for the document's code object.
std::string StoredText(const CQuillDoc& doc)
{
    std::string text;
    objsvc::RunTransaction("ShowStored", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("ShowCommand"),
                           [&](CTransToken&) { CCorvoEdit::ReadFile(doc.GetCodeObject(), text); });
    return text;
}

std::string ShownText(const CQuillDoc& doc)
{
    std::string text;
    doc.GetModel()->GetEditText(text);
    return text;
}

void PrintErrors(const hostui::ScriptedHostUi& ui)
{
    for (const hostui::ErrorRecord& error : ui.Errors())
        std::cerr << hostui::ErrorLevelWord(error.level) << ": " << EscapeText(error.text) << '\n';
    std::cerr << std::flush;
}

}  // namespace

void RunShow(const CommandArguments& arguments)
{
    const bool stored = arguments.size() == 3;
    if (stored && arguments[0] != kStoredOption)
        throw CommandError("unknown option \"" + arguments[0] + "\" (show takes " + std::string(kStoredOption) + ")");
    const std::string& database = arguments[arguments.size() - 2];
    const std::string& path = arguments.back();
    std::string out;
    WithConfiguration(database, [&](objsvc::Store&) {
        hostui::EditorHost host;
        CQuillDoc* doc = host.Open(path);
        PrintErrors(host.Ui());
        if (doc == nullptr)
            throw CommandError(path + ": the object cannot be opened");
        CQuillView* view = doc->GetCodeView();
        out = doc->GetTitle() + '\n' + std::to_string(view != nullptr ? view->GetObjectKind() : 0) + '\n'
              + (doc->IsReadOnly() ? "read-only" : "editable") + '\n'
              + EscapeText(stored ? StoredText(*doc) : ShownText(*doc));
        doc->OnCloseDocument();
    });
    std::cout << out << std::flush;
}

}  // namespace cli
