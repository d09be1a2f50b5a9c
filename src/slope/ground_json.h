#pragma once
// GROUND.json, the ground of a ground-only circular-slip run, and the JSON and text of
// its results (`stelvar-cli slope`).

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "slope/circular_slip.h"
#include "slope/ground.h"

namespace stelvar::slope {

// Reads and validates the ground; throws GroundError naming the field at fault (an
// unknown field too, so that a misspelt one is not silently left out).
Ground ParseGround(const nlohmann::json& j);
Ground LoadGroundFile(const std::filesystem::path& path);

// GROUND.json of a ground, as ParseGround reads it back to the same numbers (a wall run's
// ground exported for a ground-only run, `stelvar-cli --ground-json`).
nlohmann::ordered_json GroundToJson(const Ground& ground);

const char* MethodKey(Method m);       // "fellenius", "bishop"
const char* MethodCaption(Method m);   // "修正フェレニウス法", "簡便ビショップ法"

// {"Method", "Fs", "Circle": {"xc", "yc", "R"}, "Slices": [...]} of an analysed circle.
nlohmann::ordered_json CircleResultJson(Method method, const CircleResult& result);

// The plain-text table of an analysed circle; `search` adds the region searched.
std::string CircleResultText(const Ground& ground, Method method, const CircleResult& result,
                             const SearchResult* search);

}  // namespace stelvar::slope
