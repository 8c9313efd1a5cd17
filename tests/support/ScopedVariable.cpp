/*
 * Remembers an environment variable on construction and puts it back on destruction.
 */
#include "tests/support/ScopedVariable.h"

#include <stdlib.h>

namespace testsupport {

ScopedVariable::ScopedVariable(std::string name) : m_name(std::move(name))
{
    if (const char* value = ::getenv(m_name.c_str()))
        m_before = value;
}

// Delegates first, so the old value is saved before Set overwrites it.
ScopedVariable::ScopedVariable(std::string name, const std::string& value) : ScopedVariable(std::move(name))
{
    Set(value);
}

ScopedVariable::~ScopedVariable()
{
    // An empty old value is set again; only an absent one is unset.
    if (m_before)
        Set(*m_before);
    else
        Unset();
}

void ScopedVariable::Set(const std::string& value) { ::setenv(m_name.c_str(), value.c_str(), 1); }

void ScopedVariable::Unset() { ::unsetenv(m_name.c_str()); }

}  // namespace testsupport
