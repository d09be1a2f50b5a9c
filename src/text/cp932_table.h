#pragma once
// Code page 932 by a table made from the system's iconv (tools/cp932_table.cpp), for the
// builds without an iconv that knows code page 932 (the browser build uses it in place of
// iconv). The same results and the same EncodingError messages as Utf8ToCp932 and
// Cp932ToUtf8 with iconv; tests/text/cp932_table_test.cpp compares them on every
// character.

#include <string>
#include <string_view>

namespace stelvar::cp932_table {

std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace stelvar::cp932_table
