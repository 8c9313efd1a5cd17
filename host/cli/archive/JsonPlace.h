// A value of a JSON document together with its place (a JSON pointer), for
// reading a document strictly: every accessor checks the value's kind and
// throws FormatError naming the place when it does not fit.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace archive {

class JsonPlace {
public:
    using Json = nlohmann::json;

    JsonPlace(const Json& value, std::string pointer) : m_value(value), m_pointer(std::move(pointer)) {}

    const std::string& Pointer() const { return m_pointer; }

    // The value, shortened, for messages.
    std::string Quoted() const;

    [[noreturn]] void Fail(const std::string& problem) const;

    // Checks that the value is an object whose members are all among
    // `allowed`; the first other member fails at its own place.
    void ExpectObject(std::initializer_list<std::string_view> allowed) const;

    bool Has(const char* name) const { return m_value.contains(name); }
    JsonPlace Member(const char* name) const;  // a required member

    // The elements of an array.
    std::vector<JsonPlace> Elements() const;

    // A string value as single-byte text.
    std::string Text() const;
    bool Boolean() const;
    std::int64_t Integer(std::int64_t min, std::int64_t max) const;

    // The value of an optional member, or `fallback` when it is absent.
    std::string TextOr(const char* name, std::string fallback) const;
    bool BooleanOr(const char* name, bool fallback) const;

private:
    const Json& m_value;
    std::string m_pointer;
};

// One reference token of a JSON pointer: "~" and "/" escaped.
std::string PointerToken(std::string_view name);

// A short, one-line rendering of a value for error messages.
std::string Quote(const nlohmann::json& value);

}  // namespace archive
