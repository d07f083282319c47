/*
 * Gives tests places for a writer's bytes to go (memory, a file, or a sink that runs out of room)
 * and ways to read the result back. A test usually writes through FileOut to a path from
 * Scratch::File, runs a reader on that path with Command, and cuts its output with Lines and
 * Collapsed. The Scratch must outlive that work, since its destructor removes the directory with
 * everything in it.
 */
#ifndef PROGRAMS_PRNVIEW_TESTING_PDF_FILES_H_
#define PROGRAMS_PRNVIEW_TESTING_PDF_FILES_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "programs/prnview/font_set.h"
#include "platform/byte_output.h"
#include "platform/program_end.h"

// Files for prnview's output in a scratch directory, and the tools a
// user reads them with (pdftotext, pdffonts, qpdf), run as commands.
namespace prnview_testing {

// What a writer writes, kept in memory, and how many writes it took.
struct KeptBytes : ByteOutput {
  std::string bytes;
  int writes = 0;
  DosResult<Done> Write(std::string_view more) override {
    ++writes;
    bytes += more;
    return {};
  }
};

class FileOut : public ByteOutput {
 public:
  explicit FileOut(const std::string& path) : out_(path, std::ios::binary) {}
  DosResult<Done> Write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here makes a failed disk write show in this call's result rather than at close, and
    // lets a command read the bytes while the stream is still open.
    out_.flush();
    if (!out_) return DosFailure<Done>(kDiskWriteError, "cannot write the file");
    return {};
  }

 private:
  std::ofstream out_;
};

// Takes `room` bytes, then fails as a full disk does.
class FullFile : public ByteOutput {
 public:
  explicit FullFile(std::size_t room) : room_(room) {}
  DosResult<Done> Write(std::string_view bytes) override {
    // A write is taken whole or not at all, and a refused one uses no room: with room for 10, a
    // write of 6 passes, one of 5 fails, and one of 4 still fits.
    if (bytes.size() > room_) return DosFailure<Done>(kDiskWriteError, "no room");
    room_ -= bytes.size();
    return {};
  }

 private:
  std::size_t room_;
};

struct Scratch {
  std::filesystem::path dir;
  Scratch() {
    std::string name = (std::filesystem::temp_directory_path() / "prnview-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    dir = mkdtemp(name.data());
  }
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string File(const std::string& name) const { return (dir / name).string(); }
};

inline std::string Command(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line, '\n');) {
    // A form feed at the end goes first, so that the blanks before it are at the end and go too;
    // one left at the front belongs to a page break before this line's text.
    if (!line.empty() && line.back() == '\f') line.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty() && line[0] == '\f') line.erase(0, 1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

inline std::string Collapsed(const std::string& line) {
  std::string out;
  for (char c : line) {
    // Blanks at the start are skipped and a run keeps its first, so "  a   b " gives "a b".
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline std::unique_ptr<FontSet> Fonts() {
  DosResult<std::unique_ptr<FontSet>> fonts = FontSet::Load();
  EXPECT_TRUE(fonts.Ok()) << fonts.reason;
  return std::move(fonts.value);
}

}  // namespace prnview_testing

#endif  // PROGRAMS_PRNVIEW_TESTING_PDF_FILES_H_
