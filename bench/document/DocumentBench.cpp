// Opening and saving a SEQ block of 50,000 lines holding 1,000 links (every
// other one stored long) to a template with a nested template, over a
// configuration database file, in the scripted host; and the same with half
// the lines and links, to show that both grow linearly. Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for the
// medians.
#include "host/ui/ScriptedHostUi.h"
#include "platform/afx/DocTemplate.h"
#include "platform/objsvc/ObjectServices.h"
#include "quill/document/CodeDocTemplate.h"
#include "quill/document/QuillDoc.h"
#include "quill/resources/ResourceModule.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace snap = objsvc::snapshot;

// One link every 50 lines.
constexpr int kLinesPerLink = 50;

COidHandle<CpoPObject> Make(const char* objectClass, const char* type, const std::string& name,
                            const COidHandleBase& parent = COidHandleBase())
{
    return objsvc::CreateObject(objectClass, type, name, kFlagInstance, parent);
}

COidHandle<CpoPObject> Question(const COidHandleBase& templ, const char* name, const char* type)
{
    COidHandle<CpoPObject> question = Make(snap::kClassQuestion, type, name);
    COidHandle<CpoPObject>(templ)->GetConnectionParam(kCnxSubstitutions).Connect(question->GetConnectionParam(kCnxCode));
    return question;
}

std::string Marker(const COidHandleBase& question)
{
    return "\xA4" + question.Stringify() + "\xA4";
}

// The database file with the SEQ block, and the host the editor runs in.
struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<objsvc::Store> store;
    std::string blockPath;
    hostui::ScriptedHostUi host;
    std::unique_ptr<afx::ResourceModule> resources = quill::BuildResourceModule();
    AfxResourceGuard guard{resources.get()};
    CWinApp app{"Vedra"};
    CMDIFrameWnd mainFrame;
    CMultiDocTemplate* codeTemplate = quill::document::NewCodeDocTemplate();

    explicit Fixture(int links)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quill-doc-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = objsvc::Store::Open((dir / "config.db").string(), objsvc::OpenMode::Create);
        store->MakeCurrent();
        objsvc::RunTransaction("MakeFixture", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("DocumentBench"),
                               [&](CTransToken&) { Build(links); });
        app.AddDocTemplate(codeTemplate);
        mainFrame.Create(nullptr, "Vedra", 0, CRect(0, 0, 800, 600), nullptr, 1);
        AfxSetMainWnd(&mainFrame);
    }
    ~Fixture()
    {
        AfxSetMainWnd(nullptr);
        store.reset();
        std::filesystem::remove_all(dir);
    }

    void Build(int links)
    {
        COidHandle<CpoPObject> block = Make(snap::kClassSEQ, "MON", "SEQ1");
        COidHandle<CpoSTCode> code = COidHandle<CpoSEQ>(block)->GetNewCodeObject();
        COidHandle<CpoSTTemplate> inner(Make(snap::kClassSTTemplate, "ST_TMPL", "RAMP_TMPL"));
        COidHandle<CpoPObject> rate = Question(inner, "RATE", "ST Substitution Question");
        inner->SetCode("RAMP.RATE := " + Marker(rate) + ";\r\nRAMP.RUN := TRUE;");
        inner->SetTemplateValid();
        COidHandle<CpoSTTemplate> outer(Make(snap::kClassSTTemplate, "ST_TMPL", "PID_TMPL"));
        COidHandle<CpoPObject> tag = Question(outer, "TAG", "ST Substitution Question");
        COidHandle<CpoPObject> mode = Question(outer, "MODE", "ST Control Question");
        Question(outer, "GAIN", "ST Substitution Question");
        COidHandle<CpoSTReference> nested = objsvc::CreateReference(inner, outer, "RAMP", {});
        outer->SetCode("PID(TAG := " + Marker(tag) + ", MODE := " + Marker(mode) + ");\r\n" +
                       objsvc::StoredLink(nested.GetOid(), true) + "\r\n");
        outer->SetTemplateValid();

        std::string stored;
        const std::string line = "    IF Tank_Level_123 > 50.0 THEN Valve_17 := TRUE; END_IF;\r\n";
        for (int i = 0; i < links * kLinesPerLink; ++i) {
            if (i % kLinesPerLink != 0) {
                stored += line;
                continue;
            }
            const int n = i / kLinesPerLink;
            COidHandle<CpoSTReference> link = objsvc::CreateReference(
                outer, code, "LINK" + std::to_string(n),
                {{tag.Stringify(), "FIC" + std::to_string(n), ""},
                 {mode.Stringify(), "AUTO", ""},
                 {rate.Stringify(), "5.0", nested.Stringify()}});
            stored += objsvc::StoredLink(link.GetOid(), n % 2 == 0) + "\r\n";
        }
        code->SetCode(stored);
        blockPath = "Plant\\Area\\" + block.Stringify();
    }

    CQuillDoc* Open() { return dynamic_cast<CQuillDoc*>(codeTemplate->OpenDocumentFile(blockPath.c_str())); }
};

// The fixture of `links` links, made once; one at a time, since each is the
// current store.
Fixture& Shared(int links)
{
    static std::unique_ptr<Fixture> fixture;
    static int made = 0;
    if (made != links) {
        fixture.reset();
        fixture = std::make_unique<Fixture>(links);
        made = links;
    }
    return *fixture;
}

void BM_OpenSEQBlock(benchmark::State& state)
{
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CQuillDoc* doc = f.Open();
        state.PauseTiming();
        if (doc == nullptr) {
            state.SkipWithError("the block does not open");
            break;
        }
        doc->OnCloseDocument();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSEQBlock)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SaveSEQBlock(benchmark::State& state)
{
    Fixture& f = Shared(static_cast<int>(state.range(0)));
    CQuillDoc* doc = f.Open();
    if (doc == nullptr) {
        state.SkipWithError("the block does not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        doc->GetModel()->InsertText(SECEditLineCol(0, 0), " ");
        doc->SetModifiedFlag(TRUE);
        state.ResumeTiming();
        if (doc->OnFileSave() != S_OK) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    doc->OnCloseDocument();
}
BENCHMARK(BM_SaveSEQBlock)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
