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
  // Answered with HEAD by the connectivity check; empty: the content server's version file.
  std::string connectivityProbeUrl;
  std::string legalHost;  // the site of the terms of service and the privacy policy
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
  // What the connectivity check asks: the probe address, else the content server.
  std::string ProbeUrl() const;
  // "a1b2..." -> bytes; empty on a malformed text.
  static std::string HexToBytes(const std::string& hex);
};

}  // namespace tempodash
