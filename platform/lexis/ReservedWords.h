// The reserved words of Structured Text and the sequence language, in
// alphabetical order. The checker's keyword codes follow this order, one to
// one. Qualifier letters, PRIORITY, X and T are not among them: they stay
// ordinary identifiers.
#pragma once

#include <array>
#include <string_view>

namespace lexis {

inline constexpr std::array<std::string_view, 86> kReservedWords = {
    "ACTION", "AND", "ARRAY", "AT", "BY", "CASE", "CLASS", "CONFIGURATION", "CONSTANT", "CONTINUE", "DO",
    "ELSE", "ELSIF", "END_ACTION", "END_CASE", "END_CLASS", "END_CONFIGURATION", "END_FOR", "END_FUNCTION",
    "END_FUNCTION_BLOCK", "END_IF", "END_INTERFACE", "END_METHOD", "END_NAMESPACE", "END_PROGRAM", "END_REPEAT",
    "END_RESOURCE", "END_STEP", "END_STRUCT", "END_TRANSITION", "END_TYPE", "END_VAR", "END_WHILE", "EXIT",
    "EXTENDS", "FALSE", "FOR", "FROM", "FUNCTION", "FUNCTION_BLOCK", "IF", "IMPLEMENTS", "INITIAL_STEP",
    "INTERFACE", "METHOD", "MOD", "NAMESPACE", "NON_RETAIN", "NOT", "NULL", "OF", "ON", "OR", "PERSISTENT",
    "PROGRAM", "READ_ONLY", "READ_WRITE", "REF_TO", "REPEAT", "RESOURCE", "RETAIN", "RETURN", "STEP", "STRUCT",
    "SUPER", "TASK", "THEN", "THIS", "TO", "TRANSITION", "TRUE", "TYPE", "UNTIL", "USING", "VAR", "VAR_ACCESS",
    "VAR_CONFIG", "VAR_EXTERNAL", "VAR_GLOBAL", "VAR_INPUT", "VAR_IN_OUT", "VAR_OUTPUT", "VAR_TEMP", "WHILE",
    "WITH", "XOR",
};

}  // namespace lexis
