#ifndef LISTING_TESTING_INFO_FILE_CHECK_H_
#define LISTING_TESTING_INFO_FILE_CHECK_H_

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

// An information file as it is installed: plain ASCII lines ended by CR LF
// that fit the 80-column screen, naming every option letter ("/X") and
// each of `notes`.
inline void ExpectInformationFileForTheScreen(const std::string& path,
                                              const std::string& option_letters,
                                              std::initializer_list<const char*> notes) {
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  std::stringstream read;
  read << file.rdbuf();
  std::string text = read.str();
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  std::size_t line = 1;
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == '\r') {
      EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "line " << line;
      ++line;
      column = 0;
      ++i;
      continue;
    }
    EXPECT_TRUE(ch >= 32 && ch < 127) << "line " << line << " byte " << int(ch);
    ++column;
    EXPECT_LE(column, 80u) << "line " << line;
  }
  for (char letter : option_letters)
    EXPECT_NE(text.find(std::string("/") + letter), std::string::npos) << letter;
  for (const char* note : notes) EXPECT_NE(text.find(note), std::string::npos) << note;
}

#endif  // LISTING_TESTING_INFO_FILE_CHECK_H_
