#ifndef PROGRAMS_PRNVIEW_TEXT_PAGES_H_
#define PROGRAMS_PRNVIEW_TEXT_PAGES_H_

#include <string>

#include "programs/prnview/page_model.h"

// A page as terminal text in UTF-8: a rule with the page number, then one
// row per line of the page down to its last printed line. Wide characters
// are spaced out; bold ones are in the terminal's bold when `bold` is set.
std::string PageAsText(const Page& page, bool bold);

#endif  // PROGRAMS_PRNVIEW_TEXT_PAGES_H_
