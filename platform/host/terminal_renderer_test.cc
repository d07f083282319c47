#include "platform/host/terminal_renderer.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

// A small terminal that understands what AnsiCaps produces, keeps what each
// cell shows and notes every step out of bounds.
class TestTerminal {
 public:
  struct Shown {
    char32_t glyph = ' ';
    int fg = -1, bg = -1;  // -1: the terminal's own colours
    bool bold = false, blink = false, reverse = false, underline = false;
    int writes = 0;
  };

  TestTerminal(int rows, int columns, bool deferred_wrap = true)
      : rows_(rows), columns_(columns), deferred_wrap_(deferred_wrap),
        cells_(rows * columns) {}

  void Apply(std::string_view bytes) {
    while (!bytes.empty()) {
      if (bytes[0] == '\x1b') {
        std::size_t end = bytes.find_first_of("HJmlh");
        ASSERT_NE(end, std::string_view::npos) << "cut-off sequence";
        Control(bytes.substr(2, end - 2), bytes[end]);
        bytes.remove_prefix(end + 1);
        continue;
      }
      Utf8Char ch = DecodeUtf8Char(bytes);
      ASSERT_EQ(ch.status, Utf8Char::kValid);
      Put(ch.code_point);
      bytes.remove_prefix(ch.length);
    }
  }

  const Shown& At(int column, int row) const {
    return cells_[(row - 1) * columns_ + (column - 1)];
  }
  int cursor_column() const { return column_; }
  int cursor_row() const { return row_; }
  bool went_out_of_bounds() const { return out_of_bounds_; }
  bool scrolled() const { return scrolled_; }
  int clears() const { return clears_; }
  void ResetWrites() {
    for (Shown& s : cells_) s.writes = 0;
  }

 private:
  void Control(std::string_view params, char final_byte) {
    std::vector<int> numbers;
    int value = 0;
    bool private_mode = !params.empty() && params[0] == '?';
    for (char c : params.substr(private_mode ? 1 : 0)) {
      if (c == ';') {
        numbers.push_back(value);
        value = 0;
      } else {
        value = value * 10 + (c - '0');
      }
    }
    numbers.push_back(value);
    switch (final_byte) {
      case 'H':
        row_ = numbers.size() > 0 && numbers[0] ? numbers[0] : 1;
        column_ = numbers.size() > 1 && numbers[1] ? numbers[1] : 1;
        wrap_pending_ = false;
        if (row_ > rows_ || column_ > columns_) out_of_bounds_ = true;
        break;
      case 'J':
        ++clears_;
        for (Shown& s : cells_) s = Shown{};
        break;
      case 'l':
      case 'h':
        if (private_mode && numbers[0] == 7) margins_ = final_byte == 'h';
        break;
      case 'm':
        for (int n : numbers) Sgr(n);
        break;
    }
  }

  void Sgr(int n) {
    if (n == 0) pen_ = Shown{};
    if (n == 1) pen_.bold = true;
    if (n == 4) pen_.underline = true;
    if (n == 5) pen_.blink = true;
    if (n == 7) pen_.reverse = true;
    if (n >= 30 && n <= 37) pen_.fg = n - 30;
    if (n >= 90 && n <= 97) pen_.fg = n - 90 + 8;
    if (n >= 40 && n <= 47) pen_.bg = n - 40;
    if (n >= 100 && n <= 107) pen_.bg = n - 100 + 8;
  }

  void Put(char32_t glyph) {
    if (wrap_pending_) {
      column_ = 1;
      NextRow();
      wrap_pending_ = false;
    }
    if (row_ > rows_ || column_ > columns_) {
      out_of_bounds_ = true;
      return;
    }
    Shown& cell = cells_[(row_ - 1) * columns_ + (column_ - 1)];
    int writes = cell.writes;
    cell = pen_;
    cell.glyph = glyph;
    cell.writes = writes + 1;
    if (column_ < columns_) {
      ++column_;
    } else if (margins_ && deferred_wrap_) {
      wrap_pending_ = true;
    } else if (margins_) {
      column_ = 1;
      NextRow();
    }
  }

  void NextRow() {
    if (++row_ > rows_) {
      row_ = rows_;
      scrolled_ = true;
    }
  }

  int rows_, columns_;
  bool deferred_wrap_;
  std::vector<Shown> cells_;
  Shown pen_;
  int row_ = 1, column_ = 1;
  bool wrap_pending_ = false;
  bool margins_ = true;
  bool out_of_bounds_ = false;
  bool scrolled_ = false;
  int clears_ = 0;
};

