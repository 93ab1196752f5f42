/*
 * Test-terminal queues. Typed keys and actions wait in one script in the order given. Type-ahead
 * keys sit in a second queue that ReadKey empties first, even when it is not waiting.
 */
#include "support/scripted_terminal.h"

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
  // Actions at the front of the script run before the next key is handed out. An empty script then
  // throws ScriptEnded, which Session::Run turns into the still-running result.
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
  // A sound of 0 Hz counts as a bell.
  for (auto& s : sounds_) n += s.hz == 0;
  return n;
}
