#ifndef PROGRAMS_TISKAN_TISKAN_H_
#define PROGRAMS_TISKAN_TISKAN_H_

#include "library/screen.h"
#include "platform/machine.h"
#include "programs/envlabel/printer_questions.h"

// Tiskan prints labels like a line typewriter: each typed line of up to 24
// characters goes to the printer as soon as it is ended.

constexpr int kLabelLineLength = 24;

// The banner: title "Tiskan (v1.3): Interactive Label Printing" and the
// notice line.
BannerRec TiskanBanner();

// Tiskan's printer questions: its font question also offers Wide, and High
// on a printer without double height becomes Wide.
extern const SettingsDialogue kTiskanDialogue;

// The instruction line in window `w`, below the settings warning when some
// selections had to be replaced; then moves the window's top below what it
// showed, which leaves the entry area.
void ShowLabelInstructions(Machine& m, WindowRec& w, bool settings_usable);

// The whole program; it ends by ending the program.
void RunTiskan(Machine& m);

#endif  // PROGRAMS_TISKAN_TISKAN_H_
