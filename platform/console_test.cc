#include "platform/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_end.h"
#include "platform/testing/fake_console.h"
#include "platform/testing/test_machine.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Must stay ahead of con, which refers to its console: members are initialised in the order they
  // are declared. GoogleTest makes a new fixture for each test, so each starts with a fresh
  // screen.
  FakeConsole fake;
  Console& con = fake.console;
};

TEST_F(ConsoleTest, WindowIsRelativeAndBadRectanglesAreIgnored) {
  con.SetWindow(5, 6, 20, 10);
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 1);
  con.Write("ab");
  EXPECT_EQ(fake.Row(6), "    ab");
  con.SetWindow(10, 5, 9, 7);   // empty
  con.SetWindow(1, 1, 81, 25);  // off the screen
  con.SetWindow(0, 1, 80, 25);
  // A window that is accepted puts the cursor at its top left, so column 3, just after "ab", also
  // shows that none of the three calls took effect.
  EXPECT_EQ(con.Window(), (Rect{5, 6, 20, 10}));
  EXPECT_EQ(con.WhereX(), 3);
}

TEST_F(ConsoleTest, GoToOutsideTheWindowIsIgnored) {
  con.SetWindow(1, 6, 80, 25);
  con.GoTo(10, 3);
  // The window has 80 columns and 20 rows (6-25), so column 81 and row 21 are the first ones
  // outside it. Window row 3 is screen row 6 + 3 - 1 = 8.
  con.GoTo(81, 1);
  con.GoTo(1, 21);
  EXPECT_EQ(con.WhereX(), 10);
  EXPECT_EQ(con.WhereY(), 3);
  EXPECT_EQ(con.Screen().cursor_y, 8);
}

TEST_F(ConsoleTest, ControlCharactersMoveTheCursor) {
  con.SetWindow(3, 1, 80, 25);
  // Backspace only moves the cursor and erases nothing: from column 4 it goes back to 2, where X
  // replaces the b and the c stays.
  con.Write("abc\b\bX");
  EXPECT_EQ(fake.Row(1), "  aXc");
  con.Write("\r");
  EXPECT_EQ(con.WhereX(), 1);
  con.Write("\b\b");  // not past the window's edge
  EXPECT_EQ(con.WhereX(), 1);
  con.Write("\n");
  EXPECT_EQ(con.WhereY(), 2);
  EXPECT_EQ(con.WhereX(), 1);
  con.GoTo(5, 2);
  con.Write("\n");  // a line feed keeps the column
  EXPECT_EQ(con.WhereX(), 5);
  con.Write("\a");
  EXPECT_EQ(fake.display.Bells(), 1);
  EXPECT_EQ(con.WhereX(), 5);
}

TEST_F(ConsoleTest, LineBreakOnTheLastRowScrollsOnlyTheWindow) {
  con.Write("banner");
  con.SetWindow(1, 6, 80, 8);
  con.WriteLine("one");
  con.WriteLine("two");
  // The window has three rows, so the line break after "three" is the one that scrolls: "one"
  // drops out and the bottom row is free for "four".
  con.WriteLine("three");
  con.Write("four");
  EXPECT_EQ(fake.Row(1), "banner");
  EXPECT_EQ(fake.Row(6), "two");
  EXPECT_EQ(fake.Row(7), "three");
  EXPECT_EQ(fake.Row(8), "four");
}

// Text beside and below a narrow window stays where it is while the window
// scrolls.
TEST_F(ConsoleTest, ANarrowWindowScrollsWithoutTouchingItsSurroundings) {
  for (int row = 1; row <= 4; ++row) {
    con.GoTo(1, row);
    con.Write("#########");
  }
  // Four columns by two rows: eight characters fill it exactly, and the scroll comes with the "h"
  // itself, not with the next character.
  con.SetWindow(3, 2, 6, 3);
  con.Write("abcdefgh");  // the last corner's character scrolls the window
  con.Write("ij");        // on the row that came in
  EXPECT_EQ(fake.Row(1), "#########");
  EXPECT_EQ(fake.Row(2), "##efgh###");
  EXPECT_EQ(fake.Row(3), "##ij  ###");
  EXPECT_EQ(fake.Row(4), "#########");
}

