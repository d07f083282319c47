#ifndef PLATFORM_TESTING_PIECE_SOURCE_H_
#define PLATFORM_TESTING_PIECE_SOURCE_H_

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "platform/dos.h"
#include "platform/program_end.h"
#include "platform/text_file.h"

// A source that hands out its bytes in pieces of at most `piece` bytes a
// read, so that every place in them can fall on the end of a read. Past
// its bytes it reads nothing, or, when it `fails_at_end`, each read fails
// as a disk that gives up (with no bytes, every read fails).
class PieceSource : public ByteSource {
 public:
  explicit PieceSource(std::string bytes,
                       std::size_t piece = std::numeric_limits<std::size_t>::max(),
                       bool fails_at_end = false)
      : bytes_(std::move(bytes)), piece_(piece), fails_at_end_(fails_at_end) {}
  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    if (fails_at_end_ && position_ == bytes_.size())
      return DosFailure<std::size_t>(kDiskReadError, "Input/output error");
    std::size_t count = std::min({size, piece_, bytes_.size() - position_});
    bytes_.copy(buffer, count, position_);
    position_ += count;
    return {kDosOk, count, {}};
  }

 private:
  std::string bytes_;
  std::size_t piece_;
  bool fails_at_end_;
  std::size_t position_ = 0;
};

#endif  // PLATFORM_TESTING_PIECE_SOURCE_H_
