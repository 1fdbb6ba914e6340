#pragma once
// Inkbase's print interface: the colours the installed printer can print
// (spot colours of single-colour ribbons, the process colours of a
// full-colour ribbon's panels and the colours they blend) and the slots of
// the callbacks that the label model calls while it composes a print job.
//
//   VPrintInterface colours;                 // the program's printer type
//   for (int i = 0; i < colours.GetSpotColorInfoCount(); ++i) {
//       CString name, unused;
//       COLORREF colour;
//       colours.GetSpotColorInfo(i, name, unused, colour);
//   }
//
// The tables come from the shipped resource data "Inkbase\colors.csv"; a
// printer type the file does not list has no colours (every count is 0).
#include <filesystem>
#include <vector>

#include "app/cstring.h"
#include "app/forward.h"
#include "app/win_types.h"

class CView;

namespace inkbase {

enum class ColourKind { kSpot, kProcess, kBlended };

struct NamedColour {
    CString name;
    COLORREF colour = 0;
};

// The colours of one printer type, by kind, in the file's order. Lines that
// cannot be read are skipped.
struct ColourTables {
    std::vector<NamedColour> spot, process, blended;
};
ColourTables ReadColourTables(const std::filesystem::path& file, int printerType);

// The shipped table under the program's resources.
std::filesystem::path ShippedColourFile();

}  // namespace inkbase

class VPrintInterface {
public:
    // Composing callbacks, set by the program and called by the label model
    // on the user-interface thread while a job is composed.
    using StartComposingFn = CDialog* (*)(CView* view);
    using UpdateComposingFn = void (*)(int percent, int label, int labels, CDialog* dialog);
    using AbortPollFn = int (*)(CDialog* dialog);
    using DestroyComposingFn = void (*)(CDialog* dialog);
    using CancelPrintFn = void (*)();

    // The colours of the program's printer (CEPrinter's type; none without
    // a printer object) from the shipped table.
    VPrintInterface();
    // The colours of `printerType` from `colourFile`.
    VPrintInterface(const std::filesystem::path& colourFile, int printerType);
    VPrintInterface(const VPrintInterface&) = delete;
    VPrintInterface& operator=(const VPrintInterface&) = delete;

    // Colour queries: FALSE (outputs untouched) for an index out of range.
    // The second text is kept for callers that pass one; it is always empty.
    int GetSpotColorInfoCount() const;
    BOOL GetSpotColorInfo(int index, CString& name, CString& unused, COLORREF& colour) const;
    int GetProcessColorInfoCount() const;
    BOOL GetProcessColorInfo(int index, CString& name, CString& unused, COLORREF& colour) const;
    int GetBlendedColorInfoCount() const;
    BOOL GetBlendedColorInfo(int index, CString& name, CString& unused, COLORREF& colour) const;

    // The callback slots (null: not installed; the label model then goes on
    // without a progress popup and reads no abort).
    StartComposingFn m_pStartComposingDialog = nullptr;
    UpdateComposingFn m_pUpDateComposingDialog = nullptr;
    AbortPollFn m_pGetComposingAbortStatus = nullptr;
    AbortPollFn m_pGetFirmwareAbortStatus = nullptr;
    DestroyComposingFn m_pDestroyComposingDialog = nullptr;
    CancelPrintFn m_pDoCancelPrint = nullptr;

private:
    static BOOL Entry(const std::vector<inkbase::NamedColour>& table, int index, CString& name, CString& unused,
                      COLORREF& colour);

    inkbase::ColourTables tables_;
};
