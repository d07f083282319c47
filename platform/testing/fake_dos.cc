/*
 * Answers directory searches and file opens from maps that a test fills beforehand. Names pass
 * through one normalising function both when stored and when looked up, so different spellings
 * meet at the same key. FindFirst copies the matching entries into a list that FindNext then
 * walks, so a new search replaces the one in progress. Files and directory entries are kept apart:
 * adding one does not create the other.
 */
#include "platform/testing/fake_dos.h"

#include <cctype>
#include <memory>
#include <utility>

namespace {

// Gives the spelling used as a map key: "c:/work/" becomes "C:\WORK". Stripping stops at three
// characters so that the root "C:\" keeps its backslash.
std::string Key(std::string path) {
  for (char& ch : path) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ch == '/') ch = '\\';
  }
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

// Whether a search with `mask` returns an entry with `attr`: ordinary files
// always; hidden, system, volume-label and directory entries only when the
// mask has their bit.
bool MaskMatches(uint8_t attr, uint8_t mask) {
  constexpr uint8_t kSelectable = kAttrHidden | kAttrSystem | kAttrLabel | kAttrDirectory;
  // Every selectable bit of the entry must also be in the mask, so a hidden directory is not
  // returned for the directory bit alone.
  return (attr & kSelectable & ~mask) == 0;
}

// A file's bytes from memory, as the host file `identity`.
class IdentifiedSource : public ByteSource {
 public:
  IdentifiedSource(std::unique_ptr<ByteSource> bytes, FileIdentity identity)
      : bytes_(std::move(bytes)), identity_(identity) {}
  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    return bytes_->Read(buffer, size);
  }
  FileIdentity Identity() const override { return identity_; }

 private:
  std::unique_ptr<ByteSource> bytes_;
  FileIdentity identity_;
};

}  // namespace

void FakeDos::AddDirectory(const std::string& path,
                           std::vector<SearchRec> entries) {
  // The lookup creates the directory even when no entries are given, so a search there ends with
  // no more files instead of path not found.
  auto& list = directories_[Key(path)];
  for (auto& entry : entries) list.push_back(std::move(entry));
}

void FakeDos::AddEntry(const std::string& directory, SearchRec entry) {
  directories_[Key(directory)].push_back(std::move(entry));
}

void FakeDos::AddFile(const std::string& name, std::string contents) {
  files_[Key(name)] = std::move(contents);
}

void FakeDos::SetIdentity(const std::string& name, FileIdentity identity) {
  identities_[Key(name)] = identity;
}

void FakeDos::FailOpen(const std::string& name, int error) {
  failures_[Key(name)] = error;
}

DosResult<SearchRec> FakeDos::FindFirst(const std::string& pattern,
                                        uint8_t mask) {
  searches.emplace_back(pattern, mask);
  found_.clear();
  next_ = 0;
  std::string key = Key(pattern);
  if (key.size() >= 4 && key.compare(key.size() - 4, 4, "\\*.*") == 0)
    key = Key(key.substr(0, key.size() - 3));
  if (key.size() >= 2 && key[1] == ':' && key[0] != 'C')
    return DosFailure<SearchRec>(kDosInvalidDrive);
  auto directory = directories_.find(key);
  if (directory == directories_.end())
    return DosFailure<SearchRec>(kDosPathNotFound);
  for (const SearchRec& entry : directory->second)
    if (MaskMatches(entry.attr, mask)) found_.push_back(entry);
  return FindNext();
}

DosResult<SearchRec> FakeDos::FindNext() {
  if (next_ >= found_.size()) return DosFailure<SearchRec>(kDosNoMoreFiles);
  return {kDosOk, found_[next_++]};
}

DosResult<std::unique_ptr<TextFile>> FakeDos::OpenText(const std::string& name) {
  using Opened = std::unique_ptr<TextFile>;
  std::string key = Key(name);
  // Checked before the files, so a name set to fail does so even when it was also added.
  if (auto failure = failures_.find(key); failure != failures_.end())
    return DosFailure<Opened>(failure->second);
  auto file = files_.find(key);
  if (file == files_.end()) {
    if (name.empty())  // standard input: empty unless a test added it
      return {kDosOk, std::make_unique<TextFile>(MemoryByteSource(""), "")};
    return DosFailure<Opened>(kDosFileNotFound);
  }
  std::unique_ptr<ByteSource> source = MemoryByteSource(file->second);
  if (auto identity = identities_.find(key); identity != identities_.end())
    source = std::make_unique<IdentifiedSource>(std::move(source), identity->second);
  return {kDosOk, std::make_unique<TextFile>(std::move(source), name)};
}

SearchRec FakeFile(const std::string& name, int64_t size, int year, int month,
                   int day, int hour, int minute, uint8_t attr) {
  SearchRec rec;
  rec.name = name;
  rec.size = size;
  rec.attr = attr;
  // Packs the date above the time, with seconds left at 0: 5 March 1988 12:00 gives 8, 3 and 5 as
  // 0x1065, then 0x6000, together 0x10656000.
  uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (month << 5) | day);
  uint32_t time = static_cast<uint32_t>((hour << 11) | (minute << 5));
  rec.time = (date << 16) | time;
  return rec;
}
