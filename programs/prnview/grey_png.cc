#include "programs/prnview/grey_png.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include <libdeflate.h>

namespace {

// Fast over small: a page's picture is mostly white, and compresses well
// at any level.
constexpr int kCompression = 1;
// The compressed bytes go out in chunks of at most this size.
constexpr std::size_t kChunkSize = 1 << 20;
// The filter that takes each byte less the one above it: the lines and
// the blank space of a page come out as runs of zeros.
constexpr uint8_t kUpFilter = 2;

void Big(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// A chunk of a PNG file: its length, type, data and the check over the
// type and data.
bool Chunk(ByteOutput& file, const char type[4], std::string_view data) {
  std::string head;
  Big(head, static_cast<uint32_t>(data.size()));
  head.append(type, 4);
  uint32_t check = libdeflate_crc32(0, head.data() + 4, 4);
  if (!data.empty()) check = libdeflate_crc32(check, data.data(), data.size());
  std::string tail;
  Big(tail, check);
  return file.Write(head).Ok() && (data.empty() || file.Write(data).Ok()) && file.Write(tail).Ok();
}

}  // namespace

bool WriteGreyPng(uint8_t* rows, int width, int height, ByteOutput& file) {
  if (width <= 0 || height <= 0) return false;
  const std::size_t row = static_cast<std::size_t>(width) + 1;
  const std::size_t bytes = row * static_cast<std::size_t>(height);
  // From the last row up, so that the row above is still as drawn.
  for (int y = height - 1; y >= 0; --y) {
    uint8_t* line = rows + y * row;
    line[0] = kUpFilter;
    if (y == 0) break;
    const uint8_t* above = line - row;
    for (std::size_t x = 1; x < row; ++x) line[x] = static_cast<uint8_t>(line[x] - above[x]);
  }
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(kCompression);
  if (!compressor) return false;
  // Room for the worst case, of which only what the compressor writes is
  // ever touched.
  std::size_t room = libdeflate_zlib_compress_bound(compressor, bytes);
  std::unique_ptr<char[]> compressed(new char[room]);
  std::size_t size = libdeflate_zlib_compress(compressor, rows, bytes, compressed.get(), room);
  libdeflate_free_compressor(compressor);
  if (size == 0) return false;
  std::string_view made(compressed.get(), size);
  std::string header;
  Big(header, static_cast<uint32_t>(width));
  Big(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8 bits of grey, no interlace
  if (!file.Write("\x89PNG\r\n\x1a\n").Ok() || !Chunk(file, "IHDR", header)) return false;
  for (std::size_t at = 0; at < size; at += kChunkSize)
    if (!Chunk(file, "IDAT", made.substr(at, std::min(kChunkSize, size - at))))
      return false;
  return Chunk(file, "IEND", {});
}
