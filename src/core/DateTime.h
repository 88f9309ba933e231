#pragma once
// A local calendar date and time of day, as the player's record keeps them,
// and the game's clock. Arithmetic is on the wall clock (days and seconds),
// without time zones, like the comparisons of the once-a-day and 48-hour gates.
//
// Record text: dates are stored as "MM/dd/yyyy hh:dd:ss" and read back under
// US-English rules. The pattern has two quirks that stored records carry:
//   - "hh" is the 12-hour hour with no AM/PM mark: 00:xx is written "12" and
//     13:xx to 23:xx as "01" to "11";
//   - the middle field is the day again, not the minutes.
// So the text keeps the calendar date exactly and the time only roughly. Read
// back under US-English rules a 12-hour field without a mark counts as AM:
// "12" is hour 0 and "01" to "11" are hours 1 to 11, the minutes are 0 and the
// seconds are the stored ones. The time read back is therefore never later
// than the time written, and at most 12 h 59 min 59 s earlier. Daily gates look
// at the date only and are exact; the 48-hour gate is measured from the time as
// read, so it may open up to 13 hours early, never late.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tempodash {

struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // Year 1, January 1, 00:00:00: what a missing or unreadable date reads as.
  static DateTime MinValue() { return {}; }
  // Local time from the game's clock (the system's local time unless a test set another).
  static DateTime Now();
  // Replaces the clock; an empty function restores the system clock.
  static void SetClock(std::function<DateTime()> clock);

  // 1 for January 1.
  int DayOfYear() const;
  // Seconds since 0001-01-01 00:00:00 on the wall clock.
  int64_t TotalSeconds() const;
  static DateTime FromTotalSeconds(int64_t seconds);
  DateTime AddSeconds(int64_t seconds) const { return FromTotalSeconds(TotalSeconds() + seconds); }
  bool IsValid() const;

  // "MM/dd/yyyy hh:dd:ss".
  std::string ToRecordText() const;
  // Reads "MM/dd/yyyy hh:dd:ss" exactly (two digits, four for the year, both
  // day fields equal, hour 00 to 12 taken as AM); anything else gives nothing.
  static std::optional<DateTime> TryParseRecordText(std::string_view text);
  // As TryParseRecordText, with MinValue for text that does not parse.
  static DateTime ParseRecordText(std::string_view text);

  bool operator==(const DateTime&) const = default;
};

}  // namespace tempodash
