/*
 * Reads typed values out of parsed JSON and keeps track of where each one stands. Member and
 * Elements step down to inner values and extend the JSON pointer on the way, while the typed
 * readers check a value's kind before converting it. Whatever does not fit goes to Fail, which
 * throws FormatError with that pointer, so callers need no error checks of their own.
 */
#include "host/cli/archive/JsonPlace.h"

#include <algorithm>

#include "host/cli/archive/FormatError.h"
#include "host/cli/archive/Latin1.h"

namespace archive {

// Escapes the two characters with a meaning in JSON pointers. Going character by character keeps a
// fresh "~" from being escaped again: "a/b~c" becomes "a~1b~0c".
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
    // Integers come first, because is_number is true for them as well.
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
    // The replace handler keeps dump from throwing on invalid UTF-8, which would hide the problem
    // being reported.
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLongest)
        text = text.substr(0, kLongest) + "...";
    return text;
}

std::string JsonPlace::Quoted() const { return Quote(value_); }

void JsonPlace::Fail(const std::string& problem) const { throw FormatError(pointer_, problem); }

void JsonPlace::ExpectObject(std::initializer_list<std::string_view> allowed) const
{
    if (!value_.is_object())
        Fail(std::string("expected an object, found ") + KindName(value_));
    for (const auto& [name, member] : value_.items()) {
        // Reported at the unknown member's own place; a missing member is reported at its parent.
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
            JsonPlace(member, pointer_ + "/" + PointerToken(name)).Fail("unknown member " + Quote(name));
    }
}

JsonPlace JsonPlace::Member(const char* name) const
{
    const auto found = value_.find(name);
    if (found == value_.end())
        Fail(std::string("missing member \"") + name + "\"");
    return JsonPlace(*found, pointer_ + "/" + PointerToken(name));
}

std::vector<JsonPlace> JsonPlace::Elements() const
{
    if (!value_.is_array())
        Fail(std::string("expected an array, found ") + KindName(value_));
    std::vector<JsonPlace> elements;
    elements.reserve(value_.size());
    for (std::size_t i = 0; i < value_.size(); ++i)
        elements.emplace_back(value_[i], pointer_ + "/" + std::to_string(i));
    return elements;
}

std::string JsonPlace::Text() const
{
    if (!value_.is_string())
        Fail(std::string("expected a string, found ") + KindName(value_));
    std::size_t badOffset = 0;
    auto bytes = Utf8ToLatin1(value_.get_ref<const std::string&>(), badOffset);
    if (!bytes)
        Fail("character " + std::to_string(badOffset) + " is outside U+0000..U+00FF (single-byte text)");
    return std::move(*bytes);
}

bool JsonPlace::Boolean() const
{
    if (!value_.is_boolean())
        Fail(std::string("expected true or false, found ") + KindName(value_));
    return value_.get<bool>();
}

std::int64_t JsonPlace::Integer(std::int64_t min, std::int64_t max) const
{
    if (!value_.is_number_integer())
        Fail(std::string("expected an integer, found ") + KindName(value_));
    // Unsigned values are compared with max as unsigned first: 18446744073709551615 read as signed
    // would be -1. This needs a max that is not negative.
    const bool inRange = value_.is_number_unsigned()
                             ? value_.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                   && value_.get<std::int64_t>() >= min
                             : value_.get<std::int64_t>() >= min && value_.get<std::int64_t>() <= max;
    if (!inRange)
        Fail(Quote(value_) + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
    return value_.get<std::int64_t>();
}

std::string JsonPlace::TextOr(const char* name, std::string fallback) const
{
    // The fallback covers absence only; a member that is present but null still fails in Text.
    return Has(name) ? Member(name).Text() : std::move(fallback);
}

bool JsonPlace::BooleanOr(const char* name, bool fallback) const
{
    return Has(name) ? Member(name).Boolean() : fallback;
}

}  // namespace archive
