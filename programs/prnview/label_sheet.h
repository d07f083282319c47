#ifndef PROGRAMS_PRNVIEW_LABEL_SHEET_H_
#define PROGRAMS_PRNVIEW_LABEL_SHEET_H_

#include <string>
#include <string_view>

#include "platform/dos.h"
#include "programs/prnview/paper.h"

// A sheet of labels as an office printer takes it: `columns` across and
// `rows` down, each label `label` in size, the first one `left` and `top`
// from the sheet's edges, each next one `across` to the right or `down`
// below the one before. Lengths in points.
struct LabelSheet {
  int columns = 1;
  int rows = 1;
  Paper label;
  double left = 0;
  double top = 0;
  double across = 0;
  double down = 0;
  Paper sheet;
};

struct SheetPoint {
  double x = 0;
  double y = 0;
};

// The labels a sheet holds.
int LabelCount(const LabelSheet& layout);

// The top-left corner of label `index` (from 0) on its sheet: left to
// right, then top to bottom.
SheetPoint LabelCorner(const LabelSheet& layout, int index);

// A --label-sheet value: a layout's name (letter-2x10, a4-2x7) or the
// layout written out, COLUMNSxROWS:WIDTHxHEIGHT:LEFTxTOP:ACROSSxDOWN:SHEET
// ("2x10:4x1in:0.15625x0.5in:4.1875x1in:letter"), each pair with its unit
// (in, mm or pt; inches without) and the sheet as --sheet takes it.
// kDosInvalidParameter, with the reason, for anything else or labels that
// do not fit on their sheet or lie over each other.
DosResult<LabelSheet> LabelSheetFromText(std::string_view text);

// The layouts' names, for --help: "letter-2x10, a4-2x7".
std::string LabelSheetNames();

#endif  // PROGRAMS_PRNVIEW_LABEL_SHEET_H_
