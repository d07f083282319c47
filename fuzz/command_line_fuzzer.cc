// The listing programs' command line: parameters separated by NUL, read
// with vemtal's record or with one that accepts every option letter. The
// run either returns the echo or ends with 0 (the information file), 1
// (the error report) or 130 (the keys ran out in the information file's
// pages); the settings stay inside their ranges; an option group gives the
// same settings when it is applied a second time; a letter the program
// does not accept changes nothing.

#include <vector>

#include "fuzz/fuzz_support.h"
#include "listing/command_line.h"
#include "platform/testing/test_machine.h"
#include "programs/vemtal/vemtal.h"

namespace {

bool OneOf(char ch, std::string_view set) {
  return ch != 0 && set.find(ch) != std::string_view::npos;
}

void CheckRanges(const ListSettings& s) {
  Require(s.LineSpacing == 4 || s.LineSpacing == 6 || s.LineSpacing == 8,
          "line spacing");
  Require(s.LeftMargin <= 10, "left margin");
  Require(s.LineWidth == 80 || s.LineWidth == 96 || s.LineWidth == 136,
          "line width");
  Require(s.Port == 1 || s.Port == 2 || s.Port == 10, "port");
  Require(OneOf(s.Font, "SWH"), "font");
  Require(OneOf(s.Quality, "DEL"), "quality");
  Require(s.Selection == 0 || OneOf(s.Selection, "ADENS"), "selection");
  Require(OneOf(s.SortKey, "ADENS"), "sort key");
  Require(OneOf(s.Pitch, "PEC"), "pitch");
  Require(s.Kind == EpsonFX || s.Kind == Proprinter || s.Kind == PrinterD,
          "printer kind");
}

const ListingProgram& EveryLetter() {
  static const ListingProgram& program = *[] {
    auto* p = new ListingProgram;
    p->SyntaxName = "EVERY";
    p->InfoFile = "Every.Txt";
    p->OptionLetters = "BCDHLMNPQSTUV";
    p->Defaults.SaveSpec = "NIL";
    return p;
  }();
  return program;
}

std::string ModelEcho(const std::vector<std::string>& parameters) {
  std::string echo;
  for (std::size_t i = 0; i < parameters.size(); ++i)
    echo += (i > 0 ? " " : "") + parameters[i];
  return echo.substr(0, kEchoLength);
}

void CheckGroup(const std::string& group, const ListingProgram& program) {
  ListSettings once = program.Defaults;
  bool accepted = ParseOptions(group, program, once);
  CheckRanges(once);
  ListSettings twice = once;
  Require(ParseOptions(group, program, twice) == accepted && twice == once,
          "an option group applied twice differs");
  Require(once.Path == program.Defaults.Path &&
              once.SaveSpec == program.Defaults.SaveSpec &&
              once.HostPath == program.Defaults.HostPath,
          "an option changed a name");
  if (!OneOf('V', program.OptionLetters))
    Require(!once.ShowComments, "a letter the program lacks was applied");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  const ListingProgram& program =
      in.Byte() % 2 == 0 ? VemtalProgram() : EveryLetter();
  std::vector<std::string> parameters;
  while (!in.Empty() && parameters.size() < 16) parameters.push_back(in.Until('\0'));
  bool asks_information = false;
  for (const std::string& p : parameters) {
    if (p.find('?') != std::string::npos) asks_information = true;
    if (!p.empty() && p[0] == '/') CheckGroup(p, program);
  }

  TestMachine pc;
  pc.dos.parameters = parameters;
  pc.dos.AddFile(program.InfoFile, "About\r\nthe program\r\n");
  pc.dos.AddDirectory("C:\\WORK", {FakeFile("A.TXT", 10), FakeFile("B.PAS", 20)});
  pc.keys().Type(" ");
  ListSettings settings = program.Defaults;
  RunErrors errors;
  WindowRec window;
  ListingFiles files;
  std::string echo;
  int code = ExitCodeOf([&] {
    echo = ReadCommandLine(pc.machine, program, settings, errors, window, files);
  });
  CheckRanges(settings);
  if (asks_information) {
    Require(code == 0 || code == 130, "\"?\" did not show the information");
  } else if (code == -1) {
    Require(!errors.CommandError, "a bad command line went on");
    Require(echo == ModelEcho(parameters), "the echo differs");
  } else {
    Require(code == 1, "the command line ended with an unexpected code");
  }
  return 0;
}
