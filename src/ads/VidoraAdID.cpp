/*
 * Builds both platforms' ids from build constants on the first Get and returns that same object
 * afterwards.
 */
#include "ads/VidoraAdID.h"

#include "tempodash/BuildSettings.h"

namespace tempodash {

const VidoraAdID& VidoraAdID::Get() {
  static const VidoraAdID ids{
      {build::kVidoraGameId, build::kVidoraRewardedId, build::kVidoraInterstitialId},
      {build::kVidoraGameIdIos, build::kVidoraRewardedIdIos, build::kVidoraInterstitialIdIos},
  };
  return ids;
}

}  // namespace tempodash
