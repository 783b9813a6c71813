#pragma once

#include <QString>

struct user_info;

// Reads a stored birthday: "year-month-day" when the year is shown, else "month-day" (empty parts
// skipped); every part a number of at least 1. The outputs are written as far as parts were read;
// without the year, year is left untouched.
bool ParseBirthday(const user_info& record, bool withYear, int& year, int& month, int& day);

// The birthday as the profile windows show it: the translated year-month-day or month-day text,
// or empty when the stored text does not parse.
QString BirthdayDisplayText(const user_info& record, bool withYear);
