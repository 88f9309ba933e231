#pragma once
// The one settings source for what a deployment supplies: server addresses,
// the data keys and the IV, store and analytics ids. Values start from the
// build settings; server addresses may be overridden by the environment
// (TEMPODASH_CONTENT_URL, TEMPODASH_USER_URL, TEMPODASH_PROMO_URL,
// TEMPODASH_PROMO_XML_URL, TEMPODASH_PROBE_URL). Keys and the IV never appear in any log or message.
#include <string>

namespace tempodash {

struct Settings {
  std::string aesKey;
  std::string paintAesKey;
  std::string ivBytes;  // the 16 stored IV bytes
  std::string contentUrl;
  std::string userUrl;
  std::string promoUrl;
  std::string promoXmlUrl;  // empty: promoUrl + the list's path
  std::string connectivityProbeUrl;  // answered with HEAD by the connectivity check
  std::string termsUrl;
  std::string privacyUrl;
  std::string packName;
  std::string storeUrl;  // a package id appended gives its store page
  std::string packNameIos;
  std::string appIdIos;
  std::string analyticsKey;
  std::string analyticsKeyIos;
  std::string resourcesDir;

  static const Settings& Get();
  // For tests and tools: replace values for the rest of the process.
  static Settings& Mutable();
  static Settings FromBuild();
  // "a1b2..." -> bytes; empty on a malformed text.
  static std::string HexToBytes(const std::string& hex);
};

}  // namespace tempodash
