// Fixtures for the object-services tests: a database file in a temporary
// directory made current, and an error sink that records every report.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Store.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDatabase.h"

namespace objsvc::test {

class RecordingSink : public IErrorSink {
public:
    int OnReport(const ErrorReport& report) override
    {
        reports.push_back(report);
        return answer ? answer(report) : 0;
    }
    std::vector<ErrorReport> reports;
    std::function<int(const ErrorReport&)> answer;
};

// A fresh database (a file, or a schema on the test server), current for the test, with errors recorded.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = testsupport::FreshDatabase(dir);
        store = Store::Open(path, OpenMode::Create);
        store->MakeCurrent();
        before = GetErrorManager()->SetSink(&sink);
    }
    void TearDown() override
    {
        GetErrorManager()->SetSink(before);
        store.reset();
    }

    testsupport::TempFolder dir;
    std::string path;
    std::unique_ptr<Store> store;
    RecordingSink sink;
    IErrorSink* before = nullptr;
};

}  // namespace objsvc::test
