#include "platform/objsvc/Oid.h"

#include <cstdio>
#include <optional>

#include "platform/objsvc/Store.h"

std::string COidStruct::Stringify() const
{
    const std::uint64_t v = m_value % kOidLimit;
    char text[24];
    std::snprintf(text, sizeof text, "%01u-%03u-%04u-%08u", static_cast<unsigned>(v / 1000000000000000ull),
                  static_cast<unsigned>(v / 1000000000000ull % 1000), static_cast<unsigned>(v / 100000000ull % 10000),
                  static_cast<unsigned>(v % 100000000ull));
    return text;
}

bool ParseOid(const std::string& text, std::uint64_t& value)
{
    // Digit groups of 1, 3, 4 and 8 with a hyphen after each of the first three.
    static constexpr char kShape[] = "d-ddd-dddd-dddddddd";
    if (text.size() != sizeof kShape - 1)
        return false;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (kShape[i] == '-') {
            if (c != '-')
                return false;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        // The shape admits sixteen digits, so v stays below kOidLimit and cannot overflow.
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    // Assigned only after the whole text has passed, so a failed parse leaves `value` unchanged.
    value = v;
    return true;
}

HRESULT COidBase::DeStringify(const std::string& text)
{
    std::uint64_t v = 0;
    if (!ParseOid(text, v))
        return E_FAIL;
    m_value = v;
    return S_OK;
}

HRESULT COidHandleBase::DeStringify(const std::string& text)
{
    return m_oid.DeStringify(text);
}

bool OidFitsClass(const COidStruct& oid, bool (*fits)(const std::string& objectClass))
{
    objsvc::Store* store = objsvc::Store::Current();
    // Without a current store no class can be checked, so a handle built from a non-null
    // identifier becomes null.
    if (store == nullptr)
        return false;
    const std::optional<std::string> objectClass = store->ClassOf(oid.Value());
    return objectClass && fits(*objectClass);
}
