#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/terminal.h"

// Thrown by the scripted terminal when the program waits for a key and the
// script has none left: the session test then inspects what is there.
struct ScriptEnded {};

struct SoundEvent {
  int hz;
  double ticks;
};

// Terminal for tests: keys from a script, a clock that jumps ahead whenever
// the program idles, and a record of every tone and bell.
class ScriptedTerminal : public Terminal {
 public:
  // Keys that arrive one by one as the program waits for them.
  void Type(const std::string& keys);
  void Key(const std::string& key);  // one key, e.g. PcKey(KeyName::kUp)
  void Key(KeyName key) { Key(PcKey(key)); }
  // Keys already in the keyboard buffer before the program looks.
  void TypeAhead(const std::string& keys);
  // Something that happens out there when the program next waits for a key.
  void Do(std::function<void()> action);
  size_t KeysLeft() const { return script_.size() + typeAhead_.size(); }

  void Present(const Grid& grid, const CursorState& cursor) override;
  std::optional<std::string> ReadKey(bool wait) override;
  double SecondsSinceMidnight() override { return clock_; }
  CalendarDate Today() override { return today_; }
  void Idle() override { clock_ += 0.05; }
  void Sound(int hz, double ticks) override { sounds_.push_back({hz, ticks}); }

  void SetToday(CalendarDate d) { today_ = d; }
  const std::vector<SoundEvent>& Sounds() const { return sounds_; }
  int Bells() const;

 private:
  struct Step {
    std::string key;
    std::function<void()> action;
  };
  std::deque<Step> script_;
  std::deque<std::string> typeAhead_;
  std::vector<SoundEvent> sounds_;
  double clock_ = 36000;
  CalendarDate today_{2026, 12, 12};
};


