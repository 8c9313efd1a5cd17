/*
 * Reads a parsed JSON document strictly: a value that does not fit goes through Fail, which throws
 * FormatError with the JSON pointer of that value. Member and Elements hand out places for nested
 * values and extend the parent's pointer by one token each, so a message names the exact spot. A
 * place refers to its value and does not copy it, so the parsed document must outlive the places
 * drawn from it.
 */
#include "host/cli/archive/JsonPlace.h"

#include <algorithm>

#include "host/cli/archive/FormatError.h"
#include "host/cli/archive/Latin1.h"

namespace archive {

// Works in one pass over the input, so the "~" of an escape it has just written is not escaped
// again: "a/b~c" becomes "a~1b~0c".
std::string PointerToken(std::string_view name)
{
    std::string token;
    for (char c : name) {
        if (c == '~')
            token += "~0";
        else if (c == '/')
            token += "~1";
        else
            token += c;
    }
    return token;
}

namespace {

const char* KindName(const nlohmann::json& value)
{
    // Integers are tested first because is_number() is true for them as well.
    if (value.is_number_integer())
        return "an integer";
    if (value.is_number())
        return "a number";
    switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    default: return "a value of another kind";
    }
}

}  // namespace

std::string Quote(const nlohmann::json& value)
{
    constexpr std::size_t kLongest = 40;
    // The replace handler substitutes invalid UTF-8; the default one would throw from inside the
    // building of an error message.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongest)
        text = text.substr(0, kLongest) + "...";
    return text;
}

std::string JsonPlace::Quoted() const { return Quote(m_value); }

void JsonPlace::Fail(const std::string& problem) const { throw FormatError(m_pointer, problem); }

void JsonPlace::ExpectObject(std::initializer_list<std::string_view> allowed) const
{
    if (!m_value.is_object())
        Fail(std::string("expected an object, found ") + KindName(m_value));
    for (const auto& [name, member] : m_value.items()) {
        // The failure is raised on the member's own place, so the pointer ends in the unknown name
        // and not at the enclosing object.
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            JsonPlace(member, m_pointer + "/" + PointerToken(name)).Fail("unknown member " + Quote(name));
    }
}

JsonPlace JsonPlace::Member(const char* name) const
{
    // find() gives end() on a value that is not an object, so such a value is reported as a
    // missing member unless ExpectObject ran first.
    const auto found = m_value.find(name);
    if (found == m_value.end())
        Fail(std::string("missing member \"") + name + "\"");
    return JsonPlace(*found, m_pointer + "/" + PointerToken(name));
}

std::vector<JsonPlace> JsonPlace::Elements() const
{
    if (!m_value.is_array())
        Fail(std::string("expected an array, found ") + KindName(m_value));
    std::vector<JsonPlace> elements;
    elements.reserve(m_value.size());
    for (std::size_t i = 0; i < m_value.size(); ++i)
        elements.emplace_back(m_value[i], m_pointer + "/" + std::to_string(i));
    return elements;
}

std::string JsonPlace::Text() const
{
    if (!m_value.is_string())
        Fail(std::string("expected a string, found ") + KindName(m_value));
    std::size_t badOffset = 0;
    auto bytes = Utf8ToLatin1(m_value.get_ref<const std::string&>(), badOffset);
    if (!bytes)
        Fail("character " + std::to_string(badOffset) + " is outside U+0000..U+00FF (single-byte text)");
    return std::move(*bytes);
}

bool JsonPlace::Boolean() const
{
    if (!m_value.is_boolean())
        Fail(std::string("expected true or false, found ") + KindName(m_value));
    return m_value.get<bool>();
}

std::int64_t JsonPlace::Integer(std::int64_t min, std::int64_t max) const
{
    if (!m_value.is_number_integer())
        Fail(std::string("expected an integer, found ") + KindName(m_value));
    // An unsigned value is compared with max before it is converted: 18446744073709551615 would
    // turn into -1 as a signed number and could pass a range such as -10..10.
    const bool inRange = m_value.is_number_unsigned()
                             ? m_value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                   && m_value.get<std::int64_t>() >= min
                             : m_value.get<std::int64_t>() >= min && m_value.get<std::int64_t>() <= max;
    if (!inRange)
        Fail(Quote(m_value) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
    return m_value.get<std::int64_t>();
}

std::string JsonPlace::TextOr(const char* name, std::string fallback) const
{
    // Only an absent member takes the fallback. One that is present is still checked by Text, so a
    // null or a number there fails.
    return Has(name) ? Member(name).Text() : std::move(fallback);
}

bool JsonPlace::BooleanOr(const char* name, bool fallback) const
{
    return Has(name) ? Member(name).Boolean() : fallback;
}

}  // namespace archive
