// WriteLog.cpp - the agent log (see WriteLog.h).
#include "base/WriteLog.h"

#include <windows.h>

#include <atomic>
#include <vector>

#include "base/VDebugFile.h"
#include "base/VDebugRules.h"

namespace VDebug {

namespace {

std::atomic<bool> agentLogTrace{false};

std::string& Prefix() {
  static std::string prefix = "   ";
  return prefix;
}

// Full path of the running executable; empty when it cannot be read.
std::string ExecutablePath() {
  // Paths may be longer than MAX_PATH; a full buffer means the path was cut.
  for (DWORD size = MAX_PATH; size <= 32768; size *= 2) {
    std::vector<char> buffer(size);
    const DWORD n = GetModuleFileNameA(nullptr, buffer.data(), size);
    if (n == 0) return std::string();
    if (n < size) return std::string(buffer.data(), n);
  }
  return std::string();
}

// The user's date or time separator; fallback when the locale gives none.
std::string LocaleSeparator(LCTYPE type, const char* fallback) {
  char buffer[16] = {};
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, buffer, static_cast<int>(sizeof(buffer)));
  if (n <= 1) return fallback;
  return std::string(buffer);
}

}  // namespace

void SetAgentLogTrace(bool on) { agentLogTrace = on; }

bool AgentLogTrace() { return agentLogTrace; }

void SetLogPrefix(const std::string& prefix) {
  try {
    Prefix() = prefix;
  } catch (...) {
    // Out of memory: the old prefix stays.
  }
}

std::string GetLogFileName() {
  try {
    static const std::string name = LogFileNameFor(ExecutablePath());
    return name;
  } catch (...) {
    return std::string();
  }
}

void WriteLog(const std::string& message) {
  if (!AgentLogTrace()) return;
  try {
    SYSTEMTIME st = {};
    GetLocalTime(&st);
    Utils::DateTimeFields now;
    now.year = st.wYear;
    now.month = st.wMonth;
    now.day = st.wDay;
    now.hour = st.wHour;
    now.minute = st.wMinute;
    now.second = st.wSecond;
    now.millisecond = st.wMilliseconds;
    const std::string line =
        FormatLogLine(now, GetCurrentThreadId(), LocaleSeparator(LOCALE_SDATE, "/"),
                      LocaleSeparator(LOCALE_STIME, ":"), Prefix(), message);
    AppendToFile(GetLogFileName(), line);
  } catch (...) {
    // Best-effort channel: the line is lost, the caller goes on.
  }
}

}  // namespace VDebug
