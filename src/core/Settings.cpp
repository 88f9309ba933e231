/*
 * Builds the process-wide settings and hands them out. FromBuild fills a fresh object from the
 * build constants, with some values replaced from the environment; Mutable keeps one such object,
 * and Get gives a read-only view of that same object, so changes made through Mutable show up in
 * later reads.
 */
#include "core/Settings.h"

#include <cstdlib>

#include "core/ContentServer.h"
#include "tempodash/BuildSettings.h"

namespace tempodash {

namespace {
// A variable that is set but empty counts as unset, so the environment cannot blank a value.
std::string EnvOr(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : std::string(fallback);
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// All or nothing: an odd length or one bad digit gives an empty result. For "a1", 10 * 16 + 1
// gives byte 161.
std::string Settings::HexToBytes(const std::string& hex) {
  if (hex.size() % 2 != 0) return {};
  std::string out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return {};
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

Settings Settings::FromBuild() {
  Settings s;
  s.aesKey = build::kAesKey;
  s.paintAesKey = build::kPaintAesKey;
  s.ivBytes = HexToBytes(build::kIvHex);
  s.contentUrl = EnvOr("TEMPODASH_CONTENT_URL", build::kContentUrl);
  s.userUrl = EnvOr("TEMPODASH_USER_URL", build::kUserUrl);
  s.promoUrl = EnvOr("TEMPODASH_PROMO_URL", build::kPromoUrl);
  s.promoXmlUrl = EnvOr("TEMPODASH_PROMO_XML_URL", build::kPromoXmlUrl);
  s.connectivityProbeUrl = EnvOr("TEMPODASH_PROBE_URL", build::kProbeUrl);
  s.legalHost = build::kLegalHost;
  s.packName = build::kPackName;
  s.storeUrl = build::kStoreUrl;
  s.packNameIos = build::kPackNameIos;
  s.appIdIos = build::kAppIdIos;
  s.analyticsKey = build::kAnalyticsKey;
  s.analyticsKeyIos = build::kAnalyticsKeyIos;
  s.resourcesDir = EnvOr("TEMPODASH_RESOURCES", build::kResourcesDir);
  return s;
}

// Worked out at each call, so it follows a contentUrl replaced later.
std::string Settings::ProbeUrl() const {
  return connectivityProbeUrl.empty() ? contentUrl + ContentServer::kVersionPath : connectivityProbeUrl;
}

// The environment is read once, at the first call; later changes to it have no effect here.
Settings& Settings::Mutable() {
  static Settings settings = FromBuild();
  return settings;
}

const Settings& Settings::Get() { return Mutable(); }

}  // namespace tempodash
