/*
 * Pages come one at a time through Take, which counts each before it filters, so that Finish can
 * hold the highest page asked for against the stream's total. Finish belongs after the last Take.
 * When a page is missing, it returns without finishing the next step.
 */
#include "programs/prnview/chosen_pages.h"

#include <algorithm>
#include <string>

std::string Pages(int64_t count) {
  return std::to_string(count) + (count == 1 ? " page" : " pages");
}

void ChosenPages::Take(Page& page) {
  ++printed_;
  if (!next_.Taking() || !PageChosen(options_, page.number)) return;
  if (page.past_edge > 0) log_.Tell(MessageLevel::kWarning, PastEdge(page, "page", "paper"));
  if (page.images_left_out > 0) log_.Tell(MessageLevel::kWarning, ImagesLeftOut(page));
  next_.Take(page);
}

std::string PastEdge(const Page& page, std::string_view form, std::string_view paper) {
  return std::string(form) + " " + std::to_string(page.number) + ", line " +
         std::to_string(page.past_edge_line + 1) + ": " + std::to_string(page.past_edge) +
         (page.past_edge == 1 ? " character falls" : " characters fall") + " past the " +
         std::string(paper) + "'s right edge";
}

std::string ImagesLeftOut(const Page& page) {
  return "page " + std::to_string(page.number) + ": " + std::to_string(page.images_left_out) +
         (page.images_left_out == 1 ? " bit image is" : " bit images are") +
         " left out, as the page holds as many dots as a page may";
}

DosResult<Done> ChosenPages::Finish() {
  // A next step that stopped early cuts the count short, so the check is skipped and its own
  // result returned.
  if (next_.Taking()) {
    int64_t last = 0;
    // Without ranges, last stays 0 and nothing is missing.
    for (const PageRange& range : options_.pages) last = std::max(last, range.last);
    if (last > printed_)
      return DosFailure<Done>(kDosInvalidParameter, "there is no page " + std::to_string(last) +
                                                        "; the stream printed " + Pages(printed_));
  }
  return next_.Finish();
}