// A screen where every cell differs from its neighbours.
TextScreen PatternScreen() {
  TextScreen screen;
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int column = 1; column <= TextScreen::kColumns; ++column)
      screen.At(column, row) =
          Cell{static_cast<uint8_t>((row * 7 + column * 3) % 256),
               static_cast<uint8_t>((row * 16 + column) % 128)};
  screen.cursor_x = 17;
  screen.cursor_y = 9;
  return screen;
}

// A renderer for `caps` that draws frames of `rows` x `columns` in turn,
// each against the one before, as the terminal backend does.
class Drawing {
 public:
  Drawing(const TerminalCaps& caps, int rows, int columns)
      : renderer_(caps), rows_(rows), columns_(columns) {}
  std::string Draw(const TextScreen& screen) {
    Frame next = FrameOf(screen, rows_, columns_);
    std::string bytes = renderer_.Render(last_ ? &*last_ : nullptr, next);
    last_ = next;
    return bytes;
  }
  void Resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
  }

 private:
  TerminalRenderer renderer_;
  int rows_, columns_;
  std::optional<Frame> last_;
};

// Every cell the terminal shows carries the glyph of the model's cell.
// `top` is the model row on the terminal's first row.
void ExpectGlyphsShown(const TestTerminal& term, const TextScreen& screen,
                       int rows, int columns, int top = 1) {
  for (int row = 1; row <= rows; ++row)
    for (int column = 1; column <= columns; ++column)
      ASSERT_EQ(term.At(column, row).glyph,
                Cp437ToUnicode(screen.At(column, top + row - 1).ch))
          << "column " << column << " row " << row;
}

struct AttrCase {
  int colors;
  uint8_t attr;
  int fg, bg;
  bool bold, blink, reverse;
  bool underline = false;
};

TEST(TerminalRendererTest, AttributesInEachColourMode) {
  const AttrCase cases[] = {
      // 16 colours: explicit foreground and background, ANSI order.
      {16, 0x07, 7, 0, false, false, false},
      {16, 0x1E, 11, 4, false, false, false},   // yellow on blue
      {16, 0x4F, 15, 1, false, false, false},   // white on red
      {16, 0x30, 0, 6, false, false, false},    // black on cyan
      {16, 0x61, 4, 3, false, false, false},    // blue on brown
      {16, 0x25, 5, 2, false, false, false},    // magenta on green
      {16, 0x1C, 9, 4, false, false, false},    // light red on blue
      {16, 0x53, 6, 5, false, false, false},    // cyan on magenta
      {16, 0x8E, 11, 0, false, true, false},    // blinking yellow
      {16, 0x08, 8, 0, false, false, false},    // dark grey
      // 8 colours: bright foreground as bold.
      {8, 0x1E, 3, 4, true, false, false},
      {8, 0x07, 7, 0, false, false, false},
      {8, 0xCA, 2, 1, true, true, false},    // blinking light green on red
      // No colours: reverse for a light ground, bold for bright text.
      {0, 0x07, -1, -1, false, false, false},
      {0, 0x70, -1, -1, false, false, true},
      {0, 0x71, -1, -1, false, false, true},
      {0, 0x0F, -1, -1, true, false, false},
      {0, 0x1F, -1, -1, true, false, false},
      {0, 0x17, -1, -1, false, false, false},
      {0, 0x87, -1, -1, false, true, false},
      {0, 0x01, -1, -1, false, false, false, true},   // blue: underlined
      {0, 0x09, -1, -1, true, false, false, true},    // light blue: bold too
      {0, 0x81, -1, -1, false, true, false, true},
      {0, 0x11, -1, -1, false, false, false, false},  // blue on blue
      {0, 0x71, -1, -1, false, false, true, false},   // blue on grey: reverse
      {0, 0x0E, -1, -1, true, false, false, false},   // yellow: bright only
      {0, 0x1E, -1, -1, true, false, false, false},
      {0, 0x02, -1, -1, false, false, false, false},
      {16, 0x01, 4, 0, false, false, false, false},   // colour: no underline
  };
  for (const AttrCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << " colours, attr " << int(c.attr));
    TextScreen screen;
    screen.At(3, 2) = Cell{'X', c.attr};
    TerminalRenderer renderer(AnsiCaps(c.colors));
    TestTerminal term(25, 80);
    term.Apply(renderer.Render(nullptr, FrameOf(screen, 25, 80)));
    const TestTerminal::Shown& shown = term.At(3, 2);
    EXPECT_EQ(shown.glyph, U'X');
    EXPECT_EQ(shown.fg, c.fg);
    EXPECT_EQ(shown.bg, c.bg);
    EXPECT_EQ(shown.bold, c.bold);
    EXPECT_EQ(shown.blink, c.blink);
    EXPECT_EQ(shown.reverse, c.reverse);
    EXPECT_EQ(shown.underline, c.underline);
    // Blank cells keep the PC's grey on black whatever the terminal's theme.
    if (c.colors >= 8) {
      EXPECT_EQ(term.At(1, 1).fg, 7);
      EXPECT_EQ(term.At(1, 1).bg, 0);
    }
  }
}

