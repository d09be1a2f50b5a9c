#pragma once
// Doubles to and from text as std::to_chars and std::from_chars give them, for every
// build: the standard library of the browser build (libc++ of its toolchain) has no
// floating-point forms of either. Where the standard library has them they are used;
// elsewhere the portable forms below give the same characters and the same doubles
// (tests/text/charconv_test.cpp compares them with the standard library's on a large
// sample).

#include <charconv>
#include <system_error>

namespace stelvar {

// std::to_chars(first, last, v): the shortest text that reads back as v, fixed or
// scientific, whichever is shorter (fixed on a tie).
std::to_chars_result ToChars(char* first, char* last, double v);
// std::to_chars(first, last, v, format): the shortest digits that read back as v, in the
// given notation (fixed or scientific).
std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format format);
// std::to_chars(first, last, v, std::chars_format::scientific, precision): the exact
// value correctly rounded to precision + 1 significant digits.
std::to_chars_result ToCharsScientific(char* first, char* last, double v, int precision);
// std::from_chars(first, last, v) in the general format: [-] digits [. digits]
// [(e|E) [sign] digits], or inf/infinity/nan; no leading '+', no hex. Out of range leaves
// v unchanged and says so.
std::from_chars_result FromChars(const char* first, const char* last, double& v);

// The portable forms, built on snprintf and strtod in the "C" locale; the functions above
// use them where the standard library lacks its own.
namespace portable {
std::to_chars_result ToChars(char* first, char* last, double v);
std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format format);
std::to_chars_result ToCharsScientific(char* first, char* last, double v, int precision);
std::from_chars_result FromChars(const char* first, const char* last, double& v);
}  // namespace portable

}  // namespace stelvar
