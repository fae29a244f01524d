// FILETIME values (100 ns units since 1 January 1601 UTC) and the calendar.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <ctime>

#include "file_object.h"
#include "platform/files.h"

namespace vl::platform {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// Days from 1 January 1601 to 1 January 1970.
constexpr std::int64_t kDaysTo1970 = 134'774;
constexpr std::uint64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;

std::uint64_t ticksOf(const FILETIME& t) {
  return (std::uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

FILETIME fromTicks(std::uint64_t ticks) {
  return {DWORD(ticks & 0xFFFFFFFFu), DWORD(ticks >> 32)};
}

// Days since 1 January 1970 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  unsigned yoe = unsigned(y - era * 400);
  unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + std::int64_t(doe) - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  unsigned doe = unsigned(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = std::int64_t(yoe) + era * 400 + (m <= 2);
}

bool isLeap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned daysInMonth(unsigned y, unsigned m) {
  static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

SYSTEMTIME systemTimeOf(std::uint64_t ticks) {
  std::int64_t days = std::int64_t(ticks / kTicksPerDay);
  std::uint64_t rest = ticks % kTicksPerDay;
  std::int64_t year;
  unsigned month, day;
  civilFromDays(days - kDaysTo1970, year, month, day);
  SYSTEMTIME st;
  st.wYear = WORD(year);
  st.wMonth = WORD(month);
  st.wDay = WORD(day);
  st.wDayOfWeek = WORD((days + 1) % 7);  // 1 January 1601 was a Monday
  st.wHour = WORD(rest / (3600 * kTicksPerSecond));
  st.wMinute = WORD(rest / (60 * kTicksPerSecond) % 60);
  st.wSecond = WORD(rest / kTicksPerSecond % 60);
  st.wMilliseconds = WORD(rest / 10'000 % 1000);
  return st;
}

std::int64_t currentUtcOffsetSeconds() {
  time_t now = time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

}  // namespace

FILETIME fileTimeFromUnix(std::int64_t seconds, long nanoseconds) {
  std::int64_t ticks = (seconds + kDaysTo1970 * 86'400) * kTicksPerSecond + nanoseconds / 100;
  return fromTicks(ticks < 0 ? 0 : std::uint64_t(ticks));
}

timespec unixFromFileTime(const FILETIME& time) {
  std::int64_t ticks = std::int64_t(ticksOf(time) & kMaxFileTime);
  std::int64_t sinceEpoch = ticks - kDaysTo1970 * kTicksPerDay;
  std::int64_t seconds = sinceEpoch / kTicksPerSecond;
  std::int64_t rest = sinceEpoch % kTicksPerSecond;
  if (rest < 0) {
    rest += kTicksPerSecond;
    --seconds;
  }
  return {time_t(seconds), long(rest * 100)};
}

bool fileTimesOf(int fd, const std::filesystem::path& path, FileTimes& times) {
  struct statx sx;
  int rc = fd >= 0 ? statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx)
                   : statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx);
  if (rc != 0) return false;
  times.lastAccess = fileTimeFromUnix(sx.stx_atime.tv_sec, long(sx.stx_atime.tv_nsec));
  times.lastWrite = fileTimeFromUnix(sx.stx_mtime.tv_sec, long(sx.stx_mtime.tv_nsec));
  times.creation = (sx.stx_mask & STATX_BTIME)
                       ? fileTimeFromUnix(sx.stx_btime.tv_sec, long(sx.stx_btime.tv_nsec))
                       : times.lastWrite;
  return true;
}

}  // namespace vl::platform

using namespace vl::platform;

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  if (!fileTime || !systemTime || ticksOf(*fileTime) > kMaxFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *systemTime = systemTimeOf(ticksOf(*fileTime));
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, FILETIME* fileTime) {
  if (!st || !fileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 ||
      st->wMonth > 12 || st->wDay < 1 || st->wDay > daysInMonth(st->wYear, st->wMonth) ||
      st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::int64_t days = daysFromCivil(st->wYear, st->wMonth, st->wDay) + kDaysTo1970;
  std::int64_t ticks = days * kTicksPerDay +
                       ((st->wHour * 60 + st->wMinute) * 60 + st->wSecond) * kTicksPerSecond +
                       st->wMilliseconds * std::int64_t(10'000);
  *fileTime = fromTicks(std::uint64_t(ticks));
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (!utc || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::int64_t ticks = std::int64_t(ticksOf(*utc)) + currentUtcOffsetSeconds() * kTicksPerSecond;
  if (ticks < 0 || std::uint64_t(ticks) > kMaxFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *local = fromTicks(std::uint64_t(ticks));
  return TRUE;
}

void GetSystemTimeAsFileTime(FILETIME* now) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  *now = fileTimeFromUnix(ts.tv_sec, ts.tv_nsec);
}

void GetLocalTime(SYSTEMTIME* now) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm local;
  localtime_r(&ts.tv_sec, &local);
  FILETIME ft = fileTimeFromUnix(ts.tv_sec + local.tm_gmtoff, ts.tv_nsec);
  *now = systemTimeOf(ticksOf(ft));
}