TEST(TerminalRendererTest, FirstFrameDrawsEverythingAfterAClear) {
  TextScreen screen = PatternScreen();
  Drawing drawing(AnsiCaps(16), 25, 80);
  TestTerminal term(25, 80);
  term.Apply(drawing.Draw(screen));
  EXPECT_EQ(term.clears(), 1);
  ExpectGlyphsShown(term, screen, 25, 80);
  EXPECT_FALSE(term.went_out_of_bounds());
  EXPECT_FALSE(term.scrolled());
  EXPECT_EQ(term.cursor_column(), 17);
  EXPECT_EQ(term.cursor_row(), 9);
}

TEST(TerminalRendererTest, LaterFramesRedrawOnlyWhatChanged) {
  TextScreen before = PatternScreen();
  Drawing drawing(AnsiCaps(16), 25, 80);
  TestTerminal term(25, 80);
  term.Apply(drawing.Draw(before));
  term.ResetWrites();

  EXPECT_EQ(drawing.Draw(before), "") << "nothing changed";

  TextScreen after = before;
  const std::pair<int, int> changed[] = {{1, 1}, {5, 3}, {7, 3}, {60, 3},
                                         {80, 12}, {1, 13}, {80, 25}};
  for (auto [column, row] : changed) after.At(column, row) = Cell{'#', 0x1F};
  after.cursor_x = 2;
  after.cursor_y = 20;
  term.Apply(drawing.Draw(after));

  ExpectGlyphsShown(term, after, 25, 80);
  EXPECT_EQ(term.clears(), 1);
  EXPECT_EQ(term.At(60, 3).fg, 15);
  EXPECT_EQ(term.At(60, 3).bg, 4);
  // Cells far from any change were never written again.
  EXPECT_EQ(term.At(30, 3).writes, 0);
  EXPECT_EQ(term.At(40, 10).writes, 0);
  EXPECT_EQ(term.At(2, 1).writes, 0);
  EXPECT_EQ(term.At(60, 3).writes, 1);
  EXPECT_EQ(term.cursor_column(), 2);
  EXPECT_EQ(term.cursor_row(), 20);

  // Moving only the cursor moves only the cursor.
  TextScreen moved = after;
  moved.cursor_x = 50;
  EXPECT_EQ(drawing.Draw(moved), "\x1b[20;50H");
}

TEST(TerminalRendererTest, SmallTerminalShowsTheTopLeftAndNeverWritesPastIt) {
  const struct {
    int rows, columns;
    bool deferred_wrap;
  } sizes[] = {{10, 40, true}, {10, 40, false}, {24, 80, true},
               {25, 79, false}, {1, 1, true},   {40, 132, false}};
  TextScreen screen = PatternScreen();
  screen.cursor_x = 80;
  screen.cursor_y = 5;
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.columns << "x" << size.rows);
    TerminalCaps caps = AnsiCaps(16);
    caps.deferred_wrap = size.deferred_wrap;
    Drawing drawing(caps, size.rows, size.columns);
    TestTerminal term(size.rows, size.columns, size.deferred_wrap);
    term.Apply(drawing.Draw(screen));
    TextScreen next = screen;
    next.At(40, 4) = Cell{'!', 7};
    next.At(1, 1) = Cell{'?', 7};
    term.Apply(drawing.Draw(next));
    int rows = std::min(size.rows, 25), columns = std::min(size.columns, 80);
    int top = ViewTop(next, size.rows);
    ExpectGlyphsShown(term, next, rows, columns, top);
    EXPECT_FALSE(term.went_out_of_bounds());
    EXPECT_FALSE(term.scrolled());
    EXPECT_EQ(term.cursor_column(), columns);
    EXPECT_EQ(term.cursor_row(), next.cursor_y - top + 1);
  }
}

