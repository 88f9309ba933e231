// Arbitrary text as a date stored in the record ("DailyTime",
// "ShowRateTime"): it reads as a date that writes back as the same text, or
// as the earliest date, and the daily and rate gates answer either way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DateTime.h"

using tempodash::DateTime;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<DateTime> date = DateTime::TryParseRecordText(text);
  if (date) {
    if (!date->IsValid()) std::abort();
    const std::optional<DateTime> again = DateTime::TryParseRecordText(date->ToRecordText());
    if (!again || !(*again == *date)) std::abort();
    if (!(DateTime::FromTotalSeconds(date->TotalSeconds()) == *date)) std::abort();
    date->DayOfYear();
    date->AddSeconds(48 * 3600);
  } else if (!(DateTime::ParseRecordText(text) == DateTime::MinValue())) {
    std::abort();
  }
  return 0;
}
