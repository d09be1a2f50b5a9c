#pragma once
// The extension block of the design-conditions file: what this program keeps beyond the
// 169 described lines, after them, so that a file without it loads as before and a file
// with it still loads where the described lines are all that is read.
//
//     [Stelvar拡張]
//     Version=1
//     UserDelta=20
//     …
//     Title=○○地区擁壁工
//     …
//     [/Stelvar拡張]
//
// Shift-JIS lines ending CR LF like the rest of the file, one `Name=value` a line, only
// the values that are set. The block is written only when it holds something, so a file
// of conditions without them is byte for byte the described file.

#include <string>
#include <string_view>

#include "forms/control_store.h"
#include "forms/design_conditions.h"

namespace stelvar {

inline constexpr std::string_view kExtensionBegin = "[Stelvar拡張]";
inline constexpr std::string_view kExtensionEnd = "[/Stelvar拡張]";
inline constexpr int kExtensionVersion = 1;

// The block's bytes (Shift-JIS, CR LF), empty when there is nothing to keep.
std::string DesignFileExtensionBytes(const ControlStore& conditions);

// Applies the block found in `rest`, the bytes after the described lines; nothing when
// there is none. Every control the block can set is emptied first, so loading a file
// without the block leaves no value of an earlier file behind. A name this version does
// not know is passed over (a later version's value); a block of a later version than
// this program reads, or a broken one, throws FileError naming the line.
void ApplyDesignFileExtension(std::string_view rest, DesignConditionsForm& conditions);

}  // namespace stelvar
