#ifndef PROGRAMS_PRNVIEW_PDF_CONTENT_H_
#define PROGRAMS_PRNVIEW_PDF_CONTENT_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_fonts.h"

// What a page shows, as the operators of its content stream: its bit
// images, its ruled lines, its text, a run of code-page-437 bytes for each
// stretch of a line in one face and size, each character in its cell, and
// the lines and blocks of its box-drawing characters, whose text is
// unseen beneath them. `order`: the page's place among the pages, for
// the fonts (PdfFonts), which the caller passes once the content is made.
void PageContent(const Page& page, PdfFonts& fonts, std::string& content, int64_t order = 0);
// The name by which the content calls the page's image `index`; the
// page's resources give each whole image (ImageIsWhole) under its name.
std::string ImageName(std::size_t index);

#endif  // PROGRAMS_PRNVIEW_PDF_CONTENT_H_
