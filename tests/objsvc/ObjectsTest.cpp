#include <gtest/gtest.h>

#include "platform/objsvc/ObjectServices.h"
#include "TestDb.h"

namespace {

namespace snap = objsvc::snapshot;

class ObjectsTest : public objsvc::test::DbTest {};

}  // namespace
