#include "platform/terminal.h"

#include <ctime>

#include <stdexcept>

namespace {
Terminal* current = nullptr;
}

bool HasTerminal() { return current != nullptr; }

Terminal& Term() {
  if (!current) throw std::logic_error("no terminal set");
  return *current;
}
void SetTerminal(Terminal* terminal) { current = terminal; }


void ScriptedTerminal::Type(const std::string& keys) {
  for (char c : keys) script_.push_back({std::string(1, c), nullptr});
}
void ScriptedTerminal::Key(const std::string& key) { script_.push_back({key, nullptr}); }
void ScriptedTerminal::Do(std::function<void()> action) { script_.push_back({"", std::move(action)}); }
void ScriptedTerminal::TypeAhead(const std::string& keys) {
  for (char c : keys) typeAhead_.emplace_back(1, c);
}

void ScriptedTerminal::Present(const Grid&, const CursorState&) {}

std::optional<std::string> ScriptedTerminal::ReadKey(bool wait) {
  if (!typeAhead_.empty()) {
    auto k = typeAhead_.front();
    typeAhead_.pop_front();
    return k;
  }
  if (!wait) return std::nullopt;
  while (!script_.empty() && script_.front().action) {
    auto action = std::move(script_.front().action);
    script_.pop_front();
    action();
  }
  if (script_.empty()) throw ScriptEnded{};
  auto k = script_.front().key;
  script_.pop_front();
  return k;
}

int ScriptedTerminal::Bells() const {
  int n = 0;
  for (auto& s : sounds_) n += s.hz == 0;
  return n;
}

double RealSecondsSinceMidnight() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

CalendarDate RealToday() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
