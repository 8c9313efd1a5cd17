/*
 * Turns GUIDs into text and converts between byte strings and BSTRs. A BSTR here is a plain wide
 * array from new[] that ends at its first null character, with no stored length. The strings
 * allocated here therefore belong to SysFreeString, and reading stops at the first null.
 */
#include "platform/corvo/Com.h"

#include <cstdio>
#include <cwchar>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::string GuidToString(const GUID& g)
{
    // The text takes 38 characters (32 hex digits, four hyphens, two braces) plus the terminator,
    // so 40 is enough. IID_IUnknown gives {00000000-0000-0000-C000-000000000046}.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

BSTR SysAllocString(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    size_t n = std::wcslen(text);
    auto* copy = new wchar_t[n + 1];
    std::wmemcpy(copy, text, n + 1);
    return copy;
}

BSTR SysAllocStringFromBytes(const std::string& text)
{
    auto* wide = new wchar_t[text.size() + 1];
    // Going through unsigned char keeps byte 0xE9 at 0x00E9; a signed char would be sign-extended.
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    wide[text.size()] = L'\0';
    return wide;
}

void SysFreeString(BSTR bstr) { delete[] bstr; }

unsigned SysStringLen(BSTR bstr) { return bstr != nullptr ? static_cast<unsigned>(std::wcslen(bstr)) : 0; }

std::string BstrToBytes(const wchar_t* bstr)
{
    std::string text;
    // A null pointer gives an empty string, and a character above 0xFF becomes '?'.
    for (const wchar_t* p = bstr; p != nullptr && *p != L'\0'; ++p)
        text += *p <= 0xFF ? static_cast<char>(static_cast<unsigned char>(*p)) : '?';
    return text;
}
