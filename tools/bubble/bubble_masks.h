// The mask language of bubble texts and the number helpers.
//
// A mask is a pattern such as "D&N" or "&N/&S"; everything from its first
// "(" on is a comment (with the spaces before it). Its codes:
//   &N  the number, digits          &L  the number, capital letters A..Z
//   &S  the side: "-", "L", "P" or nothing
//   &I  the next entry of the integer list ("0" past its end)
//   &C  the next entry of the character list ("?" past its end)
//   /   the divider between the upper and the lower text
//   &x  (any other x) the literal x;  any other character: itself
// A text has two forms: the display form shows every literal of the mask;
// the stored form, kept by the libraries and the drawing, holds only the
// variable parts, the list entries between "<" and ">" ("D12/L" under
// "D&N/&S" is stored as "12/L", "3-b12" under "&I-&C&N" as "<3><b>12").
//
// The no-mask (a resource text) is the mask of a bubble without one: its
// text is its number. The marker (a resource text) is appended to a text
// that is proposed but not stored yet; maskConvert takes it off before
// parsing and puts it back afterwards. Texts are code page 1250.
#pragma once

#include "platform/afx/collections.h"
#include "platform/afx/cstring.h"

// The mask without its comment: cut at the first "(", trailing spaces
// removed.
CString maskCut(const char* mask);
// Equal cut masks (same bytes, case counts).
bool maskEqual(const char* a, const char* b);
// Whether the mask is the no-mask.
bool maskIsNone(const char* mask);
// The no-mask and the marker of the resource module.
CString maskNoMask();
CString maskMarker();
// Takes every occurrence of the marker out of the text; whether there was one.
bool maskRemoveMarkers(CString& text);

// Number order: two texts of digits only (an empty text counts as 0)
// compare as integers, others the longer first, equal lengths by bytes.
// -1, 0 or 1.
int compareNumbers(const char* a, const char* b);

// Splits a text into its parts. The display form is tried when tryBoth is
// set or storedFirst is not, then (when it did not fit) the stored form when
// tryBoth or storedFirst is set. Under the no-mask the whole text is the
// number. False when no tried form fits: the lists are empty then, the
// number and the side hold what the last attempt found.
bool maskParse(const char* mask, const char* text, CString& number, CString& side, bool tryBoth,
               bool storedFirst, CStringArray& integers, CStringArray& characters);
// Builds the text of the parts in display or stored form, trailing "/"
// removed. The number must be digits when the mask has "&N", else capitals
// when it has "&L"; false (text unchanged) otherwise, for an empty number,
// or for a mask with neither. Under the no-mask the text is the number.
bool maskFormat(const char* mask, const char* number, const char* side, CString& text,
                bool storedForm, const CStringArray& integers, const CStringArray& characters);
// Turns a text (either form) into the wanted form, keeping its marker.
// False, the text unchanged, when it fits neither form of the mask.
bool maskConvert(const char* mask, CString& text, bool toStoredForm);

// The next number: digits count on in decimal at their width at least
// (09 -> 10, 99 -> 100, "" -> 1); otherwise the trailing capitals count on
// (AZ -> BA, ZZ -> AAA, 1C -> 1D). False, unchanged, when the character to
// raise is no capital (1- , 1Z) or the text is longer than 126 characters.
bool incrementNumber(CString& number);
// Bijective base 26 with A = 0: Z is 25, AA 26, AAA 702. An empty text is 0;
// -1 for a text with anything but capitals or too long to count in an int.
int lettersToNumber(const char* text);
CString numberToLetters(unsigned value);

namespace bubbleMasks {

// The two resource texts, read once for a run of conversions.
struct maskTexts {
  CString noMask;
  CString marker;
  static maskTexts load();
};

bool isNone(const maskTexts& texts, const char* mask);
bool removeMarkers(const maskTexts& texts, CString& text);
bool parse(const maskTexts& texts, const char* mask, const char* text, CString& number,
           CString& side, bool tryBoth, bool storedFirst, CStringArray& integers,
           CStringArray& characters);
bool format(const maskTexts& texts, const char* mask, const char* number, const char* side,
            CString& text, bool storedForm, const CStringArray& integers,
            const CStringArray& characters);
bool convert(const maskTexts& texts, const char* mask, CString& text, bool toStoredForm);
// The text without markers in the wanted form (as it is when it does not
// fit the mask).
CString plainConverted(const maskTexts& texts, const char* mask, const char* text,
                       bool toStoredForm);
// Whether the cut mask uses the code "&N" / "&L".
bool hasNumberCode(const char* mask, char code);

}  // namespace bubbleMasks
