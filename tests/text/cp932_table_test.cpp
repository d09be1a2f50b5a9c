#include "text/cp932_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "text/cp932.h"

namespace stelvar {
namespace {

// The text between "a" and "z".
std::string Around(const std::string& middle) {
    std::string s = "a";
    s += middle;
    s += 'z';
    return s;
}

// The outcome of a conversion: its text, or the message it was refused with.
template <typename F>
std::string Outcome(F convert, const std::string& in) {
    std::string outcome;
    try {
        outcome = convert(in);
        outcome.insert(0, "ok:");
    } catch (const EncodingError& e) {
        outcome = "refused:";
        outcome += e.what();
    }
    return outcome;
}

std::string Utf8(std::uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::string Cp932Table(const std::string& s) { return cp932_table::Cp932ToUtf8(s); }
std::string Cp932Iconv(const std::string& s) { return Cp932ToUtf8(s); }
std::string Utf8Table(const std::string& s) { return cp932_table::Utf8ToCp932(s); }
std::string Utf8Iconv(const std::string& s) { return Utf8ToCp932(s); }

// The browser build reads and writes Shift-JIS with the table: every byte, every pair of
// bytes and every code point converts as the desktop program's iconv converts it, or is
// refused with the same message. The characters sit between text on both sides, so that
// a refusal's position and the text around it are compared too.
TEST(Cp932Table, ReadsEveryByteAndBytePairAsIconvDoes) {
    for (int lead = 0; lead < 0x100; ++lead) {
        std::string one = "a";
        one += static_cast<char>(lead);
        ASSERT_EQ(Outcome(Cp932Table, one), Outcome(Cp932Iconv, one)) << lead;
        one += 'z';
        ASSERT_EQ(Outcome(Cp932Table, one), Outcome(Cp932Iconv, one)) << lead;
        for (int trail = 0; trail < 0x100; ++trail) {
            const std::string two = Around(std::string{static_cast<char>(lead), static_cast<char>(trail)});
            ASSERT_EQ(Outcome(Cp932Table, two), Outcome(Cp932Iconv, two)) << lead << ' ' << trail;
        }
    }
}

TEST(Cp932Table, WritesEveryCodePointAsIconvDoes) {
    std::size_t written = 0;
    for (std::uint32_t cp = 0; cp < 0x110000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        // Beyond the first plane only the tags (U+E0000-U+E007F) convert; the other planes
        // are sampled.
        if (cp > 0xFFFF && (cp < 0xE0000 || cp > 0xE00FF) && cp % 61 != 0) continue;
        const std::string text = Around(Utf8(cp));
        const std::string table = Outcome(Utf8Table, text);
        ASSERT_EQ(table, Outcome(Utf8Iconv, text)) << std::hex << cp;
        written += table.rfind("ok:", 0) == 0;
    }
    // Code page 932's characters (its duplicates written one way), and the dropped tags.
    EXPECT_GT(written, 7000u);
}

TEST(Cp932Table, RefusesTextThatIsNotUtf8AsIconvDoes) {
    const std::vector<std::string> texts = {
        "\x80",         "a\xC0\xAF",     "\xC2",          "b\xE3\x81",     "\xE3\x81z",  "\xED\xA0\x80",
        "\xF4\x90\x80\x80", "\xF0\x9F\x98", "\xFF",       "表\xE8",        "表\xE8\xA1", "ok\xF5\x80\x80\x80",
        "\xE0\x80\x80", "擁壁\xC3\x28",
    };
    for (const std::string& t : texts) EXPECT_EQ(Outcome(Utf8Table, t), Outcome(Utf8Iconv, t)) << t;
}

}  // namespace
}  // namespace stelvar
