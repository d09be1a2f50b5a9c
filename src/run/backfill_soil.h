#pragma once
// The kind of backfill of the cabinet order's soil table (宅地造成及び特定盛土等規制法施行令
// 別表第二・第三) for walls designed without soil tests: choosing it sets the unit weight
// of the backfill, the ordinary case's earth-pressure coefficient (the engineer's own Ka,
// so that the trial wedge is set aside as the table means) and the friction coefficient
// of the base to the table's values; a run whose boxes differ from them is refused.

#include <string>
#include <string_view>
#include <vector>

#include "forms/design_conditions.h"
#include "standards/soil_table.h"

namespace stelvar {

// The keys of the box: gravel (砂利又は砂), sandy (砂質土), clay (シルト、粘土又はそれらを多量に含む土).
const standards::TableSoilRow* BackfillSoilRow(std::string_view key);

// Sets the box and the table's values (土の単位重量 Edit15, UserKa, 摩擦係数 Edit17); an
// empty key clears the box only. An unknown key throws std::invalid_argument with the
// message naming the box and the keys.
void ChooseBackfillSoil(DesignConditionsForm& conditions, std::string_view key);

// What refuses a run with the box set: an unknown key, a box that differs from the
// table's value, an adhesion of the base beside the table's friction. Empty when sound.
std::vector<std::string> BackfillSoilFaults(const ControlSource& conditions);

}  // namespace stelvar
