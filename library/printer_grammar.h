#ifndef LIBRARY_PRINTER_GRAMMAR_H_
#define LIBRARY_PRINTER_GRAMMAR_H_

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "library/control_sequence.h"

// The printers' languages as data: each sequence a printer kind knows, how
// its parameters follow it and what it means to the print head. A kind's
// grammar is a few of these tables, read in order; the first sequence that
// matches is the one.

// What a sequence means to the print head.
enum class Op : uint8_t {
  kPrint,             // bytes: characters to print (32-126, 128-255);
                      // value: the first one's code
  kCarriageReturn,
  kLineFeed,
  kFormFeed,
  kTab,
  kJobStart,          // value: the PrinterKind whose set-up or reset begins here
  kLineSpacing,       // amount: the spacing in points, in force at once
  kFeed,              // amount: points the paper moves now, the carriage
                      // staying where it is
  kStoreSpacing,      // amount: points, put in force by kUseStoredSpacing
  kUseStoredSpacing,
  kPageLength,        // value: lines at the spacing in force
  kPageInches,        // value: the page length in inches
  kSkipPerforation,   // value: lines left blank at the page's end, 0 none
  kEmphasized,        // value: 1 on, 0 off
  kDoubleStrike,      // value: 1 on, 0 off
  kPica,              // 10 characters per inch
  kElite,             // 12 characters per inch
  kCondensed,         // value: 1 on, 0 off (about 17.1 characters per inch)
  kPicaOnly,          // 10 characters per inch, condensed off
  kFifteen,           // 15 characters per inch
  kMasterSelect,      // value: the mode bits: 1 elite, 4 condensed,
                      // 8 emphasized, 16 double strike, 32 wide,
                      // 64 italic, 128 underline
  kWide,              // value: 1 on, 0 off
  kWideLine,          // value: 1 wide to the line's end, 0 off
  kHigh,              // value: 1 on, 0 off
  kLeftMargin,        // value: columns at the pitch in force
  kRightMargin,       // value: the line's last column at the pitch in force
  kMargins,           // value: as kLeftMargin; amount: the column of a
                      // kRightMargin, 0 for the right margin as it is
  kTabStops,          // data: the stops' columns from the left margin
  kBitImage,          // data: the dots; Command::image: how they lie
  kLetterQuality,     // value: 1 letter quality, 0 draft
  kReset,             // every mode back to the printer's own defaults
  kBackspace,         // back one character at the pitch in force
  kVerticalTab,       // down to the next vertical tab stop
  kVerticalTabStops,  // data: the stops' lines at the spacing in force
  kCancelLine,        // the line's characters since the carriage returned go
  kUnderline,         // value: 1 on, 0 off
  kScore,             // value: 1 underline, 2 strike-through, 3 overline;
                      // amount: 0 off, else on
  kItalic,            // value: 1 on, 0 off
  kScript,            // value: 0 superscript, 1 subscript, 2 neither
  kCharacterSet,      // value: the international set (0 USA, 2 Germany ...)
  kCodeTable,         // value: 0 italic upper half, else graphics (437)
  kCharacterSpacing,  // amount: points added after each character
  kCharacterWidth,    // amount: points from one character to the next, in
                      // place of the pitch's; value: below 5 leaves it
  kAbsoluteX,         // value: units from the left margin
  kRelativeX,         // value: units right (negative: left), as signed 16 bits
  kAbsoluteY,         // value: units below the page's top
  kRelativeY,         // value: units down, in 15 bits: bit 14 set moves
                      // up, by 32768 less the value's low 15 bits
  kPositionX,         // value: units of kUnit (a 360th of an inch until
                      // one is set) from the left margin
  kMoveX,             // amount: points right (negative: left)
  kPageFormat,        // value: the top margin, amount: the bottom margin,
                      // both units of kUnit below the page's top
  kUnit,              // amount: points of one unit for the positions
  kPageUnits,         // value: the page length in units
  kReverseFeed,       // amount: points the paper moves back
  kOverline,         // value: 1 on, 0 off
  kTabEvery,          // value: 0 tabs, 1 vertical tabs; amount: every so
                      // many columns or lines
  kSkip,              // value: 0 across, 1 down; amount: so many columns
                      // or lines
  kAutoLineFeed,      // value: 1 a carriage return feeds a line too, 0 not
  kDoubleHeightLine,  // value: the Proprinter's height byte (low half: 2
                      // double, 1 normal, 0 as it is; high half: 2 double
                      // line feeds, 1 single, 0 as they are); amount: its
                      // width byte
  kNoEffect,          // a known sequence that changes nothing on paper
  kUnknown,           // bytes: what the printer kind does not know
};

