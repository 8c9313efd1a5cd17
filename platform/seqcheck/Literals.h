// The shape checks of the literal forms whose body the lexer reads as one
// run of characters: durations, dates, times of day, dates with times.
#pragma once

#include <string_view>

namespace seqcheck {

enum class PrefixKind { None, Duration, Date, TimeOfDay, DateAndTime };

// What a literal prefix before '#' introduces: T, TIME, LT, LTIME are
// durations; D, DATE, LDATE, LD dates; TOD, TIME_OF_DAY, LTOD,
// LTIME_OF_DAY times of day; DT, DATE_AND_TIME, LDT, LDATE_AND_TIME both.
PrefixKind KindOfPrefix(std::string_view prefix);

// True when `body` (the text after '#' and an optional sign) is well formed.
bool IsDurationBody(std::string_view body);
bool IsDateBody(std::string_view body);
bool IsTimeOfDayBody(std::string_view body);
bool IsDateAndTimeBody(std::string_view body);

}  // namespace seqcheck
