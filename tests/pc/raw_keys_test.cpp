/*
 * Runs the real curses terminal on a pseudo-terminal and checks that every byte form of every
 * known key decodes to that key. PtyTerminal gives the slave side of a pty to CursesTerminal as
 * both its input and output streams. Send writes raw bytes into the master side, and Next reads
 * them back as one key. The RawKeys suite runs each test once per terminal type, first over the
 * whole kForms table and then over sequences split by short pauses.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "pc/curses_terminal.h"
#include "support/tmux.h"

namespace {

// The real curses terminal on a pseudo-terminal: bytes written at the other
// end arrive as the terminal's keys would.
class PtyTerminal {
 public:
  explicit PtyTerminal(const char* type) {
    // 25 rows by 80 columns, given to the pty before the terminal is made on it.
    winsize size{25, 80, 0, 0};
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    // Each stream gets its own duplicate descriptor, so closing in_ and out_ leaves slave_ open
    // until the destructor closes it itself.
    in_ = fdopen(dup(slave_), "r");
    out_ = fdopen(dup(slave_), "w");
    // The Esc delay of 25 ms is set before the terminal is created, so curses can read it; the
    // split-read test's 5 ms pauses stay well inside it.
    setenv("ESCDELAY", "25", 1);
    term_ = new CursesTerminal(type, out_, in_);
  }
  ~PtyTerminal() {
    // The terminal goes first, while the streams it was given are still open.
    delete term_;
    std::fclose(in_);
    std::fclose(out_);
    close(slave_);
    close(master_);
  }
  // A short write fails the test at once instead of leaving part of a sequence unsent.
  void Send(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // An empty result becomes "", so a missing key shows as a failed comparison.
  std::string Next() { return term_->ReadKey(true).value_or(""); }

 private:
  int master_ = -1, slave_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  CursesTerminal* term_ = nullptr;
};

// One byte form and the key it must decode to.
struct Form {
  const char* bytes;
  KeyName key;
};

// Every form in which xterm, tmux, screen, rxvt and the Linux console send
// the keys the program knows, modifiers included.
const Form kForms[] = {
    {"\033[A", KeyName::kUp},      {"\033OA", KeyName::kUp},      {"\033[1;5A", KeyName::kUp},
    {"\033[1;2A", KeyName::kUp},   {"\033[a", KeyName::kUp},      {"\033Oa", KeyName::kUp},
    {"\033[B", KeyName::kDown},    {"\033OB", KeyName::kDown},    {"\033[1;3B", KeyName::kDown},
    {"\033[C", KeyName::kRight},   {"\033OC", KeyName::kRight},   {"\033[1;5C", KeyName::kRight},
    {"\033[D", KeyName::kLeft},    {"\033OD", KeyName::kLeft},    {"\033[1;5D", KeyName::kLeft},
    {"\033[1~", KeyName::kHome},   {"\033[7~", KeyName::kHome},   {"\033[H", KeyName::kHome},
    {"\033OH", KeyName::kHome},    {"\033[1;5H", KeyName::kHome}, {"\033[4~", KeyName::kEnd},
    {"\033[8~", KeyName::kEnd},    {"\033[F", KeyName::kEnd},     {"\033OF", KeyName::kEnd},
    {"\033[1;2F", KeyName::kEnd},  {"\033[2~", KeyName::kIns},    {"\033[3~", KeyName::kDel},
    {"\033[3;5~", KeyName::kDel},  {"\033[5~", KeyName::kPgUp},   {"\033[5;5~", KeyName::kPgUp},
    {"\033[6~", KeyName::kPgDn},   {"\033OP", KeyName::kF1},      {"\033[11~", KeyName::kF1},
    {"\033[[A", KeyName::kF1},     {"\033[1;2P", KeyName::kF1},   {"\033OQ", KeyName::kF2},
    {"\033[12~", KeyName::kF2},    {"\033[[B", KeyName::kF2},     {"\033OR", KeyName::kF3},
    {"\033[13~", KeyName::kF3},    {"\033[[C", KeyName::kF3},     {"\033OS", KeyName::kF4},
    {"\033[14~", KeyName::kF4},    {"\033[[D", KeyName::kF4},     {"\033[15~", KeyName::kF5},
    {"\033[[E", KeyName::kF5},     {"\033[17~", KeyName::kF6},    {"\033[18~", KeyName::kF7},
    {"\033[19~", KeyName::kF8},    {"\033[20~", KeyName::kF9},    {"\033[21~", KeyName::kF10},
    {"\033[21;2~", KeyName::kF10}, {"\r", KeyName::kEnter},       {"\n", KeyName::kEnter},
    {"\x7f", KeyName::kBackspace}, {"\b", KeyName::kBackspace},   {"\t", KeyName::kTab},
};

class RawKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(RawKeys, EveryFormOfEveryKeyArrivesAsThatKey) {
  PtyTerminal t(GetParam());
  for (const Form& f : kForms) {
    t.Send(std::string(f.bytes) + "z");  // a plain key after each shows nothing was left over
    // Skipping the leading Esc byte keeps the failure message printable; for the one-byte forms it
    // prints nothing.
    EXPECT_EQ(DecodeKey(t.Next()).name, f.key) << "bytes: " << (f.bytes + 1);
    EXPECT_EQ(t.Next(), "z") << "bytes: " << (f.bytes + 1);
  }
}

TEST_P(RawKeys, ALoneEscAndASequenceSplitAcrossReads) {
  PtyTerminal t(GetParam());
  t.Send("\033");
  EXPECT_EQ(DecodeKey(t.Next()).name, KeyName::kEsc);  // after the Esc delay, on its own
  t.Send("\033[");
  // 5 ms is less than the 25 ms Esc delay, so "\033[" and "A" must join into one Up key rather
  // than Esc followed by text.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  t.Send("A");
  EXPECT_EQ(DecodeKey(t.Next()).name, KeyName::kUp);
  t.Send("\033O");
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  t.Send("P");
  EXPECT_EQ(DecodeKey(t.Next()).name, KeyName::kF1);
  t.Send("\xc3");  // half of a UTF-8 "ü"
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  t.Send("\xbc");
  // The two halves join, and ü comes back as the PC character 0x81.
  EXPECT_EQ(t.Next(), "\x81");
}

// One instantiation per terminal type, named by TermTestName.
INSTANTIATE_TEST_SUITE_P(Terminals, RawKeys,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen-256color", "rxvt-unicode",
                                           "linux"),
                         [](const auto& info) { return TermTestName(info.param); });

}  // namespace
