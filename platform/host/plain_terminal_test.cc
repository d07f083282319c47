/*
 * Drives the plain console backend through real pipes and checks the bytes that come out and the
 * key events that come in. Output cases put a Console on top of the backend, run a short script
 * and read the output pipe afterwards. Input cases fill a pipe, close its write end so that the
 * end of input can be reached, and call WaitKey directly. The pipes are declared before the
 * terminal that uses them, so its destructor still finds the descriptors open.
 */
#include "platform/host/plain_terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/host/terminal_signals.h"
#include "platform/testing/test_machine.h"

namespace {

// An end that is not open is -1, so after a failed pipe() the destructor closes nothing.
struct Pipe {
  int read_end = -1, write_end = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read_end = fds[0];
      write_end = fds[1];
    }
  }
  ~Pipe() {
    CloseWrite();
    if (read_end >= 0) close(read_end);
  }
  // May be called more than once. The reset to -1 keeps a later call from closing a descriptor
  // number that has been given to another file since.
  void CloseWrite() {
    if (write_end >= 0) close(write_end);
    write_end = -1;
  }
  // The write end is closed first: read() reports the end of a pipe when no writer is left, and
  // would otherwise wait forever. Nobody reads while a script runs, so its output has to fit into
  // the pipe's buffer.
  std::string ReadAll() {
    CloseWrite();
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(read_end, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
  }
};

// What standard output shows after `script` ran on a console over the
// plain backend and the program ended.
std::string PlainOutputOf(const std::function<void(Console&)>& script) {
  Pipe input, output;
  // With no writer, the input is at its end from the start: a script that asks for a key gets the
  // end of input instead of hanging.
  input.CloseWrite();
  {
    PlainTerminal plain(input.read_end, output.write_end);
    Console console(plain.keyboard(), plain.display());
    // A script may end the program, as the end-of-input case does. ExitCodeOf takes that end up
    // here, so Sync and Restore still run.
    ExitCodeOf([&] { script(console); });
    console.Sync();
    // Restore ends an unfinished line, which is why "12\r34\a5" is expected as "12345\n", while a
    // script that writes nothing gives no line feed at all.
    plain.Restore();
  }
  return output.ReadAll();
}

