// The COM vocabulary's former place, kept for the component's sources until
// they include platform/base/Com.h themselves.
#pragma once

#include "platform/base/Com.h"
