// The tokens of the language: kinds, reserved words and one token's place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace seqcheck {

enum class Tok : std::uint8_t {
    End,
    Identifier,
    Keyword,
    Integer,        // 12, 16#FF, 1_000
    Real,           // 1.5, 2.0E-3
    String,         // 'abc', "abc"
    Duration,       // T#5s, LTIME#1h
    DateTime,       // D#, TOD#, DT# and their long forms
    TypedLiteral,   // INT#5, BOOL#TRUE, COLOR#RED
    DirectAddress,  // %IX0.0, %QW4, %I*
    Assign,         // :=
    AssignAttempt,  // ?=
    Output,         // =>
    Colon, Semicolon, Comma, Dot, DotDot, Caret,
    LParen, RParen, LBracket, RBracket,
    Plus, Minus, Star, Power, Slash, Ampersand,
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
};

// Reserved words. Qualifier letters, PRIORITY, X and T are not among them:
// they stay ordinary identifiers.
enum class Kw : std::uint8_t {
    None,
    ACTION, AND, ARRAY, AT, BY, CASE, CLASS, CONFIGURATION, CONSTANT, CONTINUE, DO, ELSE, ELSIF,
    END_ACTION, END_CASE, END_CLASS, END_CONFIGURATION, END_FOR, END_FUNCTION, END_FUNCTION_BLOCK, END_IF,
    END_INTERFACE, END_METHOD, END_NAMESPACE, END_PROGRAM, END_REPEAT, END_RESOURCE, END_STEP, END_STRUCT,
    END_TRANSITION, END_TYPE, END_VAR, END_WHILE, EXIT, EXTENDS, FALSE, FOR, FROM, FUNCTION, FUNCTION_BLOCK, IF,
    IMPLEMENTS, INITIAL_STEP, INTERFACE, METHOD, MOD, NAMESPACE, NON_RETAIN, NOT, NULL_, OF, ON, OR, PERSISTENT,
    PROGRAM, READ_ONLY, READ_WRITE, REF_TO, REPEAT, RESOURCE, RETAIN, RETURN, STEP, STRUCT, SUPER, TASK, THEN,
    THIS, TO, TRANSITION, TRUE, TYPE, UNTIL, USING, VAR, VAR_ACCESS, VAR_CONFIG, VAR_EXTERNAL, VAR_GLOBAL,
    VAR_INPUT, VAR_IN_OUT, VAR_OUTPUT, VAR_TEMP, WHILE, WITH, XOR,
    Count
};

struct Token {
    Tok kind = Tok::End;
    Kw keyword = Kw::None;
    std::size_t offset = 0;  // in the checked text
    std::size_t length = 0;
    int line = 1;
    int column = 1;
};

// The reserved word spelt by `word` (any letter case), or Kw::None.
Kw FindKeyword(std::string_view word);

// The reserved word as written in messages: "END_IF".
std::string_view KeywordText(Kw keyword);

// True for END_IF, END_WHILE, ... : the words that close a construct.
bool IsEndKeyword(Kw keyword);

}  // namespace seqcheck
