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
  next_.Take(page);
}

std::string PastEdge(const Page& page, std::string_view form, std::string_view paper) {
  return std::string(form) + " " + std::to_string(page.number) + ", line " +
         std::to_string(page.past_edge_line + 1) + ": " + std::to_string(page.past_edge) +
         (page.past_edge == 1 ? " character falls" : " characters fall") + " past the " +
         std::string(paper) + "'s right edge";
}

DosResult<Done> ChosenPages::Finish() {
  if (next_.Taking()) {
    int64_t last = 0;
    for (const PageRange& range : options_.pages) last = std::max(last, range.last);
    if (last > printed_)
      return DosFailure<Done>(kDosInvalidParameter, "there is no page " + std::to_string(last) +
                                                        "; the stream printed " + Pages(printed_));
  }
  return next_.Finish();
}
