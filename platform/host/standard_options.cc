/*
 * Answers a lone --help or --version with an exit code and leaves any other command line to the
 * program by returning nullopt. Help comes from the information file, passed through
 * DosTextToHost, or else from the usage string. Both answers flush the stream before testing it,
 * so that a write failing only at the flush still gives exit code 1.
 */
#include "platform/host/standard_options.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/cp437.h"

namespace {

int ShowHelp(const ProgramAbout& about, const std::string& info_dir,
             std::ostream& out, std::ostream& err) {
  if (about.info_file == nullptr || *about.info_file == '\0') {
    out << (about.usage != nullptr ? about.usage : "");
  } else {
    std::string path = info_dir + "/" + about.info_file;
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)),
                      std::istreambuf_iterator<char>());
    if (!file.is_open() || file.bad()) {
      err << about.program << ": cannot read " << path << ": "
          << std::strerror(errno) << "\n";
      return 1;
    }
    out << DosTextToHost(bytes);
  }
  out.flush();
  return out ? 0 : 1;
}

}  // namespace

std::string DosTextToHost(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    uint8_t byte = static_cast<uint8_t>(bytes[i]);
    if (byte == 26) break;
    // A CR LF pair and a lone CR each give one line feed: "a\r\nb\rc" becomes "a\nb\nc".
    if (byte == '\r') {
      text += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (byte >= 128) {
      text += Cp437Utf8(byte);
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

std::optional<int> AnswerStandardOption(const std::vector<std::string>& parameters,
                                        const ProgramAbout& about,
                                        const std::string& info_dir,
                                        std::ostream& out, std::ostream& err) {
  // Checking the count first guarantees that parameters[0] exists below.
  if (parameters.size() != 1) return std::nullopt;
  if (parameters[0] == "--help") return ShowHelp(about, info_dir, out, err);
  if (parameters[0] != "--version") return std::nullopt;
  out << about.program << " (" << about.suite << ") " << about.version << "\n";
  out.flush();
  return out ? 0 : 1;
}
