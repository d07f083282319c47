/*
 * Searches the constant kind table from the front; returned pointers refer to its records and must
 * not be freed.
 */
#include "library/printer_kinds.h"

const PrinterKindRec* FindKind(uint8_t kind) {
  for (const PrinterKindRec& record : kPrinterKinds)
    if (record.kind == kind) return &record;
  return nullptr;
}

const PrinterKindRec* KindOfLetter(char letter) {
  for (const PrinterKindRec& record : kPrinterKinds)
    if (record.letter == letter) return &record;
  return nullptr;
}
