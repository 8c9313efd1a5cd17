// Result codes of the configuration object services, beside the general
// HRESULT codes of platform/base.
#pragma once

#include "platform/base/WinTypes.h"

// A connection listing found no connection of that name.
constexpr HRESULT OBJSVC_E_NOTFOUND = static_cast<HRESULT>(0xC004800Bu);
// A lock, connection or deletion was refused (another owner holds the object,
// the object is read-only, or the connection exists already).
constexpr HRESULT OBJSVC_S_REFUSED = static_cast<HRESULT>(0x4004802Au);
// The current user lacks the right that an action needs.
constexpr HRESULT OBJSVC_E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
