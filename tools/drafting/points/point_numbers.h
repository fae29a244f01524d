// The texts of point numbers: the next number of the insertion and the
// number a drawn number label gives back.
//
// Both read the integer at the start of the text as the standard
// conversion does (white space, an optional sign, decimal digits; 0 when
// there are none) and keep the leading zeros that follow the leading run of
// blanks, tabs and '-'. Integers are 64-bit: a number too large for that
// is left as it is.
#pragma once

#include "platform/afx/afx.h"

// The number after a stored one: "0099" gives "0100", "0010" "0011", "9"
// "10", "-1" "0", "-010" "-009", a text without a leading integer "1". A
// leading integer out of range leaves the text unchanged.
CString nextPointNumber(const char* number);

// The number a number label's text stands for: "015" gives "015", "-007"
// "-007", " 12" "12", "000" "000"; false (the caller keeps its number) for
// a text such as "P15" whose integer is 0 but which is not zeros only, or
// whose integer is out of range.
bool numberFromLabel(const char* text, CString& number);