// On a terminal of fewer than 25 rows the view shows the top rows while the
// cursor is among them, else the rows that end with the cursor's row.
TEST(TerminalRendererTest, ShortTerminalFollowsTheCursor) {
  const struct {
    int rows;
    int cursor_row;
    int top;  // the model row on the terminal's first row
  } cases[] = {
      {24, 1, 1},  {24, 24, 1}, {24, 25, 2}, {25, 25, 1}, {40, 25, 1},
      {10, 10, 1}, {10, 11, 2}, {10, 25, 16}, {1, 1, 1},  {1, 25, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, cursor on " << c.cursor_row);
    TextScreen screen = PatternScreen();
    screen.cursor_y = c.cursor_row;
    EXPECT_EQ(ViewTop(screen, c.rows), c.top);
    TestTerminal term(c.rows, 80);
    term.Apply(TerminalRenderer(AnsiCaps(16)).Render(nullptr, FrameOf(screen, c.rows, 80)));
    ExpectGlyphsShown(term, screen, std::min(c.rows, 25), 80, c.top);
    EXPECT_EQ(term.cursor_row(), c.cursor_row - c.top + 1);
    EXPECT_FALSE(term.scrolled());
  }
  // The cursor moving down past the last row scrolls the view: the rows
  // are drawn again one higher.
  TextScreen screen = PatternScreen();
  screen.cursor_y = 24;
  Drawing drawing(AnsiCaps(16), 24, 80);
  TestTerminal term(24, 80);
  term.Apply(drawing.Draw(screen));
  screen.cursor_y = 25;
  term.Apply(drawing.Draw(screen));
  ExpectGlyphsShown(term, screen, 24, 80, 2);
  EXPECT_EQ(term.cursor_row(), 24);
}

TEST(TerminalRendererTest, LastCellOfAnEagerlyWrappingTerminal) {
  TextScreen screen = PatternScreen();
  // With a way to switch the wrap off, the cell is drawn without a scroll.
  TerminalCaps caps = AnsiCaps(16);
  caps.deferred_wrap = false;
  TerminalRenderer with_margins(caps);
  TestTerminal term(25, 80, false);
  term.Apply(with_margins.Render(nullptr, FrameOf(screen, 25, 80)));
  EXPECT_FALSE(term.scrolled());
  EXPECT_EQ(term.At(80, 25).glyph, Cp437ToUnicode(screen.At(80, 25).ch));

  // Without one the cell is left out rather than scroll the screen.
  caps.margins_off.clear();
  TerminalRenderer without(caps);
  TestTerminal plain(25, 80, false);
  plain.Apply(without.Render(nullptr, FrameOf(screen, 25, 80)));
  EXPECT_FALSE(plain.scrolled());
  EXPECT_EQ(plain.At(80, 25).writes, 0);
  EXPECT_EQ(plain.At(79, 25).glyph, Cp437ToUnicode(screen.At(79, 25).ch));
}

TEST(TerminalRendererTest, ResizeDrawsTheWholeFrameAgain) {
  TextScreen screen = PatternScreen();
  Drawing drawing(AnsiCaps(16), 10, 40);
  TestTerminal small(10, 40);
  small.Apply(drawing.Draw(screen));
  drawing.Resize(25, 80);
  TestTerminal big(25, 80);
  big.Apply(drawing.Draw(screen));
  EXPECT_EQ(big.clears(), 1);
  ExpectGlyphsShown(big, screen, 25, 80);
}

// The bytes depend on the two frames only: the same pair drawn by another
// renderer, or again, gives the same bytes whatever was drawn before.
TEST(TerminalRendererTest, BytesAreAFunctionOfTheTwoFrames) {
  TextScreen before = PatternScreen();
  TextScreen after = before;
  after.At(10, 4) = Cell{'#', 0x1F};
  after.cursor_y = 3;
  Frame a = FrameOf(before, 25, 80), b = FrameOf(after, 25, 80);
  TerminalRenderer one(AnsiCaps(16)), other(AnsiCaps(16));
  std::string first = one.Render(&a, b);
  one.Render(nullptr, b);
  one.Render(&b, a);
  EXPECT_EQ(one.Render(&a, b), first);
  EXPECT_EQ(other.Render(&a, b), first);
  EXPECT_EQ(one.Render(&b, b), "");
  // A last frame of another size is no base for a difference.
  Frame small = FrameOf(before, 10, 40);
  EXPECT_EQ(one.Render(&small, b), one.Render(nullptr, b));
}

TEST(TerminalRendererTest, LowestUsedRow) {
  const struct {
    const char* name;
    int text_row;   // 0: none
    uint8_t attr;
    uint8_t ch;
    int cursor_row;
    int expected;
  } cases[] = {
      {"empty screen", 0, 7, ' ', 1, 1},
      {"text below cursor", 12, 7, 'a', 3, 12},
      {"cursor below text", 4, 7, 'a', 20, 20},
      {"coloured blank", 25, 0x10, ' ', 1, 1},
      {"coloured text", 25, 0x1E, 'a', 1, 25},
      {"grey blank", 25, 0x07, ' ', 1, 1},
      {"NUL is blank", 18, 0x07, 0, 2, 2},
      {"box corner", 6, 0x07, 201, 1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextScreen screen;
    if (c.text_row) screen.At(40, c.text_row) = Cell{c.ch, c.attr};
    screen.cursor_y = c.cursor_row;
    EXPECT_EQ(LowestUsedRow(FrameOf(screen, 25, 80)), c.expected);
  }
}

}  // namespace
