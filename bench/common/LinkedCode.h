// What the link benchmarks share: a configuration database file in a
// temporary folder, and SEQ-sized stored code full of links to a template
// that nests another.
#pragma once

#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Store.h"
#include "tests/support/TempFolder.h"

#include <memory>
#include <string>

namespace bench {

// A new database file in a temporary folder named after `prefix`, the
// current store while it lives; the folder goes with it.
struct TempStore {
    testsupport::TempFolder dir;
    std::unique_ptr<objsvc::Store> store;

    explicit TempStore(const std::string& prefix);
    ~TempStore();
};

// Makes the template PID_TMPL (questions TAG, MODE, GAIN) nesting RAMP_TMPL
// (question RATE), and `links` references of `code` to PID_TMPL with their
// answers. Answers stored code of `lines` lines of the usual sample line with
// a link record every lines/links lines, every other one stored long. Runs
// inside the caller's write transaction.
std::string MakeLinkedCode(const COidHandleBase& code, int lines, int links);

}  // namespace bench
