#include "programs/prnview/pdf_document.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "programs/prnview/testing/pdf_files.h"

namespace {

using Kept = prnview_testing::KeptBytes;

// Every object the table names starts where the table says, and the
// trailer points at the table.
TEST(PdfDocumentTest, TheCrossReferenceFindsEveryObject) {
  Kept file;
  PdfDocument document(file);
  std::vector<int> objects;
  for (int i = 0; i < 3; ++i) {
    int object = document.NewObject();
    objects.push_back(object);
    document.StartObject(object);
    // Large enough that the bytes go out in more than one piece.
    document.Put("<< /Filler (" + std::string(40000, 'x') + ") >>\nendobj\n");
  }
  document.Finish({});
  ASSERT_FALSE(document.Failed());
  EXPECT_GT(file.writes, 1);
  const std::string& pdf = file.bytes;
  ASSERT_TRUE(pdf.starts_with("%PDF-1."));
  ASSERT_TRUE(pdf.ends_with("%%EOF\n"));
  std::size_t start = pdf.rfind("startxref\n");
  ASSERT_NE(start, std::string::npos);
  std::size_t table = std::stoul(pdf.substr(start + 10));
  ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
  std::istringstream rows(pdf.substr(table + 5));
  int first = 0, count = 0;
  rows >> first >> count;
  EXPECT_EQ(count, objects.back() + 1);
  std::string line;
  std::getline(rows, line);
  std::getline(rows, line);  // object 0, the free list's head
  for (int object = 1; object < count; ++object) {
    std::getline(rows, line);
    std::size_t offset = std::stoul(line.substr(0, 10));
    std::string head = std::to_string(object) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << object;
  }
}

// The first failure is the one kept, and after it nothing more reaches the
// file.
TEST(PdfDocumentTest, TheFirstFailureIsKeptAndEndsTheWriting) {
  prnview_testing::FullFile full(100);
  PdfDocument document(full);
  document.StartObject(document.NewObject());
  document.Put(std::string(70000, 'x'));  // more than is written at once: it fails
  ASSERT_TRUE(document.Failed());
  EXPECT_EQ(document.ErrorCode(), kDiskWriteError);
  EXPECT_EQ(document.Error(), "no room");
  document.Fail(kDosInvalidParameter, "later");
  document.Finish({});
  EXPECT_EQ(document.ErrorCode(), kDiskWriteError);
  EXPECT_EQ(document.Error(), "no room");

  Kept file;
  PdfDocument refused(file);
  refused.Fail(kDosInvalidParameter, "a font is refused");
  refused.Finish({});
  EXPECT_EQ(refused.Error(), "a font is refused");
  EXPECT_EQ(file.bytes, "");
}

}  // namespace
