/*
 * Converts GUIDs to and from their braced text form, and single-byte text to and from wide
 * strings. Parsing checks the whole shape before it reads any number, so a near miss yields
 * nothing rather than a partly filled GUID. A wide string made here is heap memory that must go
 * back through SysFreeString.
 */
#include "platform/base/Com.h"

#include <cctype>
#include <cstdio>
#include <cwchar>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

std::string GuidToString(const GUID& g)
{
    char text[40];
    // The text is 38 characters, so it fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

namespace {

// Whether text has the registry form's shape: braces, hexadecimal digits and
// dashes in their places.
bool HasGuidShape(const std::string& text)
{
    constexpr const char* kShape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != std::strlen(kShape))
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool fits = kShape[i] == 'X' ? std::isxdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == kShape[i];
        if (!fits)
            return false;
    }
    return true;
}

}  // namespace

std::optional<GUID> GuidFromString(const std::string& text)
{
    unsigned int d1 = 0, d2 = 0, d3 = 0, d4[8] = {};
    // The shape check has to come first: sscanf alone accepts shorter digit groups, and still
    // counts 11 conversions when the closing brace is missing.
    if (!HasGuidShape(text) ||
        std::sscanf(text.c_str(), "{%8X-%4X-%4X-%2X%2X-%2X%2X%2X%2X%2X%2X}", &d1, &d2, &d3, &d4[0], &d4[1], &d4[2],
                    &d4[3], &d4[4], &d4[5], &d4[6], &d4[7]) != 11)
        return std::nullopt;
    GUID guid;
    guid.Data1 = d1;
    guid.Data2 = static_cast<std::uint16_t>(d2);
    guid.Data3 = static_cast<std::uint16_t>(d3);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<std::uint8_t>(d4[i]);
    return guid;
}

BSTR SysAllocStringFromBytes(const std::string& text)
{
    auto* wide = new wchar_t[text.size() + 1];
    // Going through unsigned char keeps byte 0xE9 as character 0x00E9 where plain char is signed
    // and would be sign-extended.
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    wide[text.size()] = L'\0';
    return wide;
}

void SysFreeString(BSTR bstr) { delete[] bstr; }

std::string BstrToBytes(const wchar_t* bstr)
{
    std::string text;
    // Null gives an empty text, and reading stops at the first zero character, so anything after
    // an embedded zero byte is lost.
    for (const wchar_t* p = bstr; p != nullptr && *p != L'\0'; ++p)
        text += *p <= 0xFF ? static_cast<char>(static_cast<unsigned char>(*p)) : '?';
    return text;
}
