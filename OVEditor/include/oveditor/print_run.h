#pragma once
// One print of the label model's print list to the printer, as every print
// command runs it: the interrupted flag cleared first (a flag left over from
// an earlier job would cancel this one), the main window printing meanwhile,
// and the label offsets of the settings used for this job only.
//
//   {
//       PrintRun job(*model, this, PrintRun::kSettingsOffsets);
//       if (job.Print()) HandlePrintJobInterruption();
//   }   // printing ends, the label's own offsets come back
#include "app/cpoint.h"

class OVMainWnd;
class VInterface;

// The label offsets a print uses: the settings' offsets (inches) in the
// label model's thousandths of an inch; a set offset counts from the
// printable edge, so the printer's unprintable margin is added to it.
CPoint PrintOffsetsFromSettings(const VInterface& model);

class PrintRun {
public:
    enum Offsets { kLabelOffsets, kSettingsOffsets };

    // `main` may be null: nothing then counts as printing.
    PrintRun(VInterface& model, OVMainWnd* main, Offsets offsets);
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

    // Composes the print list to the printer, each page holding rows x
    // columns labels; true when the job was interrupted.
    bool Print(int rows = 1, int columns = 1);

private:
    VInterface& model_;
    OVMainWnd* main_;
    bool restoreOffsets_;
    long keptX_ = 0, keptY_ = 0;
};