TEST(PlainTerminalTest, OutputIsTextInTheOrderWritten) {
  const struct {
    const char* name;
    std::function<void(Console&)> script;
    std::string expected;
  } cases[] = {
      {"lines",
       [](Console& c) {
         c.WriteLine("Hello");
         c.WriteLine("World");
       },
       "Hello\nWorld\n"},
      {"writes on one row join",
       [](Console& c) {
         c.Write("ab");
         // The width of 4 pads 12 to "  12", and no line break comes between the three writes, as
         // they share a row.
         c.WriteNumber(12, 4);
         c.WriteBool(true);
       },
       "ab  12TRUE\n"},
      {"another row starts a new line",
       [](Console& c) {
         c.Write("abc");
         // The row decides, not the column: column 10 adds no blanks, and the later move back up
         // to row 1 starts a new line just as the move down does.
         c.GoTo(10, 5);
         c.Write("def");
         c.GoTo(1, 1);
         c.Write("ghi");
       },
       "abc\ndef\nghi\n"},
      {"carriage return and bell are left out",
       [](Console& c) { c.Write("12\r34\a5"); },
       "12345\n"},
      {"glyphs as UTF-8",
       [](Console& c) { c.Write("\xc9\xcd\xbb \x81\x01"); },
       "\u2554\u2550\u2557 \u00fc\u263a\n"},
      {"a wrapped write stays one line",
       [](Console& c) {
         // The window is 10 columns wide, so the 15 characters wrap to a second row. The "!"
         // starts on the row where that write ended, so no line feed goes between them.
         c.SetWindow(1, 1, 10, 25);
         c.Write("0123456789abcde");
         c.Write("!");
       },
       "0123456789abcde!\n"},
      {"a write ending in a line break",
       [](Console& c) {
         c.Write("one\r\n");
         c.Write("two");
       },
       "one\ntwo\n"},
      {"nothing written", [](Console&) {}, ""},
      {"end of input ends the program with ^C",
       [](Console& c) {
         c.Write("Name: ");
         // The wait for a line meets the end of the input, which writes "^C" and ends the program,
         // so the next write is not reached.
         c.ReadLine();
         c.Write("never");
       },
       "Name: ^C\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlainOutputOf(c.script), c.expected);
  }
}

TEST(PlainTerminalTest, TextGoesOutAtSyncAndAtEveryLineEnd) {
  const struct {
    const char* name;
    std::function<void(Console&)> script;
    std::string out_at_once;
  } cases[] = {
      {"sync",
       [](Console& c) {
         c.Write("Prompt? ");
         c.Sync();
       },
       "Prompt? "},
      {"line end",
       [](Console& c) {
         c.WriteLine("Command line: /S:D");
         c.Write("Printing ..");
       },
       "Command line: /S:D\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pipe input, output;
    PlainTerminal plain(input.read_end, output.write_end);
    Console console(plain.keyboard(), plain.display());
    fcntl(output.read_end, F_SETFL, O_NONBLOCK);  // nothing there: fail, not hang
    c.script(console);
    char buffer[64];
    // One read takes what is in the pipe by now. In the second case "Printing .." is still held
    // back, because its line has not ended and no Sync came.
    ssize_t n = read(output.read_end, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(buffer, n), c.out_at_once);
  }
}

// A screen write that fails is the run-time error 101, once: nothing more
// goes out after it, and the end of the run does not fail again.
TEST(PlainTerminalTest, AFailedWriteIsARunTimeErrorOnce) {
  int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  Pipe input;
  {
    PlainTerminal plain(input.read_end, full);
    Console console(plain.keyboard(), plain.display());
    // An unfinished line is held, so this write succeeds and the failure shows at the Sync.
    console.Write("Printing ..");
    RuntimeError error{};
    try {
      console.Sync();
    } catch (const RuntimeError& raised) {
      error = raised;
    }
    EXPECT_EQ(error.Report(), "Runtime error 101 at writing CON.");
    // -1 means that the script ran to its end: the second message is dropped silently instead of
    // raising the error again.
    EXPECT_EQ(ExitCodeOf([&] {
                console.WriteLine("Runtime error 101 at writing CON.");
                console.Sync();
              }),
              -1);
    plain.Restore();
  }
  close(full);
}

struct Key {
  int type;
  int code;
  bool operator==(const Key&) const = default;
};

// `count` includes the final end of input. A surplus key would therefore turn up in place of the
// expected end and fail the comparison.
std::vector<Key> KeysFrom(const std::string& bytes, std::size_t count) {
  Pipe input, output;
  EXPECT_EQ(write(input.write_end, bytes.data(), bytes.size()),
            static_cast<ssize_t>(bytes.size()));
  input.CloseWrite();
  PlainTerminal plain(input.read_end, output.write_end);
  std::vector<Key> keys;
  for (std::size_t i = 0; i < count; ++i) {
    KeyEvent key = plain.WaitKey();
    // The code that comes with the end of input is not part of the check, so it is set to 0.
    keys.push_back({key.type, key.type == KeyEvent::kEndOfInput ? 0 : key.code});
  }
  return keys;
}

TEST(PlainTerminalTest, KeysFromStandardInput) {
  constexpr int C = KeyEvent::kChar;
  const Key kEnd{KeyEvent::kEndOfInput, 0};
  // The bytes C3 BC are U+00FC, code 129 in code page 437, and E2 96 88 are U+2588, code 219. E2
  // 82 AC, the euro sign, has no code there. After a lone C3 the "a" is still delivered: just the
  // broken start is dropped.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"line feed is enter", "ab\n", {{C, 'a'}, {C, 'b'}, {C, 13}, kEnd}},
      {"CR LF is one enter", "x\r\ny", {{C, 'x'}, {C, 13}, {C, 'y'}, kEnd}},
      {"two CRs are two", "\r\r", {{C, 13}, {C, 13}, kEnd}},
      {"LF CR is two", "\n\r", {{C, 13}, {C, 13}, kEnd}},
      {"backspace", "\x7f\b", {{C, 8}, {C, 8}, kEnd}},
      {"escape is the key itself", "\x1b[A", {{C, 27}, {C, '['}, {C, 'A'}, kEnd}},
      {"UTF-8 to code page 437", "\xc3\xbc\xe2\x96\x88", {{C, 129}, {C, 219}, kEnd}},
      {"lacking character dropped", "\xe2\x82\xac" "e", {{C, 'e'}, kEnd}},
      {"cut-off character dropped", "a\xc3", {{C, 'a'}, kEnd}},
      {"broken character dropped", "\xc3" "a", {{C, 'a'}, kEnd}},
      {"ctrl-c", "\x03", {{KeyEvent::kBreak, 0}, kEnd}},
      {"the end stays the end", "", {kEnd, kEnd, kEnd}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeysFrom(c.bytes, c.keys.size()), c.keys);
  }
}

TEST(PlainTerminalTest, ReadsOneByteAtATime) {
  Pipe input, output;
  std::string bytes = "y\nREST";
  ASSERT_EQ(write(input.write_end, bytes.data(), bytes.size()), 6);
  input.CloseWrite();
  PlainTerminal plain(input.read_end, output.write_end);
  EXPECT_EQ(plain.WaitKey().code, 'y');
  EXPECT_EQ(plain.WaitKey().code, 13);
  // What the keyboard did not need is still there for the program.
  char rest[16];
  // Two of the six bytes made the two keys, so four must be left in the pipe.
  ssize_t n = read(input.read_end, rest, sizeof rest);
  EXPECT_EQ(std::string(rest, n > 0 ? n : 0), "REST");
}

TEST(PlainTerminalTest, CtrlCIsABreak) {
  // Has to come before the first raise: by default SIGINT would end the test process.
  InstallBreakSignal();
  Pipe input, output;
  ASSERT_EQ(write(input.write_end, "x", 1), 1);
  PlainTerminal plain(input.read_end, output.write_end);
  // A pending break wins over a key that is waiting.
  raise(SIGINT);
  EXPECT_EQ(plain.WaitKey().type, KeyEvent::kBreak);
  // WaitKey reports the break but leaves it pending. The first TakeBreak clears it, and the "x" is
  // still waiting after that.
  EXPECT_TRUE(plain.TakeBreak());
  EXPECT_FALSE(plain.TakeBreak());
  EXPECT_EQ(plain.WaitKey().code, 'x');

  // Through the console: the next operation writes "^C" and ends.
  Console console(plain.keyboard(), plain.display());
  console.Write("busy");
  raise(SIGINT);
  EXPECT_EQ(ExitCodeOf([&] { console.Write("more"); }), kBreakExitCode);
  plain.Restore();
  EXPECT_EQ(output.ReadAll(), "busy^C\n");
  UninstallTerminalSignals();
}

}  // namespace