TEST_F(ConsoleTest, WritingWrapsAtTheRightEdge) {
  con.SetWindow(1, 1, 10, 3);
  con.Write("0123456789ab");
  EXPECT_EQ(fake.Row(1), "0123456789");
  EXPECT_EQ(fake.Row(2), "ab");
}

TEST_F(ConsoleTest, FieldWidthsNumbersAndBooleans) {
  con.Write("ab", 5);
  con.WriteNumber(-42, 4);
  con.WriteNumber(12345, 2);  // longer than its field: written whole
  con.WriteBool(true);
  con.WriteBool(false, 7);
  EXPECT_EQ(fake.Row(1), "   ab -4212345TRUE  FALSE");
}

// An attribute holds the foreground in bits 0-3, the background in bits 4-6 and blink in bit 7.
// Foreground 17 on 0x47 keeps 0x40, takes 17 & 15 = 1 and sets 0x80, which gives 0xC1. Background
// 15 on 0x0E takes 15 & 7 = 7, which gives 0x7E.
TEST_F(ConsoleTest, ForegroundAndBackgroundRules) {
  struct Case {
    uint8_t start;
    bool foreground;
    int color;
    uint8_t expected;
  } cases[] = {
      {0x07, true, 14, 0x0E},   // keeps background 0
      {0x47, true, 1, 0x41},    // keeps background 4
      {0x47, true, 17, 0xC1},   // above 15: c and 15, with blink
      {0xC7, true, 2, 0x42},    // blink goes with a plain colour
      {0x0E, false, 4, 0x4E},   // keeps foreground
      {0x0E, false, 15, 0x7E},  // background takes c and 7
      {0x8E, false, 1, 0x9E},   // keeps blink
  };
  for (const Case& c : cases) {
    con.SetAttribute(c.start);
    if (c.foreground)
      con.SetForeground(c.color);
    else
      con.SetBackground(c.color);
    EXPECT_EQ(con.Attribute(), c.expected)
        << "start " << int(c.start) << " color " << c.color;
  }
}

TEST_F(ConsoleTest, TextTakesTheCurrentAttribute) {
  con.SetAttribute(0x4E);
  con.Write("x");
  EXPECT_EQ(fake.AttrAt(1, 1), 0x4E);
  EXPECT_EQ(fake.AttrAt(2, 1), 0x07);
}

TEST_F(ConsoleTest, ClearWindowClearToEndOfLineAndDeleteLine) {
  for (int row = 1; row <= 5; ++row) {
    con.GoTo(1, row);
    con.Write("row" + std::to_string(row) + "-----");
  }
  con.SetWindow(1, 2, 80, 4);
  con.GoTo(5, 1);
  con.ClearToEndOfLine();
  EXPECT_EQ(fake.Row(2), "row2");
  // Window row 2 is screen row 3. Deleting it pulls row 4 up and blanks row 4, the window's last;
  // row 5 lies below the window and must not move.
  con.GoTo(1, 2);
  con.DeleteLine();
  EXPECT_EQ(fake.Row(3), "row4-----");
  EXPECT_EQ(fake.Row(4), "");
  EXPECT_EQ(fake.Row(5), "row5-----");
  con.SetAttribute(0x17);
  con.ClearWindow();
  EXPECT_EQ(fake.Row(2), "");
  EXPECT_EQ(fake.AttrAt(80, 4), 0x17);
  EXPECT_EQ(fake.Row(1), "row1-----");
  EXPECT_EQ(con.WhereX(), 1);
  EXPECT_EQ(con.WhereY(), 1);
}

