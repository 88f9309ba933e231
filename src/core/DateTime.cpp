/*
 * Converts calendar dates to day and second counts and back, supplies the current local time, and
 * writes and reads the fixed 19-character record text. Date arithmetic goes through a pair of
 * inverse functions that count days from 1970; second counts start at 0001-01-01 instead. The
 * current time comes from a replaceable clock, with the system clock used while none is set.
 */
#include "core/DateTime.h"

#include <cstdio>
#include <ctime>

namespace tempodash {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table; IsValid tests the month before it calls this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end. 2000-03-01 gives era 5 and
  // doe 0, so the result is 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  // Subtracting 146096 first makes the division round down for negative z.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, so they get one added back.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

const int64_t kEpochDays = DaysFromCivil(1, 1, 1);

std::function<DateTime()>& Clock() {
  static std::function<DateTime()> clock;
  return clock;
}

DateTime SystemNow() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// Exactly `n` ASCII digits at `pos`.
bool Digits(std::string_view text, size_t pos, size_t n, int& value) {
  if (pos + n > text.size()) return false;
  value = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

DateTime DateTime::Now() { return Clock() ? Clock()() : SystemNow(); }

void DateTime::SetClock(std::function<DateTime()> clock) { Clock() = std::move(clock); }

int DateTime::DayOfYear() const {
  return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

int64_t DateTime::TotalSeconds() const {
  return (DaysFromCivil(year, month, day) - kEpochDays) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(int64_t seconds) {
  int64_t days = seconds / 86400, rest = seconds % 86400;
  // Division truncates towards zero, so -1 gives day 0 and rest -1; this turns it into day -1 and
  // rest 86399, which is 23:59:59 of the day before.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  DateTime t;
  CivilFromDays(days + kEpochDays, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
         hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// The day stands again between hour and seconds, and no minute or AM/PM mark is written:
// 2024-03-05 14:07:09 becomes "03/05/2024 02:05:09".
std::string DateTime::ToRecordText() const {
  // "hh" is the 12-hour clock: 0 and 12 both show as 12.
  int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", month % 100, day % 100, year % 10000, hour12 % 100,
                day % 100, second % 100);
  return buf;
}

std::optional<DateTime> DateTime::TryParseRecordText(std::string_view text) {
  // MM/dd/yyyy hh:dd:ss -> 19 characters.
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  DateTime t;
  int dayAgain = 0;
  if (!Digits(text, 0, 2, t.month) || !Digits(text, 3, 2, t.day) || !Digits(text, 6, 4, t.year) ||
      !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, dayAgain) || !Digits(text, 17, 2, t.second))
    return std::nullopt;
  // A field given twice must agree with itself. The 12-hour field runs 0 to
  // 12; with no AM/PM mark the US-English reading takes it as AM, so 12 is 0.
  if (dayAgain != t.day || t.hour > 12) return std::nullopt;
  if (t.hour == 12) t.hour = 0;
  // The digit checks only cover the shape, so this turns away dates such as 02/30 and the year
  // 0000.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

// Bad text gives MinValue(); use TryParseRecordText where a failure must be told apart from a
// date.
DateTime DateTime::ParseRecordText(std::string_view text) { return TryParseRecordText(text).value_or(MinValue()); }

}  // namespace tempodash
