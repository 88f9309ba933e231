#pragma once
// Which source served a rewarded ad. Callers only report it; none branches on it.
#include <cstdint>

namespace tempodash {

enum class AdType : int32_t {
  Admob = 0,  // primary ad network
  VidoraAd = 1,  // second ad network
  OurAd = 2,  // house ad for our own apps
};

}  // namespace tempodash
