#ifndef PROGRAMS_PRNVIEW_PDF_CONTENT_H_
#define PROGRAMS_PRNVIEW_PDF_CONTENT_H_

#include <string>

#include "programs/prnview/page_model.h"
#include "programs/prnview/pdf_fonts.h"

// What a page shows, as the operators of its content stream: its text, a
// run of code-page-437 bytes for each stretch of a line in one face and
// size, each character in its cell.
void PageContent(const Page& page, PdfFonts& fonts, std::string& content);

#endif  // PROGRAMS_PRNVIEW_PDF_CONTENT_H_
