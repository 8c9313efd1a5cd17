// The clipboard: formats registered by name (the same name always gives the same
// id), and open, empty, set, get and close as the windowing system offers them.
// The host keeps the data; only the window that opened the clipboard may change it.
#pragma once

#include "platform/afx/GlobalMemory.h"

#include <string>

constexpr UINT CF_TEXT = 1;

// Registered formats are numbered from 0xC000 up; answers 0 for an empty name.
UINT RegisterClipboardFormat(const char* lpszFormat);
// The name of a registered format ("CF_TEXT" for CF_TEXT); empty for an unknown one.
std::string GetClipboardFormatName(UINT format);

// Fails when the clipboard is already open or the host refuses it.
BOOL OpenClipboard(HWND hWndNewOwner);
BOOL CloseClipboard();
BOOL EmptyClipboard();
// Takes the block over (the caller must not free it) and answers it; null when the
// clipboard is not open.
HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem);
// A block owned by the clipboard, valid until it is closed, always ending in a zero
// byte; null when the clipboard is not open or has no data in that format.
HGLOBAL GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
