/*
 * Builds the ids from the build constants on the first call and gives every caller the same
 * read-only object.
 */
#include "ads/AdmobID.h"

#include "tempodash/BuildSettings.h"

namespace tempodash {

const AdmobID& AdmobID::Get() {
  // The values are positional: each group must keep the order auto, high, mid, low.
  static const AdmobID ids{
      build::kAdmobAppId,
      {build::kAdmobInterAuto, build::kAdmobInterHigh, build::kAdmobInterMid, build::kAdmobInterLow},
      {build::kAdmobRewardAuto, build::kAdmobRewardHigh, build::kAdmobRewardMid, build::kAdmobRewardLow},
  };
  return ids;
}

}  // namespace tempodash
