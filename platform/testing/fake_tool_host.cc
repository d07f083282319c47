/*
 * Plays a tool's surroundings in memory: the writers and sources made here work on the host's own
 * maps and sinks, where a test sets failures before the run and reads results after it. The
 * writers, the pager and the batches hold references into the host, so they must not outlive it.
 * Batch output stays in the batch's own sinks until Commit copies it into the host's files; a
 * batch destroyed before that leaves the files as they were.
 */
#include "platform/testing/fake_tool_host.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/program_end.h"

namespace {

class SinkOutput : public ByteOutput {
 public:
  explicit SinkOutput(FakeToolHost::Sink& sink) : sink_(sink) {}
  DosResult<Done> Write(std::string_view bytes) override {
    // Taking the smaller value keeps the unsigned subtraction from wrapping. With a limit of 10
    // and 8 bytes held, a write of 5 keeps 2 and fails; a write of 2 still succeeds.
    std::size_t room = sink_.fail_after - std::min(sink_.fail_after, sink_.bytes.size());
    sink_.bytes.append(bytes.substr(0, room));
    if (bytes.size() > room) return DosFailure<Done>(kDiskWriteError, sink_.reason);
    return {};
  }

 private:
  FakeToolHost::Sink& sink_;
};

class FakeSource : public ByteSource {
 public:
  FakeSource(std::string bytes, std::size_t fails_after, FileIdentity identity)
      : bytes_(std::move(bytes)), fails_after_(fails_after), identity_(identity) {}
  FileIdentity Identity() const override { return identity_; }
  DosResult<std::size_t> Read(char* buffer, std::size_t size) override {
    // With 10 bytes and a limit of 6, reads of 4 give 4, then 2, then this failure. A limit beyond
    // the last byte is not reached, and reading ends with a count of 0.
    if (at_ >= fails_after_) return DosFailure<std::size_t>(kDiskReadError, "Input/output error");
    std::size_t count = std::min({size, bytes_.size() - at_, fails_after_ - at_});
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return {kDosOk, count, {}};
  }

 private:
  std::string bytes_;
  std::size_t fails_after_;
  FileIdentity identity_;
  std::size_t at_ = 0;
};

class PagerWriter : public SinkOutput {
 public:
  explicit PagerWriter(FakeToolHost& host) : SinkOutput(host.pager), host_(host) {
    host_.pager_open = true;
  }
  ~PagerWriter() override { host_.pager_open = false; }

 private:
  FakeToolHost& host_;
};

class FakeBatch : public FileBatch {
 public:
  explicit FakeBatch(FakeToolHost& host) : host_(host) {}
  ~FakeBatch() override {
    // Balances the count raised by the first Add, unless Commit has already lowered it.
    if (!files_.empty() && !committed_) --host_.uncommitted_batches;
  }

  DosResult<ByteOutput*> Add(const std::string& path) override {
    auto refused = host_.cannot_create.find(path);
    if (refused != host_.cannot_create.end())
      return DosFailure<ByteOutput*>(kDosAccessDenied, refused->second);
    // Only a path that already exists can be refused here, and Protect must have been called
    // before Add for its file to count.
    if (host_.files.count(path) && host_.IdentityOf(path).SameFileAs(protected_))
      return DosFailure<ByteOutput*>(kDosAccessDenied, "it is the input file");
    if (files_.empty()) ++host_.uncommitted_batches;
    files_.push_back(std::make_unique<File>(path, host_.file_fails_after));
    return {kDosOk, &files_.back()->output, {}};
  }

  DosResult<Done> Commit() override {
    // Fails before anything is changed: the files stay as they were and the batch still counts as
    // uncommitted.
    if (!host_.commit_fails.empty()) return DosFailure<Done>(kDiskWriteError, host_.commit_fails);
    std::set<std::string> written;
    for (const auto& file : files_) {
      host_.files[file->path] = file->sink.bytes;
      written.insert(file->path);
    }
    if (stale_) {
      // The names are copied first because erasing from the map while iterating over it would
      // invalidate the iterator.
      std::vector<std::string> names;
      for (const auto& [name, bytes] : host_.files) names.push_back(name);
      for (const std::string& name : names) {
        // Only direct children qualify: for "out/", the name "out/a" does but "out/sub/b" does
        // not.
        bool in_directory = name.starts_with(stale_directory_) &&
                            name.find('/', stale_directory_.size()) == std::string::npos;
        if (in_directory && !written.count(name) && stale_(name) &&
            !host_.IdentityOf(name).SameFileAs(protected_))
          host_.files.erase(name);
      }
    }
    if (!files_.empty() && !committed_) --host_.uncommitted_batches;
    committed_ = true;
    return {};
  }

  void Protect(const FileIdentity& file) override { protected_ = file; }

  void RemoveAtCommit(const std::string& path,
                      std::function<bool(const std::string&)> stale) override {
    // Keeps the slash, so "out/a" gives "out/"; a path without one gives an empty prefix, which
    // selects names that contain no slash.
    std::size_t slash = path.rfind('/');
    stale_directory_ = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    stale_ = std::move(stale);
  }

 private:
  // Held by pointer in the batch because output refers to the sink beside it and Add hands out
  // output's address; both must stay put while the list grows.
  struct File {
    File(std::string name, std::size_t fails_after) : path(std::move(name)), output(sink) {
      sink.fail_after = fails_after;
    }
    std::string path;
    FakeToolHost::Sink sink;
    SinkOutput output;
  };

  FakeToolHost& host_;
  std::vector<std::unique_ptr<File>> files_;
  bool committed_ = false;
  FileIdentity protected_;
  std::string stale_directory_;
  std::function<bool(const std::string&)> stale_;
};

}  // namespace

DosResult<std::unique_ptr<ByteSource>> FakeToolHost::OpenInput(const std::string& path) {
  using Opened = std::unique_ptr<ByteSource>;
  // A refusal wins over content given for the same path. Input comes from inputs alone, so a file
  // written by a batch cannot be opened here.
  auto refused = unreadable.find(path);
  if (refused != unreadable.end()) return DosFailure<Opened>(kDosAccessDenied, refused->second);
  auto input = inputs.find(path);
  if (input == inputs.end())
    return DosFailure<Opened>(kDosFileNotFound, "No such file or directory");
  return {kDosOk, std::make_unique<FakeSource>(input->second, input_fails_after, IdentityOf(path)), {}};
}

ByteOutput& FakeToolHost::StandardOutput() {
  if (!standard_output_writer_)
    standard_output_writer_ = std::make_unique<SinkOutput>(standard_output);
  return *standard_output_writer_;
}

std::unique_ptr<ByteOutput> FakeToolHost::OpenPager() {
  if (!pager_starts) return nullptr;
  return std::make_unique<PagerWriter>(*this);
}

std::unique_ptr<FileBatch> FakeToolHost::NewFileBatch() {
  return std::make_unique<FakeBatch>(*this);
}