TEST_F(ConsoleTest, BlankRegionLeavesWindowAndCursor) {
  con.Write("hello");
  con.SetWindow(1, 1, 80, 25);
  con.GoTo(3, 1);
  con.SetAttribute(0x1F);
  // The region is blanked in the attribute passed last, 7, and not in the current 0x1F.
  con.BlankRegion(1, 1, 1, 80, 7);
  EXPECT_EQ(fake.Row(1), "");
  EXPECT_EQ(fake.AttrAt(1, 1), 7);
  EXPECT_EQ(con.WhereX(), 3);
}

TEST_F(ConsoleTest, ReadKeyDeliversExtendedKeysAsZeroAndScanCode) {
  fake.keyboard.Type("a");
  fake.keyboard.PressExtended(72);
  EXPECT_EQ(con.ReadKey(), 'a');
  EXPECT_EQ(con.ReadKey(), 0);
  EXPECT_EQ(con.ReadKey(), 72);
  EXPECT_EQ(fake.Row(1), "");  // no echo
}

// Backspace on an empty line does nothing, Esc drops all that was typed, and characters past the
// maximum are refused while Enter still works. The echo must match the returned line in each case.
TEST_F(ConsoleTest, ReadLineEditsLikeDos) {
  struct Case {
    const char* keys;
    std::size_t max;
    const char* line;
  } cases[] = {
      {"abc\r", 10, "abc"},
      {"abx\bc\r", 10, "abc"},
      {"wrong\x1bright\r", 10, "right"},
      {"\b\bok\r", 10, "ok"},
      {"abcdef\r", 3, "abc"},
      {"\r", 10, ""},
  };
  for (const Case& c : cases) {
    FakeConsole local;
    local.keyboard.Type(c.keys);
    EXPECT_EQ(local.console.ReadLine(c.max), c.line) << c.keys;
    EXPECT_EQ(local.Row(1), c.line) << c.keys;
    EXPECT_EQ(local.console.WhereY(), 2) << "Enter ends the line";
  }
}

