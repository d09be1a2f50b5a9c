#pragma once
// How the calculation document shows a value of the engineer's own: the figure where the
// derived one would stand, followed by "(指定値)", so that a checker sees at once what
// was not derived.

#include <string>
#include <vector>

#include "engine/teisu.h"

namespace stelvar {

inline constexpr const char* kUserMark = "(指定値)";

inline bool Own(const TTeisu& t, UserValue v) { return t.Settings.User[v].has_value(); }

// The line with the mark when the value is the engineer's own.
inline std::string Marked(std::string line, bool own) {
    if (own) line += kUserMark;
    return line;
}

// The block of section Ⅰ that lists the run's own values, one line each, then the soil
// table's kind of backfill with its values and source; empty without either.
std::vector<std::string> UserValueLines(const TTeisu& t);

// "(宅地造成及び特定盛土等規制法施行令 別表第二)": the source of the backfill's unit weight
// and ordinary earth-pressure coefficient where the soil table's kind of backfill is
// chosen; empty otherwise.
std::string SoilTableMark(const TTeisu& t);

}  // namespace stelvar