// How a sequence's parameters follow its leading bytes.
enum class Form : uint8_t {
  kFixed,       // none
  kByte,        // one byte n
  kFlag,        // one byte: 0 or 1, or the digits "0" and "1"
  kTwoBytes,    // two bytes m n: value m, amount n
  kWord,        // nL nH: value nL + 256 x nH, amount value x unit
  kSkip,        // `most` bytes: value the first, amount value x unit
  kNumber,      // ",n,$": a decimal number between a comma and ",$"
  kPageLength,  // n lines, or 0 and n inches
  kList,        // up to `most` bytes, ended by 0
  kChannelList, // a channel byte, then as kList
  kImage,       // n1 n2, then the columns of the mode `value` (or the one
                // ESC "?" gave it), each of the mode's bytes
  kModeImage,   // a mode m, then as kImage
  kCounted,     // nL nH, then that many bytes (data)
  kCountedAny,  // a letter, then as kCounted: a command not known
  kCountedImage,  // nL nH, then that many bytes: a mode m and the
                  // columns of that mode, each of its bytes
  kRaster,      // ESC/P2 raster graphics: c v h m nL nH, then the rows
  kCharacters,  // ESC "&" 0 n m: the shapes of characters n to m, for a
                // printer of `value` pins
  kReassign,    // ESC "?" n m: the image letter n prints in mode m
};

// A bit image mode: how many dots an inch across and down, and how the
// dots of a column lie in its bytes (the top dot in the high bit).
struct ImageMode {
  int mode;
  int across;      // dots per inch
  int down;        // dots per inch
  int rows;        // dots of a column
  int bytes;       // of a column
  bool tells = false;  // only the kind whose grammar holds it has it
};

// How strongly a sequence tells the kind whose grammar holds it.
enum class Tells : uint8_t {
  kNothing,
  kIfNothingElse,  // the kind, unless another sequence tells another
  kKind,           // only this kind has it
};

struct SequenceRule {
  ControlSequence lead;
  Form form;
  Op op;
  int value = 0;      // for kFixed; for kImage its mode
  double unit = 0;    // amount = parameter x unit (or = unit for kFixed)
  // For kNumber: the only numbers the printer takes, as {number, value};
  // an empty list takes any number as the value.
  std::span<const std::pair<int, int>> numbers = {};
  // For kImage and kModeImage: the modes the printer takes.
  std::span<const ImageMode> modes = {};
  uint8_t most = 0;   // for kList and kSkip
  Tells tells = Tells::kNothing;
};

// A kind's grammar: its tables in the order they are read, each sequence
// matched against the tables' leads in turn. The line and page movements
// come first in every kind's.
struct Grammar {
  std::array<std::span<const SequenceRule>, 5> tables{};

  constexpr bool Empty() const {
    for (std::span<const SequenceRule> table : tables)
      if (!table.empty()) return false;
    return true;
  }
};

