// The check every typed character makes: the current user and the "Write"
// right for the edited object, on a database file with 10, 100, 1,000 and
// 10,000 users. The rights are kept between checks, so a check costs a
// look at whether another connection has committed, whatever the number of
// users.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/objsvc/ObjectServices.h"

namespace {

void BM_WriteCheckOfATypedCharacter(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "objsvc-rights-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        auto store = objsvc::Store::Open((dir / "rights.db").string(), objsvc::OpenMode::Create);
        store->MakeCurrent();
        CSecMgr* security = CSecMgr::GetInstance();
        objsvc::RunTransaction("users", objsvc::TransMode::Write, std::nullopt, OBJSVC_HERE("RightsBench"),
                               [&](CTransToken&) {
                                   for (int i = 0; i < state.range(0); ++i)
                                       security->SetUserRights("user" + std::to_string(i), {"Read"});
                               });
        const auto object = objsvc::CreateObject(objsvc::snapshot::kClassSTCode, "ST_CODE", "C1", kFlagInstance, {});
        for (auto _ : state)
            benchmark::DoNotOptimize(security->ValidateAccess("Write", object, 0));
        objsvc::Store::SetCurrent(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteCheckOfATypedCharacter)->RangeMultiplier(10)->Range(10, 10000)->Unit(benchmark::kMicrosecond);

}  // namespace
