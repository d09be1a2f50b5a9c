#include "text/charconv.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace stelvar {
namespace portable {
namespace {

// The locale's decimal point: snprintf and strtod follow the C locale's LC_NUMERIC,
// which a program may have changed; the texts here always use '.'.
char DecimalPoint() {
    const char* point = std::localeconv()->decimal_point;
    return point != nullptr && point[0] != '\0' && point[1] == '\0' ? point[0] : '.';
}

double ReadC(std::string text) {
    const char point = DecimalPoint();
    if (point != '.')
        for (char& c : text)
            if (c == '.') c = point;
    return std::strtod(text.c_str(), nullptr);
}

// printf's "%.*e" or "%.0f" with '.' as the decimal point.
std::string Print(const char* format, int precision, double v) {
    std::string out(precision + 400 > 64 ? static_cast<std::size_t>(precision) + 400 : 64, '\0');
    const int n = std::snprintf(out.data(), out.size(), format, precision, v);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    const char point = DecimalPoint();
    if (point != '.')
        for (char& c : out)
            if (c == point) c = '.';
    return out;
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The shortest significant digits that read back as a (finite, > 0), and the power of
// ten of the first: a = 0.d1d2... × 10^(exp10 + 1).
struct Shortest {
    std::string Digits;
    int Exp10 = 0;
};

bool ReadsBack(std::uint64_t mantissa, int digits, int exp10, double a) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), exp10 - digits + 1);
    return ReadC(text) == a;
}

Shortest ShortestDigits(double a) {
    for (int p = 1; p <= 17; ++p) {
        // The correctly rounded p digits are the nearest p-digit number; at a power of
        // two the interval that reads back is narrower below than above, so the next
        // p-digit number above (or below) may read back where the nearest does not.
        const std::string s = Print("%.*e", p - 1, a);
        const std::size_t e = s.find('e');
        std::uint64_t mantissa = 0;
        for (std::size_t i = 0; i < e; ++i)
            if (s[i] >= '0' && s[i] <= '9') mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[i] - '0');
        const int exp10 = std::atoi(s.c_str() + e + 1);
        std::uint64_t power = 1;
        for (int i = 1; i < p; ++i) power *= 10;
        std::uint64_t chosen = 0;
        if (ReadsBack(mantissa, p, exp10, a)) chosen = mantissa;
        else if (mantissa + 1 < power * 10 && ReadsBack(mantissa + 1, p, exp10, a)) chosen = mantissa + 1;
        else if (mantissa - 1 >= power && ReadsBack(mantissa - 1, p, exp10, a)) chosen = mantissa - 1;
        if (chosen == 0) continue;
        std::string digits = std::to_string(chosen);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        return {digits, exp10};
    }
    // Seventeen digits always read back.
    const std::string s = Print("%.*e", 16, a);
    std::string digits;
    for (std::size_t i = 0; i < s.find('e'); ++i)
        if (s[i] >= '0' && s[i] <= '9') digits += s[i];
    return {digits, std::atoi(s.c_str() + s.find('e') + 1)};
}