namespace grammar {

// Points of one dot at so many dots per inch.
constexpr double Dot(int per_inch) { return 72.0 / per_inch; }

// The sequences common to every kind: the line and page movements.
inline constexpr SequenceRule kMovements[] = {
    {Code(13), Form::kFixed, Op::kCarriageReturn},
    {Code(10), Form::kFixed, Op::kLineFeed},
    {Code(12), Form::kFixed, Op::kFormFeed},
    {Code(9), Form::kFixed, Op::kTab},
};

// The modes of the 9-pin printers' ESC "*" (and of ESC "K", "L", "Y", "Z").
inline constexpr ImageMode kNinePinModes[] = {
    {0, 60, 72, 8, 1},  {1, 120, 72, 8, 1}, {2, 120, 72, 8, 1}, {3, 240, 72, 8, 1},
    {4, 80, 72, 8, 1},  {5, 72, 72, 8, 1},  {6, 90, 72, 8, 1},  {7, 144, 72, 8, 1},
};
// ESC "^": nine dots a column in two bytes, the ninth the second's high bit.
inline constexpr ImageMode kNineDotModes[] = {{0, 60, 72, 9, 2}, {1, 120, 72, 9, 2}};
// The Proprinter's ESC "[" "g": its 9-pin modes, then the 24-pin ones
// of its 24-pin models.
inline constexpr ImageMode kProprinterModes[] = {
    {0, 60, 72, 8, 1},     {1, 120, 72, 8, 1},    {2, 120, 72, 8, 1},    {3, 240, 72, 8, 1},
    {8, 60, 180, 24, 3},   {9, 120, 180, 24, 3},  {11, 180, 180, 24, 3}, {12, 360, 180, 24, 3},
};
// The 24-pin printers': the 8-dot modes a sixtieth of an inch down, the
// 24-dot modes a 180th, and the ESC/P2 48-dot modes a 360th.
inline constexpr ImageMode kTwentyFourPinModes[] = {
    {0, 60, 60, 8, 1},          {1, 120, 60, 8, 1},         {2, 120, 60, 8, 1},
    {3, 240, 60, 8, 1},         {4, 80, 60, 8, 1},          {6, 90, 60, 8, 1},
    {32, 60, 180, 24, 3, true}, {33, 120, 180, 24, 3, true}, {38, 90, 180, 24, 3, true},
    {39, 180, 180, 24, 3, true}, {40, 360, 180, 24, 3, true}, {71, 180, 360, 48, 6, true},
    {72, 360, 360, 48, 6, true}, {73, 360, 360, 48, 6, true},
};

// The control codes of the Epson printers beyond the movements.
inline constexpr SequenceRule kEpsonCodes[] = {
    {Code(0), Form::kFixed, Op::kNoEffect},   // NUL
    {Code(7), Form::kFixed, Op::kNoEffect},   // BEL: the beeper
    {Code(8), Form::kFixed, Op::kBackspace},
    {Code(11), Form::kFixed, Op::kVerticalTab},
    {Code(14), Form::kFixed, Op::kWideLine, 1},  // SO
    {Code(15), Form::kFixed, Op::kCondensed, 1},  // SI
    {Code(17), Form::kFixed, Op::kNoEffect},  // DC1: select the printer
    {Code(18), Form::kFixed, Op::kCondensed, 0},  // DC2
    {Code(19), Form::kFixed, Op::kNoEffect},  // DC3: deselect
    {Code(20), Form::kFixed, Op::kWideLine, 0},  // DC4
    {Code(24), Form::kFixed, Op::kCancelLine},   // CAN
    {Code(127), Form::kFixed, Op::kNoEffect},    // DEL
};

// The ESC sequences that the Epson 9-pin (FX, LX) and 24-pin (LQ) printers
// share, with the same parameters.
inline constexpr SequenceRule kEpsonShared[] = {
    {Esc(14), Form::kFixed, Op::kWideLine, 1},
    {Esc(15), Form::kFixed, Op::kCondensed, 1},
    {Esc(25), Form::kByte, Op::kNoEffect},  // ESC EM: the sheet feeder
    {Esc('!'), Form::kByte, Op::kMasterSelect},
    {Esc('#'), Form::kFixed, Op::kNoEffect},  // the eighth bit as sent
    {Esc('$'), Form::kWord, Op::kAbsoluteX},
    {Esc('%'), Form::kByte, Op::kNoEffect},   // user-defined characters
    {Esc('-'), Form::kFlag, Op::kUnderline},
    {Esc('/'), Form::kByte, Op::kNoEffect},   // vertical tab channel
    {Esc('0'), Form::kFixed, Op::kLineSpacing, 0, 9},  // 1/8 inch
    {Esc('2'), Form::kFixed, Op::kLineSpacing, 0, 12},  // 1/6 inch
    {Esc('4'), Form::kFixed, Op::kItalic, 1},
    {Esc('5'), Form::kFixed, Op::kItalic, 0},
    {Esc('6'), Form::kFixed, Op::kNoEffect},  // codes 128-159 print
    {Esc('7'), Form::kFixed, Op::kNoEffect},  // codes 128-159 are controls
    {Esc('8'), Form::kFixed, Op::kNoEffect},  // paper-out detector off
    {Esc('9'), Form::kFixed, Op::kNoEffect},  // and on
    {Esc(':'), Form::kSkip, Op::kNoEffect, 0, 0, {}, {}, 3},  // 0 n 0: ROM to RAM
    {Esc('<'), Form::kFixed, Op::kNoEffect},  // one line one way
    {Esc('='), Form::kFixed, Op::kNoEffect},  // the eighth bit 0
    {Esc('>'), Form::kFixed, Op::kNoEffect},  // the eighth bit 1
    {Esc('?'), Form::kReassign, Op::kNoEffect},
    {Esc('@'), Form::kFixed, Op::kReset, 0, 0, {}, {}, 0, Tells::kIfNothingElse},
    {Esc('B'), Form::kList, Op::kVerticalTabStops, 0, 0, {}, {}, 16},
    {Esc('C'), Form::kPageLength, Op::kPageLength},
    {Esc('D'), Form::kList, Op::kTabStops, 0, 0, {}, {}, 32},
    {Esc('E'), Form::kFixed, Op::kEmphasized, 1},
    {Esc('F'), Form::kFixed, Op::kEmphasized, 0},
    {Esc('G'), Form::kFixed, Op::kDoubleStrike, 1},
    {Esc('H'), Form::kFixed, Op::kDoubleStrike, 0},
    {Esc('M'), Form::kFixed, Op::kElite},
    {Esc('N'), Form::kByte, Op::kSkipPerforation},
    {Esc('O'), Form::kFixed, Op::kSkipPerforation, 0},
    {Esc('P'), Form::kFixed, Op::kPica},
    {Esc('Q'), Form::kByte, Op::kRightMargin},
    {Esc('R'), Form::kByte, Op::kCharacterSet},
    {Esc('S'), Form::kFlag, Op::kScript},
    {Esc('T'), Form::kFixed, Op::kScript, 2},
    {Esc('U'), Form::kByte, Op::kNoEffect},  // one way printing
    {Esc('W'), Form::kFlag, Op::kWide},
    {Esc('a'), Form::kByte, Op::kNoEffect},  // justification
    {Esc('b'), Form::kChannelList, Op::kNoEffect, 0, 0, {}, {}, 16},
    {Esc('g'), Form::kFixed, Op::kFifteen},
    {Esc('j'), Form::kByte, Op::kReverseFeed, 0, Dot(216)},
    {Esc('k'), Form::kByte, Op::kNoEffect},  // typeface
    {Esc('l'), Form::kByte, Op::kLeftMargin},
    {Esc('p'), Form::kByte, Op::kNoEffect},  // proportional spacing
    {Esc('s'), Form::kByte, Op::kNoEffect},  // half speed
    {Esc('t'), Form::kByte, Op::kCodeTable},
    {Esc('w'), Form::kFlag, Op::kHigh},
    {Esc('x'), Form::kFlag, Op::kLetterQuality},
};

// What only the 9-pin printers have, or have with their own units.
inline constexpr SequenceRule kNinePinOwn[] = {
    {Esc('1'), Form::kFixed, Op::kLineSpacing, 0, 7},  // 7/72 inch
    {Esc('3'), Form::kByte, Op::kLineSpacing, 0, Dot(216)},
    {Esc('A'), Form::kByte, Op::kLineSpacing, 0, 1},  // n/72 inch
    {Esc('J'), Form::kByte, Op::kFeed, 0, Dot(216)},
    {Esc(' '), Form::kByte, Op::kCharacterSpacing, 0, Dot(120)},
    {Esc('&'), Form::kCharacters, Op::kNoEffect, 9},
    {Esc('I'), Form::kByte, Op::kNoEffect},  // control codes print
    {Esc('i'), Form::kByte, Op::kNoEffect},  // typewriter mode
    {Esc('m'), Form::kByte, Op::kNoEffect},  // codes 128-159
    {Esc('e'), Form::kTwoBytes, Op::kTabEvery},
    {Esc('f'), Form::kTwoBytes, Op::kSkip},
    {Esc('K'), Form::kImage, Op::kBitImage, 0, 0, {}, kNinePinModes},
    {Esc('L'), Form::kImage, Op::kBitImage, 1, 0, {}, kNinePinModes},
    {Esc('Y'), Form::kImage, Op::kBitImage, 2, 0, {}, kNinePinModes},
    {Esc('Z'), Form::kImage, Op::kBitImage, 3, 0, {}, kNinePinModes},
    {Esc('*'), Form::kModeImage, Op::kBitImage, 0, 0, {}, kNinePinModes},
    {Esc('^'), Form::kModeImage, Op::kBitImage, 0, 0, {}, kNineDotModes},
};

// The ESC/P2 raster's compressions: 0 none, 1 run lengths, 2 the
// compressed mode of data commands that lasts until its exit command.
inline constexpr std::pair<int, int> kRasterCompressions[] = {{0, 0}, {1, 1}, {2, 2}};

// What only the 24-pin printers (LQ, and ESC/P2) have, or have with their
// own units. The first ones of them tell a 24-pin stream.
inline constexpr SequenceRule kTwentyFourPinOwn[] = {
    {Esc('+'), Form::kByte, Op::kLineSpacing, 0, Dot(360), {}, {}, 0, Tells::kKind},
    {Esc('('), Form::kCountedAny, Op::kUnknown, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc('.'), Form::kRaster, Op::kBitImage, 0, 0, kRasterCompressions, {}, 0, Tells::kKind},
    {Esc('3'), Form::kByte, Op::kLineSpacing, 0, Dot(180)},
    {Esc('A'), Form::kByte, Op::kLineSpacing, 0, Dot(60)},
    {Esc('J'), Form::kByte, Op::kFeed, 0, Dot(180)},
    {Esc(' '), Form::kByte, Op::kCharacterSpacing, 0, Dot(180)},
    {Esc('&'), Form::kCharacters, Op::kNoEffect, 24},
    // The pitch as m/360 inch a character (m from 5), and the point size.
    {Esc('X'), Form::kSkip, Op::kCharacterWidth, 0, Dot(360), {}, {}, 3},
    {Esc('c'), Form::kWord, Op::kCharacterWidth, 0, Dot(360)},  // n/360 inch
    {Esc('\\'), Form::kWord, Op::kRelativeX},
    {Esc('I'), Form::kByte, Op::kNoEffect},  // control codes print
    {Esc('i'), Form::kByte, Op::kNoEffect},  // immediate print
    {Esc('m'), Form::kByte, Op::kNoEffect},  // codes 128-159
    {Esc('q'), Form::kByte, Op::kNoEffect},  // outline, shadow
    {Esc('r'), Form::kByte, Op::kNoEffect},  // colour
    {Esc('K'), Form::kImage, Op::kBitImage, 0, 0, {}, kTwentyFourPinModes},
    {Esc('L'), Form::kImage, Op::kBitImage, 1, 0, {}, kTwentyFourPinModes},
    {Esc('Y'), Form::kImage, Op::kBitImage, 2, 0, {}, kTwentyFourPinModes},
    {Esc('Z'), Form::kImage, Op::kBitImage, 3, 0, {}, kTwentyFourPinModes},
    {Esc('*'), Form::kModeImage, Op::kBitImage, 0, 0, {}, kTwentyFourPinModes},
};

// The ESC "(" commands the 24-pin printers know; the ESC "(" of
// kTwentyFourPinOwn takes any other, as unknown. They come before it.
inline constexpr SequenceRule kExtendedCommands[] = {
    {Esc("(U"), Form::kCounted, Op::kUnit, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("(V"), Form::kCounted, Op::kAbsoluteY, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("(v"), Form::kCounted, Op::kRelativeY, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("(C"), Form::kCounted, Op::kPageUnits, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("(c"), Form::kCounted, Op::kPageFormat, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("($"), Form::kCounted, Op::kPositionX, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("(\\"), Form::kCounted, Op::kMoveX, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("(-"), Form::kCounted, Op::kScore, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("(G"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // graphics mode
    {Esc("(i"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // microweave
    {Esc("(t"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // table's set
    {Esc("(K"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // mono or colour
    {Esc("(e"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // dot size
    {Esc("(r"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // colour
    {Esc("(^"), Form::kCounted, Op::kPrint, 0, 0, {}, {}, 0, Tells::kKind},  // data as characters
};

// The Riteman: an Epson 9-pin printer without 15 characters per inch,
// double height and near letter quality.
inline constexpr SequenceRule kRitemanLacks[] = {
    {Esc('g'), Form::kFixed, Op::kUnknown},
    {Esc('w'), Form::kFixed, Op::kUnknown},
    {Esc('x'), Form::kFixed, Op::kUnknown},
};

// The IBM Proprinter's codes and sequences.
inline constexpr SequenceRule kProprinter[] = {
    {Code(7), Form::kFixed, Op::kNoEffect},
    {Code(8), Form::kFixed, Op::kBackspace},
    {Code(11), Form::kFixed, Op::kVerticalTab},
    {Code(14), Form::kFixed, Op::kWideLine, 1},
    {Code(15), Form::kFixed, Op::kCondensed, 1},
    {Code(17), Form::kFixed, Op::kNoEffect},
    {Code(18), Form::kFixed, Op::kPicaOnly},
    {Code(19), Form::kFixed, Op::kNoEffect},
    {Code(20), Form::kFixed, Op::kWideLine, 0},
    {Code(24), Form::kFixed, Op::kCancelLine},
    {Code(127), Form::kFixed, Op::kNoEffect},
    {Esc(14), Form::kFixed, Op::kWideLine, 1},
    {Esc(15), Form::kFixed, Op::kCondensed, 1},
    {Esc('-'), Form::kFlag, Op::kUnderline},
    {Esc('0'), Form::kFixed, Op::kLineSpacing, 0, 9},
    {Esc('1'), Form::kFixed, Op::kLineSpacing, 0, 7},
    {Esc('2'), Form::kFixed, Op::kUseStoredSpacing},
    {Esc('3'), Form::kByte, Op::kLineSpacing, 0, Dot(216)},
    {Esc('4'), Form::kFixed, Op::kNoEffect},  // the top of the form here
    {Esc('5'), Form::kFlag, Op::kAutoLineFeed},
    {Esc('6'), Form::kFixed, Op::kNoEffect},  // character set 2
    {Esc('7'), Form::kFixed, Op::kNoEffect},  // character set 1
    {Esc('8'), Form::kFixed, Op::kNoEffect},
    {Esc('9'), Form::kFixed, Op::kNoEffect},
    {Esc(':'), Form::kFixed, Op::kElite},
    {Esc('='), Form::kCounted, Op::kNoEffect},  // characters loaded
    {Esc('A'), Form::kByte, Op::kStoreSpacing, 0, 1},
    {Esc('B'), Form::kList, Op::kVerticalTabStops, 0, 0, {}, {}, 64},
    {Esc('C'), Form::kPageLength, Op::kPageLength},
    {Esc('D'), Form::kList, Op::kTabStops, 0, 0, {}, {}, 28},
    {Esc('E'), Form::kFixed, Op::kEmphasized, 1},
    {Esc('F'), Form::kFixed, Op::kEmphasized, 0},
    {Esc('G'), Form::kFixed, Op::kDoubleStrike, 1},
    {Esc('H'), Form::kFixed, Op::kDoubleStrike, 0},
    {Esc('I'), Form::kByte, Op::kNoEffect},  // print quality and font
    {Esc('J'), Form::kByte, Op::kFeed, 0, Dot(216)},
    {Esc('K'), Form::kImage, Op::kBitImage, 0, 0, {}, kNinePinModes},
    {Esc('L'), Form::kImage, Op::kBitImage, 1, 0, {}, kNinePinModes},
    {Esc('Y'), Form::kImage, Op::kBitImage, 2, 0, {}, kNinePinModes},
    {Esc('Z'), Form::kImage, Op::kBitImage, 3, 0, {}, kNinePinModes},
    {Esc('N'), Form::kByte, Op::kSkipPerforation},
    {Esc('O'), Form::kFixed, Op::kSkipPerforation, 0},
    {Esc('P'), Form::kByte, Op::kNoEffect},  // proportional spacing
    {Esc('Q'), Form::kByte, Op::kNoEffect},  // deselect
    {Esc('R'), Form::kFixed, Op::kNoEffect},  // the tabs as at power on
    {Esc('S'), Form::kFlag, Op::kScript},
    {Esc('T'), Form::kFixed, Op::kScript, 2},
    {Esc('U'), Form::kByte, Op::kNoEffect},
    {Esc('W'), Form::kFlag, Op::kWide},
    {Esc('X'), Form::kTwoBytes, Op::kMargins, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("[@"), Form::kCounted, Op::kDoubleHeightLine, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc("[g"), Form::kCountedImage, Op::kBitImage, 0, 0, {}, kProprinterModes, 0, Tells::kKind},
    {Esc("[K"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // initial modes
    {Esc("[T"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // code page
    {Esc("[I"), Form::kCounted, Op::kNoEffect, 0, 0, {}, {}, 0, Tells::kKind},  // font
    {Esc('['), Form::kCountedAny, Op::kUnknown, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc('\\'), Form::kCounted, Op::kPrint},  // the characters of every code
    {Esc('^'), Form::kSkip, Op::kPrint, 0, 0, {}, {}, 1},  // one of them
    {Esc('_'), Form::kFlag, Op::kOverline, 0, 0, {}, {}, 0, Tells::kKind},
    {Esc('d'), Form::kWord, Op::kRelativeX},  // n/120 inch right
    {Esc('j'), Form::kFixed, Op::kNoEffect},  // stop
    {Esc('w'), Form::kFlag, Op::kHigh},
};

// The ESC-letter-$ printer's.
inline constexpr std::pair<int, int> kEscDollarQualities[] = {{2, 0}, {101, 1}};

inline constexpr SequenceRule kEscDollar[] = {
    {Code(29), Form::kFixed, Op::kReset},
    {Esc('c'), Form::kFixed, Op::kNoEffect},
    {Esc('R'), Form::kNumber, Op::kLetterQuality, 0, 0, kEscDollarQualities},
    {Esc('J'), Form::kNumber, Op::kLeftMargin},
    {Esc('B'), Form::kNumber, Op::kLineSpacing, 0, 1.5},  // n/48 inch
    {Esc('b'), Form::kFixed, Op::kEmphasized, 1},
    {Code(30), Form::kFixed, Op::kElite},
    {Code(31), Form::kFixed, Op::kCondensed, 1},
};

inline constexpr Grammar kEpsonFXGrammar = {
    {kMovements, kEpsonCodes, kNinePinOwn, kEpsonShared}};
inline constexpr Grammar kEpsonLQGrammar = {
    {kMovements, kEpsonCodes, kExtendedCommands, kTwentyFourPinOwn, kEpsonShared}};
inline constexpr Grammar kRitemanGrammar = {
    {kMovements, kRitemanLacks, kEpsonCodes, kNinePinOwn, kEpsonShared}};
inline constexpr Grammar kProprinterGrammar = {
    {kMovements, kProprinter}};
inline constexpr Grammar kEscDollarGrammar = {
    {kMovements, kEscDollar}};

}  // namespace grammar

#endif  // LIBRARY_PRINTER_GRAMMAR_H_
