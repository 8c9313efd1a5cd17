// How long a change committed by one process takes to reach a subscriber of
// another process on the same database file, when that process looks for
// changes as the desktop host does while idle (every hostui::kChangePollMs)
// or without pause. Each iteration's time is the delay from just before the
// commit to the subscriber's callback, on the machine's monotonic clock.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "host/ui/ChangeWatch.h"
#include "platform/objsvc/ObjectServices.h"
#include "platform/objsvc/snapshot/SnapshotIO.h"

namespace {

namespace snap = objsvc::snapshot;

const std::string kOid = COidStruct(1000000000000001).Stringify();
int g_heardFd = -1;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int Heard(objsvc::Store&, std::uint16_t, std::uint16_t, const std::string&)
{
    const std::int64_t now = NowNs();
    (void)!write(g_heardFd, &now, sizeof now);
    return 0;
}

std::string MakeDatabase()
{
    const std::string dir = (std::filesystem::temp_directory_path() / "change-delay-bench").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    snap::Snapshot s;
    snap::Object o;
    o.oid = kOid;
    o.objectClass = snap::kClassSTCode;
    o.typeName = "ST_CODE";
    o.name = "BLOCK";
    o.flags = kFlagInstance;
    o.hasCode = true;
    s.objects.push_back(o);
    const std::string path = dir + "/delay.db";
    snap::ImportSnapshot(path, s);
    return path;
}

// The listening process: looks for changes every `pauseMs` until killed.
[[noreturn]] void Listen(const std::string& path, int pauseMs)
{
    auto store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    store->MakeCurrent();
    GetNotificationManager()->Subscribe(&Heard, objsvc::kCategoryObjects, 7);
    for (;;) {
        GetNotificationManager()->PollChanges();
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
}

void BM_CommitToHandledNotification(benchmark::State& state)
{
    const std::string path = MakeDatabase();
    int heard[2];
    if (pipe(heard) != 0) {
        state.SkipWithError("pipe");
        return;
    }
    const pid_t listener = fork();
    if (listener == 0) {
        close(heard[0]);
        g_heardFd = heard[1];
        Listen(path, static_cast<int>(state.range(0)));
    }
    close(heard[1]);
    auto store = objsvc::Store::Open(path, objsvc::OpenMode::Existing);
    store->MakeCurrent();
    COidHandle<CpoPObject> object;
    object.DeStringify(kOid);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the listener has opened the file
    int n = 0;
    for (auto _ : state) {
        const std::int64_t before = NowNs();
        objsvc::RunTransaction("Rename", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("Bench"),
                               [&](CTransToken&) { object->SetName("BLOCK_" + std::to_string(++n)); });
        std::int64_t handled = 0;
        if (read(heard[0], &handled, sizeof handled) != sizeof handled) {
            state.SkipWithError("the listener went");
            break;
        }
        state.SetIterationTime(static_cast<double>(handled - before) / 1e9);
    }
    kill(listener, SIGKILL);
    waitpid(listener, nullptr, 0);
    close(heard[0]);
}
BENCHMARK(BM_CommitToHandledNotification)
    ->Arg(hostui::kChangePollMs)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
