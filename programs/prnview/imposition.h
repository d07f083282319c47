#ifndef PROGRAMS_PRNVIEW_IMPOSITION_H_
#define PROGRAMS_PRNVIEW_IMPOSITION_H_

#include <cstdint>
#include <optional>

#include "programs/prnview/label_sheet.h"
#include "programs/prnview/message_log.h"
#include "programs/prnview/page_model.h"
#include "programs/prnview/page_sink.h"
#include "programs/prnview/paper.h"

// Forms onto sheets. A form is the paper a stream was laid out for
// (continuous paper, an envelope, a label); a sheet is what an office
// printer prints on. Each form keeps its true size on its sheet: nothing
// of it is made larger or smaller unless its printed part cannot fit the
// sheet's printable area at all.

struct SheetSetup {
  // The sheet; none: each form is a sheet of its own size, as it is.
  std::optional<Paper> sheet;
  Margins margins = kOfficeMargins;  // where the sheet's printer cannot print
  // A form that is an envelope (Page::envelope) has its address moved
  // into the envelope's address zone, its first line `envelope_top` below
  // the top edge (none: AddressTop of the envelope).
  std::optional<double> envelope_top;
  // The forms are labels, each onto the next label of these sheets, the
  // first onto label `start_label` (from 1); `sheet` is then not used.
  std::optional<LabelSheet> labels;
  int start_label = 1;
};

// Where an address's first line stands below an envelope's top edge: 2
// inches on a #10 envelope, as far in proportion on other sizes.
double AddressTop(const Paper& envelope);

// What a page prints on its paper, as the smallest box around it.
struct PrintedBox {
  bool empty = true;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
PrintedBox PrintedBoxOf(const Page& page);

// Sheets that were made smaller to fit: how many, the first and the
// smallest scale.
struct Shrinking {
  int64_t sheets = 0;
  int64_t first = 0;
  double least = 1;
};

// The step after the print head: takes forms as it finishes them and
// hands sheets on, each numbered from 1, as soon as it is whole (a sheet
// of labels when its last label is on it or the stream ends). It tells
// the log of a label line wider than its label, and at its end of the
// sheets that were made smaller.
class Imposition : public PageSink {
 public:
  Imposition(SheetSetup setup, MessageLog& log, PageSink& next);

  // Moves the form's marks; the next step may take its glyphs.
  void Take(Page& form) override;
  bool Taking() const override { return next_.Taking(); }
  DosResult<Done> Finish() override;
  const Shrinking& Shrunk() const { return shrunk_; }

 private:
  void OntoSheet(Page& form);
  void OntoLabel(Page& form);
  void GiveLabels();
  void GiveSheet(Page& sheet);

  SheetSetup setup_;
  MessageLog& log_;
  PageSink& next_;
  Shrinking shrunk_;
  int64_t sheets_ = 0;
  Page labels_;         // the sheet of labels being filled
  int next_label_ = 0;  // on it, from 0
  bool labels_used_ = false;
};

#endif  // PROGRAMS_PRNVIEW_IMPOSITION_H_
