// CSetResourceHandle: makes the component's resource module the framework's
// current resource handle for the lifetime of the guard and puts the previous
// one back at its end. A null module (the resource module failed to load)
// changes nothing, so resources then come from the framework's chain, which
// holds the component's own resources.
#pragma once

#include "platform/afx/Resources.h"

class CSetResourceHandle : public AfxResourceGuard {
public:
    explicit CSetResourceHandle(HINSTANCE hModule) : AfxResourceGuard(hModule) {}
};
