#ifndef LISTING_TEXT_FIELDS_H_
#define LISTING_TEXT_FIELDS_H_

// The listings' text fields are the console's: one definition for both.
#include "platform/text_fields.h"

#endif  // LISTING_TEXT_FIELDS_H_
