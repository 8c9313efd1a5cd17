// How far one server carries a team: EDITORS editor processes on one fresh
// configuration for SECONDS, each opening, typing into and saving an object of
// its own and, every other round, one of four objects that all share, as
// users do. Prints the open and save times (median and 99th percentile), the
// saves refused because another editor held a shared object, the server's
// connections at their most, and the notification fan-out: how many editors
// heard of each save made elsewhere.
//
//   quill_team_scale LOCATION EDITORS SECONDS
//
// LOCATION must be a server database whose current schema holds no
// configuration; scripts/team-scale.sh makes a cluster for it.
#include "host/ui/EditorHost.h"
#include "platform/objsvc/NotificationMgr.h"
#include "platform/objsvc/ObjectServices.h"
#include "quill/document/QuillDoc.h"
#include "quill/editing/QuillController.h"
#include "quill/editing/QuillView.h"
#include "tests/support/TestDatabase.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace snap = objsvc::snapshot;
using Clock = std::chrono::steady_clock;

constexpr int kSharedObjects = 4;
constexpr int kCodeLines = 200;

std::string Code(int lines)
{
    std::string code;
    for (int i = 0; i < lines; ++i)
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on a literal + a string temporary.
        code.append("X").append(std::to_string(i)).append(" := X").append(std::to_string(i)).append(
            " + 1; (* line of an editor's own code *)\r\n");
    return code;
}

// The objects: one per editor, then the shared ones; their host paths.
std::vector<std::string> MakeConfiguration(const std::string& location, int editors)
{
    auto store = objsvc::Store::Open(location, objsvc::OpenMode::Create);
    store->MakeCurrent();
    std::vector<std::string> paths;
    objsvc::RunTransaction("MakeTeam", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("TeamScale"),
                           [&](CTransToken&) {
                               for (int i = 0; i < editors + kSharedObjects; ++i) {
                                   COidHandle<CpoPObject> object = objsvc::CreateObject(
                                       snap::kClassSTCode, "ST_CODE", std::string("CODE_").append(std::to_string(i)), kFlagInstance,
                                       COidHandleBase());
                                   COidHandle<CpoSTCode>(object)->SetCode(Code(kCodeLines));
                                   paths.push_back("Plant\\Area\\" + object.Stringify());
                               }
                           });
    objsvc::Store::SetCurrent(nullptr);
    return paths;
}

int g_heard = 0;  // changes this editor heard of (its own among them)

int CountHeard(objsvc::Store&, std::uint16_t, std::uint16_t, const std::string&)
{
    ++g_heard;
    return 0;
}

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One editor process: writes "open MS", "save MS", "refused" and, at its end,
// "heard N" and "saves N" lines to `report`.
[[noreturn]] void Edit(const std::string& location, const std::vector<std::string>& paths, int editor, int seconds,
                       const std::string& report)
{
    std::ofstream out(report);
    auto store = objsvc::Store::Open(location, objsvc::OpenMode::Existing);
    store->MakeCurrent();
    hostui::EditorHost host;
    GetNotificationManager()->Subscribe(&CountHeard, objsvc::kCategoryObjects, 2);
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    int saves = 0;
    for (int round = 0; Clock::now() < end; ++round) {
        GetNotificationManager()->PollChanges();
        const bool shared = round % 2 == 1;
        const std::string& path =
            shared ? paths[paths.size() - kSharedObjects + (editor + round / 2) % kSharedObjects] : paths[editor];
        const auto opening = Clock::now();
        CQuillDoc* doc = host.Open(path);
        const auto opened = Clock::now();
        if (doc == nullptr)
            continue;
        out << "open " << Ms(opening, opened) << '\n';
        CQuillController* controller = doc->GetCodeView()->GetQuillController();
        for (char c : std::string("Y := 1;"))
            controller->OnChar(static_cast<unsigned char>(c), 1, 0);
        if (doc->IsModified()) {
            const auto saving = Clock::now();
            const bool saved = doc->OnFileSave() == S_OK;
            const auto done = Clock::now();
            if (saved) {
                out << "save " << Ms(saving, done) << '\n';
                ++saves;
            } else {
                out << "refused\n";
            }
        } else {
            out << "refused\n";  // another editor held the object: the keys were refused
        }
        hostui::EditorHost::CloseWithoutAsking(*doc);
    }
    GetNotificationManager()->PollChanges();
    out << "heard " << g_heard << "\nsaves " << saves << '\n';
    out.close();
    _exit(0);
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: quill_team_scale LOCATION EDITORS SECONDS\n";
        return 2;
    }
    const std::string location = argv[1];
    const int editors = std::atoi(argv[2]);
    const int seconds = std::atoi(argv[3]);
    const std::vector<std::string> paths = MakeConfiguration(location, editors);
    const auto logged = [&] { return std::atol(testsupport::QueryOnServer(location, "SELECT count(*) FROM changes").c_str()); };
    const long loggedBefore = logged();
    testsupport::TempFolder dir("quill-team-scale");
    std::vector<pid_t> children;
    for (int i = 0; i < editors; ++i) {
        const pid_t pid = fork();
        if (pid == 0)
            Edit(location, paths, i, seconds, dir.File(std::string("editor").append(std::to_string(i))));
        children.push_back(pid);
    }
    // The server's sessions on this database, looked at while the editors work.
    long most = 0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        most = std::max(most, std::atol(testsupport::QueryOnServer(
                                            location, "SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                      "current_database() AND backend_type = 'client backend'")
                                            .c_str()));
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    for (pid_t pid : children)
        waitpid(pid, nullptr, 0);

    std::vector<double> opens, saves;
    long refused = 0, heard = 0, saved = 0;
    for (int i = 0; i < editors; ++i) {
        std::ifstream in(dir.File(std::string("editor").append(std::to_string(i))));
        std::string word;
        double value = 0;
        while (in >> word) {
            if (word == "refused") {
                ++refused;
                continue;
            }
            in >> value;
            if (word == "open")
                opens.push_back(value);
            else if (word == "save")
                saves.push_back(value);
            else if (word == "heard")
                heard += static_cast<long>(value);
            else if (word == "saves")
                saved += static_cast<long>(value);
        }
    }
    std::printf("editors %d, %d s: %zu opens, %zu saves (%.1f a second), %ld refused\n", editors, seconds,
                opens.size(), saves.size(), static_cast<double>(saves.size()) / seconds, refused);
    std::printf("open ms: median %.1f, p99 %.1f; save ms: median %.1f, p99 %.1f\n", Percentile(opens, 0.5),
                Percentile(opens, 0.99), Percentile(saves, 0.5), Percentile(saves, 0.99));
    std::printf("server connections at most: %ld (the editors' and this program's)\n", most);
    // A save logs its changes, each announced to every other editor that
    // listens; an editor also hears its own, right after its commit.
    const double perSave = saved > 0 ? static_cast<double>(logged() - loggedBefore) / static_cast<double>(saved) : 0;
    const double heardPerSave =
        saved > 0 ? static_cast<double>(heard) / static_cast<double>(saved) - perSave : 0;
    std::printf("notification fan-out: %.1f changes logged a save, %.1f heard elsewhere: each save reached %.1f "
                "other editors (at most %d)\n",
                perSave, heardPerSave, perSave > 0 ? heardPerSave / perSave : 0.0, editors - 1);
    return 0;
}
