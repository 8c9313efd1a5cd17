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

// Refuses a path whose identifier names no object of the configuration,
// before the editor would report its open as a database failure.
void RequireObject(const std::string& path)
{
    const std::size_t slash = path.rfind('\\');
    const std::string identifier = slash == std::string::npos ? path : path.substr(slash + 1);
    COidHandleBase object;
    if (FAILED(object.DeStringify(identifier)))
        throw CommandError(path + ": \"" + identifier + "\" is not an object identifier");
    bool exists = false;
    objsvc::RunTransaction("ShowObject", objsvc::TransMode::Read, std::nullopt, OBJSVC_HERE("ShowCommand"),
                           [&](CTransToken&) { exists = COidHandle<CpoPObject>(object).NotNull(); });
    if (!exists)
        throw CommandError(path + ": no object " + identifier + " in the configuration");
}

void PrintErrors(const hostui::ScriptedHostUi& ui)
{
    for (const hostui::ErrorRecord& error : ui.Errors())
        if (hostui::IsToldReport(error.level, error.text))
            std::cerr << hostui::ErrorLevelWord(error.level) << ": " << EscapeText(error.text) << '\n';
    std::cerr << std::flush;
}

}  // namespace

void PrintShowDetails(std::ostream& out)
{
    out << "PATH is a host path whose last backslash-separated component is the object's identifier.\n"
           "It prints three header lines, then the text (bytes outside 0x20 to 0x7E other than line feed and\n"
           "tab as \\xHH, a backslash as \\\\):\n"
           "  the window title (with the same escapes, a line feed and a tab too)\n"
           "  the code object kind: 0 ST code, 1 ST template, 2 SEQ block, 3 text object\n"
           "  read-only or editable\n"
           "Exit status: 0 shown, 1 the object cannot be opened or holds no code, 2 a usage fault.\n";
}

void RunShow(const CommandArguments& arguments)
{
    const bool stored = arguments.size() == 3;
    if (stored && arguments[0] != kStoredOption)
        throw UsageError("unknown option \"" + arguments[0] + "\"");
    const std::string& database = arguments[arguments.size() - 2];
    const std::string& path = arguments.back();
    std::string out;
    WithConfiguration(database, [&](objsvc::Store&) {
        RequireObject(path);
        hostui::EditorHost host;
        CQuillDoc* doc = host.Open(path);
        PrintErrors(host.Ui());
        if (doc == nullptr)
            throw CommandError(path + ": the object cannot be opened");
        if (!doc->HoldsCode()) {
            doc->OnCloseDocument();
            throw CommandError(path + ": the object holds no code (only ST code, SEQ blocks and text objects do)");
        }
        CQuillView* view = doc->GetCodeView();
        out = EscapeLine(doc->GetTitle()) + '\n' + std::to_string(view != nullptr ? view->GetObjectKind() : 0) + '\n'
              + (doc->IsReadOnly() ? "read-only" : "editable") + '\n'
              + EscapeText(stored ? StoredText(*doc) : ShownText(*doc));
        doc->OnCloseDocument();
    });
    std::cout << out << std::flush;
}

}  // namespace cli
