/*
 * Frees a seat by assigning a default-built object, covering every field.
 */
#include "data/BattleUserData.h"

namespace tempodash {

void BattleUserData::Clear() { *this = BattleUserData(); }

}  // namespace tempodash