std::string Scientific(const Shortest& d) {
    std::string out(1, d.Digits[0]);
    if (d.Digits.size() > 1) {
        out += '.';
        out.append(d.Digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.Exp10 < 0 ? '-' : '+', std::abs(d.Exp10));
    return out + exponent;
}

std::string Fixed(const Shortest& d, double a) {
    // From 2^53 up every double is an integer: its digits are written out exactly.
    if (a >= 9007199254740992.0) return Print("%.*f", 0, a);
    const int n = static_cast<int>(d.Digits.size());
    if (d.Exp10 < 0) {
        std::string out = "0.";
        out.append(static_cast<std::size_t>(-d.Exp10 - 1), '0');
        return out.append(d.Digits);
    }
    if (n <= d.Exp10 + 1) return d.Digits + std::string(static_cast<std::size_t>(d.Exp10 + 1 - n), '0');
    std::string out = d.Digits.substr(0, static_cast<std::size_t>(d.Exp10 + 1));
    out += '.';
    return out.append(d.Digits, static_cast<std::size_t>(d.Exp10 + 1));
}

// Not finite, or zero: the texts std::to_chars gives them in every notation but
// scientific zero.
bool Special(double v, std::string& out) {
    if (std::isnan(v)) out = std::signbit(v) ? "-nan" : "nan";
    else if (std::isinf(v)) out = v < 0 ? "-inf" : "inf";
    else if (v == 0) out = std::signbit(v) ? "-0" : "0";
    else return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the case-insensitive word at p, or 0.
std::size_t Word(const char* p, const char* last, const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return 0;
    for (std::size_t i = 0; i < n; ++i)
        if ((p[i] | 0x20) != word[i]) return 0;
    return n;
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format format) {
    std::string special;
    if (Special(v, special)) {
        if (v == 0 && format == std::chars_format::scientific) special += "e+00";
        return Put(first, last, special);
    }
    const double a = std::fabs(v);
    const Shortest d = ShortestDigits(a);
    std::string text = format == std::chars_format::scientific ? Scientific(d)
                       : format == std::chars_format::fixed    ? Fixed(d, a)
                                                               : std::string();
    if (text.empty()) {
        const std::string fixed = Fixed(d, a);
        const std::string scientific = Scientific(d);
        text = fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (v < 0) text.insert(text.begin(), '-');
    return Put(first, last, text);
}

std::to_chars_result ToChars(char* first, char* last, double v) {
    return ToChars(first, last, v, std::chars_format::general);
}

std::to_chars_result ToCharsScientific(char* first, char* last, double v, int precision) {
    std::string special;
    if (v != 0 && Special(v, special)) return Put(first, last, special);
    return Put(first, last, Print("%.*e", precision, v));
}

std::from_chars_result FromChars(const char* first, const char* last, double& v) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    std::size_t length = Word(p, last, "inf");
    bool word = length > 0;
    bool nonZero = false;
    if (word) {
        if (Word(p, last, "infinity") > 0) length = 8;
    } else if (Word(p, last, "nan") > 0) {
        word = true;
        length = 3;
        if (p + 3 < last && p[3] == '(') {
            const char* q = p + 4;
            while (q < last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
            if (q < last && *q == ')') length = static_cast<std::size_t>(q + 1 - p);
        }
    } else {
        const char* q = p;
        std::size_t digits = 0;
        for (; q < last && IsDigit(*q); ++q, ++digits) nonZero = nonZero || *q != '0';
        if (q < last && *q == '.')
            for (++q; q < last && IsDigit(*q); ++q, ++digits) nonZero = nonZero || *q != '0';
        if (digits == 0) return {first, std::errc::invalid_argument};
        if (q < last && (*q == 'e' || *q == 'E')) {
            const char* r = q + 1;
            if (r < last && (*r == '+' || *r == '-')) ++r;
            if (r < last && IsDigit(*r)) {
                while (r < last && IsDigit(*r)) ++r;
                q = r;
            }
        }
        length = static_cast<std::size_t>(q - p);
    }
    const char* end = p + length;
    const double read = ReadC(std::string(first, end));
    // Beyond the range of double: too large to be finite, or a value other than zero
    // that rounds to zero. The value is left as it was.
    if (!word && (std::isinf(read) || (read == 0 && nonZero))) return {end, std::errc::result_out_of_range};
    v = read;
    return {end, std::errc()};
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)
std::to_chars_result ToChars(char* first, char* last, double v) { return std::to_chars(first, last, v); }
std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format format) {
    return std::to_chars(first, last, v, format);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double v, int precision) {
    return std::to_chars(first, last, v, std::chars_format::scientific, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& v) {
    return std::from_chars(first, last, v);
}
#else
std::to_chars_result ToChars(char* first, char* last, double v) { return portable::ToChars(first, last, v); }
std::to_chars_result ToChars(char* first, char* last, double v, std::chars_format format) {
    return portable::ToChars(first, last, v, format);
}
std::to_chars_result ToCharsScientific(char* first, char* last, double v, int precision) {
    return portable::ToCharsScientific(first, last, v, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& v) {
    return portable::FromChars(first, last, v);
}
#endif

}  // namespace stelvar
