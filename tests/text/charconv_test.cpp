#include "text/charconv.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace stelvar {
namespace {

// The browser build's standard library has no floating-point to_chars or from_chars; the
// portable forms stand in. Here they are compared with the desktop build's standard
// library: the same characters for every double, the same double (to the bit) and the
// same outcome for every text.

std::vector<double> SampleDoubles() {
    std::vector<double> v = {0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 1e22, 1e23, 9007199254740992.0, 9007199254740993.0,
                             9007199254740991.0, 123456789012345678.0, 5e-324, 2.2250738585072014e-308,
                             2.2250738585072009e-308, 1.7976931348623157e308, 1e-7, 1e21, 1e16, 1e15,
                             999999999999999.9, 0.5, 1.5, 2.5, 1234.5, 0.000123, 100.0, 1e-5, 12.5, 7.0e-10};
    for (int e = -1074; e <= 1023; ++e) {
        v.push_back(std::ldexp(1.0, e));
        v.push_back(std::nextafter(std::ldexp(1.0, e), 0.0));
        v.push_back(std::nextafter(std::ldexp(1.0, e), 2.0 * std::ldexp(1.0, e)));
    }
    for (int e = -325; e <= 308; ++e) v.push_back(std::pow(10.0, e));
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 12000; ++i) {
        // Any bit pattern of a finite double, and the figures of the program: decimals of
        // a few digits, scaled.
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) v.push_back(bits);
        const double figure = static_cast<double>(random() % 2000001) / std::pow(10.0, static_cast<int>(random() % 8));
        v.push_back(figure);
        v.push_back(figure * 9.80665 / 3.0);
    }
    std::vector<double> negated;
    for (double x : v) negated.push_back(-x);
    v.insert(v.end(), negated.begin(), negated.end());
    v.push_back(0.0);
    v.push_back(-0.0);
    v.push_back(std::numeric_limits<double>::infinity());
    v.push_back(-std::numeric_limits<double>::infinity());
    return v;
}

std::string Text(std::to_chars_result r, char* first) {
    return r.ec == std::errc() ? std::string(first, r.ptr) : std::string("<too large>");
}

TEST(Charconv, WritesEveryDoubleAsTheStandardLibraryDoes) {
    std::vector<char> a(1200), b(1200);
    std::size_t n = 0;
    for (double x : SampleDoubles()) {
        ASSERT_EQ(Text(portable::ToChars(a.data(), a.data() + a.size(), x), a.data()),
                  Text(std::to_chars(b.data(), b.data() + b.size(), x), b.data()))
            << x;
        for (auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
            ASSERT_EQ(Text(portable::ToChars(a.data(), a.data() + a.size(), x, format), a.data()),
                      Text(std::to_chars(b.data(), b.data() + b.size(), x, format), b.data()))
                << x << ' ' << static_cast<int>(format);
        }
        // The exact expansion (800 digits) on every seventh value: it is the slow one.
        for (int precision : {0, 1, 2, 5, 16, 17, 39, n++ % 7 == 0 ? 800 : 3}) {
            ASSERT_EQ(Text(portable::ToCharsScientific(a.data(), a.data() + a.size(), x, precision), a.data()),
                      Text(std::to_chars(b.data(), b.data() + b.size(), x, std::chars_format::scientific, precision),
                           b.data()))
                << x << ' ' << precision;
        }
    }
    // A buffer too small is reported, as the standard library reports it.
    char small[4];
    EXPECT_EQ(portable::ToChars(small, small + 4, 123456.0, std::chars_format::fixed).ec, std::errc::value_too_large);
    EXPECT_EQ(portable::ToChars(small, small + 4, 123456.0, std::chars_format::fixed).ptr, small + 4);
}

void ExpectReadsAlike(const std::string& text) {
    double mine = -7.25;
    double theirs = -7.25;
    const auto p = portable::FromChars(text.data(), text.data() + text.size(), mine);
    const auto s = std::from_chars(text.data(), text.data() + text.size(), theirs);
    ASSERT_EQ(p.ec, s.ec) << text;
    ASSERT_EQ(p.ptr - text.data(), s.ptr - text.data()) << text;
    if (std::isnan(theirs)) ASSERT_TRUE(std::isnan(mine)) << text;
    else ASSERT_EQ(std::bit_cast<std::uint64_t>(mine), std::bit_cast<std::uint64_t>(theirs)) << text;
}

TEST(Charconv, ReadsEveryTextAsTheStandardLibraryDoes) {
    const char* edges[] = {"", "-", ".", "-.", "1", "-1", "+1", " 1", "1 ", ".5", "5.", "-.5e1", "1e", "1e+", "1e-",
                           "1E5", "1e+05x", "0x1p3", "00012.50", "1e-400", "-1e-400", "1e400", "-1e400", "0e999",
                           "0.000e-999", "2e-324", "3e-324", "4.9e-324", "1e-310", "2.4703282292062327e-324",
                           "2.4703282292062328e-324", "1.7976931348623158e308", "1.7976931348623159e308", "inf",
                           "-INF", "Infinity", "infinit", "nan", "NaN(abc_1)", "nan(", "nan(a b)", "-nan", "in",
                           "9007199254740993", "9007199254740992.5000000000000000001", "1,5", "1.2.3", "--1", "e5",
                           "0.1000000000000000055511151231257827021181583404541015625",
                           "0.10000000000000000555111512312578270211815834045410156250001"};
    for (const char* t : edges) ExpectReadsAlike(t);
    std::mt19937_64 random(14122026);
    std::vector<char> buffer(1200);
    for (double x : SampleDoubles()) {
        // Its shortest text, and that text with a digit more and a digit less.
        for (int precision : {15, 16, 17, 25}) {
            const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                         std::chars_format::scientific, precision);
            ExpectReadsAlike(std::string(buffer.data(), r.ptr));
        }
        const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
        ExpectReadsAlike(std::string(buffer.data(), r.ptr));
    }
    for (int i = 0; i < 100000; ++i) {
        std::string t;
        if (random() % 4 == 0) t += '-';
        for (int n = static_cast<int>(random() % 24); n > 0; --n) t += static_cast<char>('0' + random() % 10);
        if (random() % 2) {
            t += '.';
            for (int n = static_cast<int>(random() % 24); n > 0; --n) t += static_cast<char>('0' + random() % 10);
        }
        if (random() % 2) {
            t += 'e';
            t += std::to_string(static_cast<int>(random() % 700) - 350);
        }
        ExpectReadsAlike(t);
    }
}

}  // namespace
}  // namespace stelvar
