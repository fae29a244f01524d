// Decimal numbers as the tools' parameter texts write them.
#pragma once

// True when the whole text is a decimal number: an optional sign, digits
// with at most one separator ("." or ","), at least one digit. value is the
// number and power 10 to the number of decimals ("2,50": 2.5 and 100;
// "7": 7 and 1). False, both unchanged, for two separators, spaces or any
// other text.
bool parseDecimal(const char* text, long long* power, double* value);