TEST_F(ConsoleTest, ReadLineErasesEchoesThatWrappedOntoTheNextRow) {
  // A ten-column window with a four-column prompt: the seventh typed
  // character wraps onto the window's second row.
  struct Case {
    const char* keys;
    const char* line;
    const char* row1;
    const char* row2;
  } cases[] = {
      {"abcdefgh\b\b\r", "abcdef", "Nm: abcdef", ""},
      {"abcdefgh\b\b\bX\r", "abcdeX", "Nm: abcdeX", ""},
      {"abcdefghij\x1b" "z\r", "z", "Nm: z", ""},
      {"abcdefg\b\bxy\r", "abcdexy", "Nm: abcdex", "y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    FakeConsole local;
    local.console.SetWindow(11, 3, 20, 6);
    local.console.Write("Nm: ");
    local.keyboard.Type(c.keys);
    EXPECT_EQ(local.console.ReadLine(20), c.line);
    EXPECT_EQ(local.Row(3), std::string(10, ' ') + c.row1);
    // Row drops trailing blanks, so a row with no text is compared with an empty string and not
    // with the ten-space margin.
    EXPECT_EQ(local.Row(4), *c.row2 ? std::string(10, ' ') + c.row2 : "");
  }
}

TEST_F(ConsoleTest, ScrolledInRowsTakeTheCurrentAttribute) {
  // A line break on the last row, a character in the bottom-right corner
  // and a deleted line each bring in a blank row in the current attribute.
  const struct {
    const char* name;
    void (*act)(Console&);
  } cases[] = {
      {"line break", [](Console& c) { c.GoTo(1, 3); c.WriteLine(); }},
      {"corner", [](Console& c) { c.GoTo(5, 3); c.Write("x"); }},
      {"delete line", [](Console& c) { c.GoTo(2, 1); c.DeleteLine(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeConsole local;
    local.console.SetWindow(2, 2, 6, 4);
    // Fourteen characters fill all of the 5 by 3 window but its last corner, so nothing has
    // scrolled yet and the "corner" case is the one that fills it. The attribute changes only
    // afterwards, so a row in 0x1E must have come in later.
    local.console.Write("aaaaabbbbbcccc");
    local.console.SetAttribute(0x1E);
    c.act(local.console);
    EXPECT_EQ(local.Row(4), "");
    for (int column = 2; column <= 6; ++column)
      EXPECT_EQ(local.AttrAt(column, 4), 0x1E) << column;
    EXPECT_EQ(local.AttrAt(1, 4), 0x07);  // outside the window
    EXPECT_EQ(local.AttrAt(7, 4), 0x07);
    // Deleting a line leaves the cursor on window row 1, while the other two cases end on the last
    // row, 3. The name's first letter tells them apart.
    EXPECT_EQ(local.console.WhereY(), c.name[0] == 'd' ? 1 : 3);
  }
}

TEST_F(ConsoleTest, BreakWhileALineIsTypedEndsTheProgram) {
  fake.keyboard.Type("abc");
  fake.keyboard.PressBreak();
  // This Enter is queued behind the break: ReadLine must end at the break and not return "abc".
  fake.keyboard.Type("\r");
  EXPECT_EQ(ExitCodeOf([&] { con.ReadLine(); }), kBreakExitCode);
  EXPECT_EQ(fake.Row(1), "abc^C");
  EXPECT_EQ(con.WhereY(), 2);
}

// The left arrow (75) neither moves the cursor nor counts as a character, so the one bell comes
// from the "c" that no longer fits in two.
TEST_F(ConsoleTest, ReadLineIgnoresExtendedKeysAndBeepsWhenFull) {
  fake.keyboard.Type("ab");
  fake.keyboard.PressExtended(75);
  fake.keyboard.Type("c\r");
  EXPECT_EQ(con.ReadLine(2), "ab");
  EXPECT_EQ(fake.display.Bells(), 1);
}

TEST_F(ConsoleTest, BreakAtAKeyWaitWritesCaretCAndEnds) {
  con.Write("Press a key");
  fake.keyboard.PressBreak();
  EXPECT_EQ(ExitCodeOf([&] { con.ReadKey(); }), kBreakExitCode);
  EXPECT_EQ(fake.Row(1), "Press a key^C");
  EXPECT_EQ(con.WhereY(), 2);
}

// Here the break is pending before the call and is not met as a key. Write looks for it first, so
// nothing of "dots" reaches the screen.
TEST_F(ConsoleTest, PendingBreakEndsTheNextOperation) {
  fake.keyboard.BreakNow();
  EXPECT_EQ(ExitCodeOf([&] { con.Write("dots"); }), kBreakExitCode);
  EXPECT_EQ(fake.Row(1), "^C");
}

TEST_F(ConsoleTest, EndOfKeyboardInputEndsTheProgramLikeBreak) {
  EXPECT_EQ(ExitCodeOf([&] { con.ReadKey(); }), kBreakExitCode);
  // One wait is enough: the end of the input is acted on at once and not waited for again.
  EXPECT_EQ(fake.keyboard.KeyWaits(), 1);
}

// At the end of the input a pause goes on; every other read ends the
// program as Ctrl-Break does, and Ctrl-Break still ends a pause.
TEST(ConsoleEndOfInputTest, PausesGoOnAndOtherReadsEnd) {
  const struct {
    const char* what;
    std::function<void(Console&)> read;
    int code;  // -1: the read returned
    const char* row;
  } cases[] = {
      {"pause", [](Console& c) { c.PauseForKey(); c.PauseForKey(); }, -1,
       "Wait"},
      {"key", [](Console& c) { c.ReadKey(); }, kBreakExitCode, "Wait^C"},
      {"line", [](Console& c) { c.ReadLine(); }, kBreakExitCode, "Wait^C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeConsole fake;
    fake.console.Write("Wait");
    EXPECT_EQ(ExitCodeOf([&] { c.read(fake.console); }), c.code);
    EXPECT_EQ(fake.Row(1), c.row);
  }
}

TEST_F(ConsoleTest, APauseTakesAnExtendedKeyWholeAndStopsAtABreak) {
  fake.keyboard.PressExtended(kScanF1);
  fake.keyboard.Type("x");
  con.PauseForKey();
  // Had the pause taken only the first half of F1, this would return the scan code 59 and not "x".
  EXPECT_EQ(con.ReadKey(), 'x');
  // An extended key that ReadKey gave as 0 still owes its scan code.
  fake.keyboard.PressExtended(kScanUp);
  EXPECT_EQ(con.ReadKey(), 0);
  con.PauseForKey();  // takes the owed part, with no wait
  // The three waits are for F1, "x" and Up. The second pause found the 72 still owed from Up and
  // asked the keyboard for nothing.
  EXPECT_EQ(fake.keyboard.KeyWaits(), 3);
  fake.keyboard.PressBreak();
  EXPECT_EQ(ExitCodeOf([&] { con.PauseForKey(); }), kBreakExitCode);
}

TEST(ConsoleErrorLineTest, GoesToTheScreenAndTheSinkWhenThereIsOne) {
  FakeKeyboard keys;
  RecordingDisplay display;
  Console con(keys, display);
  // The sink gets only what is written after it is set: this line is shown on the screen but is
  // not handed over later.
  con.WriteErrorLine("Before any sink.");
  std::vector<std::string> sunk;
  con.SetErrorSink([&](std::string_view line) { sunk.emplace_back(line); });
  con.WriteLine("Not a reason.");
  con.WriteErrorLine("Printer not ready.", 30);
  EXPECT_EQ(con.Screen().TrimmedRowText(1), "Before any sink.");
  // The text has 18 characters, so a field of 30 puts 12 spaces before it on the screen. The sink
  // gets the bare text.
  EXPECT_EQ(con.Screen().TrimmedRowText(3),
            std::string(12, ' ') + "Printer not ready.");
  EXPECT_EQ(con.WhereY(), 4);
  EXPECT_EQ(sunk, std::vector<std::string>{"Printer not ready."});
}

TEST_F(ConsoleTest, DisplayIsBroughtUpToDateAndHookRunsBeforeEveryKeyWait) {
  int hooks = 0;
  con.SetBeforeKeyWait([&] { ++hooks; });
  fake.keyboard.Type("xy");
  con.ReadKey();
  con.ReadKey();
  EXPECT_EQ(hooks, 2);
  // Only a lower bound: the display may be synced at other times too, but the hook runs exactly
  // once for each wait.
  EXPECT_GE(fake.display.Syncs(), 2);
}

}  // namespace

namespace {

// A display with a bell and nothing else: notes come out as bells.
class BellOnlyDisplay : public ConsoleDisplay {
 public:
  void Sync(const TextScreen&) override {}
  void Bell() override { ++bells; }
  int bells = 0;
};

TEST(ConsoleSoundTest, NotesAndBorderReachTheDisplay) {
  FakeConsole fake;
  const Note notes[] = {{440, 200}, {494, 200}};
  fake.console.PlayNotes(notes);
  // The colour is cut to four bits: 17 & 15 = 1.
  fake.console.SetBorder(17);  // the border has the sixteen colours
  EXPECT_EQ(fake.display.Sounds(),
            (std::vector<std::string>{"440 Hz 200 ms", "494 Hz 200 ms"}));
  EXPECT_EQ(fake.display.Borders(), std::vector<int>{1});
  EXPECT_EQ(fake.display.Written(), "");  // no text on the screen

  FakeKeyboard keyboard;
  BellOnlyDisplay plain;
  Console console(keyboard, plain);
  console.PlayNotes(notes);
  console.SetBorder(3);
  // One bell for each of the two notes, from the default Notes. The border adds none, as the
  // default Border does nothing.
  EXPECT_EQ(plain.bells, 2);
}

TEST(ConsoleSoundTest, PendingCtrlBreakEndsTheProgramBeforeNotes) {
  FakeConsole fake;
  fake.keyboard.BreakNow();
  const Note note[] = {{440, 200}};
  try {
    fake.console.PlayNotes(note);
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.code, kBreakExitCode);
  }
  // The break must be noticed before the display is given any note, since Notes returns only when
  // the last has ended.
  EXPECT_TRUE(fake.display.Sounds().empty());
}

}  // namespace

// Tells at each change whether another thread could take the screen lock
// then, as a drawing thread would try to.
class LockProbeDisplay : public ConsoleDisplay {
 public:
  explicit LockProbeDisplay(bool uses_lock) : uses_lock_(uses_lock) {}
  bool UsesScreenLock() const override { return uses_lock_; }
  void Attach(const TextScreen&, std::mutex& lock) override { lock_ = &lock; }
  void Changed(const TextScreen&) override { Probe(); }
  void Sync(const TextScreen&) override { Probe(); }
  std::vector<bool> free_at_change;

 private:
  // The try has to come from a second thread: calling try_lock on a std::mutex that the calling
  // thread already holds is undefined. The join comes before free is read, so the two threads do
  // not race on it. Attach must have set lock_ by then.
  void Probe() {
    bool free = false;
    std::thread other([&] {
      if (lock_->try_lock()) {
        free = true;
        lock_->unlock();
      }
    });
    other.join();
    free_at_change.push_back(free);
  }
  bool uses_lock_;
  std::mutex* lock_ = nullptr;
};

// A display that draws from another thread gets every change under the
// lock; for one that does not, the console does without it.
TEST(ConsoleLockTest, TheScreenLockIsHeldForADisplayThatUsesIt) {
  for (bool uses_lock : {true, false}) {
    FakeKeyboard keyboard;
    LockProbeDisplay display(uses_lock);
    Console console(keyboard, display);
    console.Write("a");
    console.ClearWindow();
    console.Sync();
    // Write, ClearWindow and Sync each reach the display once, hence three entries. Each is false
    // when the console held the lock and true when it went without.
    EXPECT_EQ(display.free_at_change, std::vector<bool>(3, !uses_lock))
        << "uses the lock: " << uses_lock;
  }
}

// Held characters reach the screen and the display exactly as one Write
// each would have put them, whatever operation comes next: runs shorter
// and longer than the hold, across the window's edge and its scrolling.
TEST(ConsoleHeldWrites, SameScreenAndTextAsOneWriteEach) {
  struct Next {
    const char* name;
    std::function<void(Console&)> op;
  } nexts[] = {
      {"write", [](Console& c) { c.Write("x"); }},
      {"line end", [](Console& c) { c.WriteLine(); }},
      {"attribute", [](Console& c) { c.SetAttribute(0x1E); c.Write("y"); }},
      {"go to", [](Console& c) { c.GoTo(3, 2); c.Write("z"); }},
      {"where", [](Console& c) { c.WriteNumber(c.WhereX() * 100 + c.WhereY()); }},
      {"show held", [](Console& c) { c.ShowHeld(); }},
      {"another held", [](Console& c) { c.WriteHeld('*'); c.Sync(); }},
  };
  const int counts[] = {0, 1, 79, 80, 81, Console::kMostHeld - 1, Console::kMostHeld,
                        Console::kMostHeld + 1, 1000, 2100};
  for (const Next& next : nexts) {
    for (int count : counts) {
      FakeConsole held, written;
      for (FakeConsole* fake : {&held, &written}) {
        fake->console.SetWindow(1, 6, 80, 25);
        fake->console.Write("Printing X to LPT1 ");
        fake->console.SetAttribute(14);
      }
      for (int i = 0; i < count; ++i) {
        held.console.WriteHeld('.');
        written.console.Write(".");
      }
      next.op(held.console);
      next.op(written.console);
      SCOPED_TRACE(std::string(next.name) + ", " + std::to_string(count) + " dots");
      EXPECT_EQ(held.display.Written(), written.display.Written());
      EXPECT_EQ(held.console.Screen().cells, written.console.Screen().cells);
      EXPECT_EQ(held.console.Screen().cursor_x, written.console.Screen().cursor_x);
      EXPECT_EQ(held.console.Screen().cursor_y, written.console.Screen().cursor_y);
    }
  }
}

// A run of held characters given at once, in parts of every size, places
// what as many single ones place.
TEST(ConsoleHeldWrites, ARunGivenAtOnceIsTheSameAsOneAtATime) {
  const int parts[] = {0, 1, 3, 79, 80, Console::kMostHeld - 1, Console::kMostHeld,
                       Console::kMostHeld + 1, 700};
  for (int part : parts) {
    FakeConsole runs, single;
    for (FakeConsole* fake : {&runs, &single}) fake->console.SetWindow(1, 6, 80, 25);
    for (int round = 0; round < 3; ++round) {
      runs.console.WriteHeld('.', part);
      runs.console.WriteHeld('*', 1);
      for (int i = 0; i < part; ++i) single.console.WriteHeld('.');
      single.console.WriteHeld('*');
    }
    runs.console.Sync();
    single.console.Sync();
    SCOPED_TRACE(std::to_string(part) + " at once");
    EXPECT_EQ(runs.display.Written(), single.display.Written());
    EXPECT_EQ(runs.console.Screen().cells, single.console.Screen().cells);
    EXPECT_EQ(runs.console.Screen().cursor_x, single.console.Screen().cursor_x);
    EXPECT_EQ(runs.console.Screen().cursor_y, single.console.Screen().cursor_y);
  }
  // In a window narrower than the screen, whose rows are scrolled one by
  // one, from a cursor at its middle.
  for (int count : {5, 21, 130, 131, 500}) {
    FakeConsole held, written;
    for (FakeConsole* fake : {&held, &written}) {
      fake->console.SetWindow(10, 3, 30, 8);
      fake->console.Write("row\r\nstart ");
    }
    held.console.WriteHeld('.', count);
    written.console.Write(std::string(static_cast<std::size_t>(count), '.'));
    held.console.Sync();
    SCOPED_TRACE(std::to_string(count) + " in a narrow window");
    EXPECT_EQ(held.console.Screen().cells, written.console.Screen().cells);
    EXPECT_EQ(held.console.Screen().cursor_x, written.console.Screen().cursor_x);
    EXPECT_EQ(held.console.Screen().cursor_y, written.console.Screen().cursor_y);
  }
  FakeConsole broken;
  broken.console.WriteHeld('.', 5);
  broken.keyboard.BreakNow();
  EXPECT_EQ(ExitCodeOf([&] { broken.console.WriteHeld('.', 3); }), kBreakExitCode);
  EXPECT_EQ(broken.display.Written(), ".....^C\r\n");
}

// Ctrl-Break ends the program at the next held character, as at any
// operation: the held ones are placed first, then "^C".
TEST(ConsoleHeldWrites, BreakPlacesTheHeldCharactersBeforeCaretC) {
  FakeConsole fake;
  for (int i = 0; i < Console::kMostHeld + 3; ++i) fake.console.WriteHeld('.');
  fake.keyboard.BreakNow();
  EXPECT_EQ(ExitCodeOf([&] { fake.console.WriteHeld('.'); }), kBreakExitCode);
  EXPECT_EQ(fake.display.Written(), std::string(Console::kMostHeld + 3, '.') + "^C\r\n");
}
