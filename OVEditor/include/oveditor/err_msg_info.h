#pragma once
// The printer error catalogues: for each firmware error number of a printer
// model, what the error dialog shows (title, message, hint, icon, buttons,
// animation) and whether the firmware has cancelled the print job. There is
// one catalogue per model; the rows are the library's resource data
// ("error-catalogues.tsv" of the OVEditor resources), read once per process.
//
//   std::unique_ptr<CErrMsgInfo> catalogue = CErrMsgInfo::ForPrinterType(type);
//   if (const ErrMsgEntry* entry = catalogue->FindEntry(80)) ...
#include <memory>
#include <string>
#include <vector>

#include "app/win_types.h"

struct ErrMsgEntry {
    int errorNumber = 0;
    // OVErrorMsgDlg::OVErrorMsgIcon_t: 1 to 4.
    int icon = 0;
    bool cancelsPrintJob = false;
    // 0 no buttons (closes when the printer is ready), 1 OK, 2 OK and
    // Cancel, 3 Cancel.
    int buttonMode = 0;
    UINT titleId = 0;
    UINT messageId = 0;
    // A further hint after an empty line; 0 for none.
    UINT extraId = 0;
    // The animation's picture ids in playing order; null for none.
    const UINT* frames = nullptr;
    UINT frameCount = 0;
};

// What an error that no entry holds shows.
struct ErrMsgDefault {
    UINT titleId = 9180;
    UINT messageId = 9184;
    UINT extraId = 9185;
    int icon = 1;
    int buttonMode = 1;
};

class CErrMsgInfo {
public:
    virtual ~CErrMsgInfo() = default;
    // The first entry of the number, in table order; null when none.
    virtual const ErrMsgEntry* FindEntry(int errorNumber) const = 0;
    int EntryCount() const { return m_nEntries; }

    // The catalogue of a printer type: 58 the Dunlo model's, 60 and 61 the
    // Tarvik model's, any other this printer's.
    static std::unique_ptr<CErrMsgInfo> ForPrinterType(int printerType);
    static const ErrMsgDefault& Default();

protected:
    // The catalogue's rows, read on first use.
    explicit CErrMsgInfo(const std::string& catalogue);
    const ErrMsgEntry* Find(int errorNumber) const;

    int m_nEntries = 0;
    const ErrMsgEntry* m_pEntries = nullptr;
};

class COrviaErrMsgInfo : public CErrMsgInfo {
public:
    COrviaErrMsgInfo() : CErrMsgInfo("Orvia") {}
    const ErrMsgEntry* FindEntry(int errorNumber) const override { return Find(errorNumber); }
};

class CTarvikErrMsgInfo : public CErrMsgInfo {
public:
    CTarvikErrMsgInfo() : CErrMsgInfo("Tarvik") {}
    const ErrMsgEntry* FindEntry(int errorNumber) const override { return Find(errorNumber); }
};

class CDunloErrMsgInfo : public CErrMsgInfo {
public:
    CDunloErrMsgInfo() : CErrMsgInfo("Dunlo") {}
    const ErrMsgEntry* FindEntry(int errorNumber) const override { return Find(errorNumber); }
};

namespace oveditor {

// The picture ids of a frame list "a,b-c,..." (a-b runs both ways); empty
// when any piece is not a number or a run.
std::vector<UINT> ExpandFrameRuns(const std::string& text);

}  // namespace oveditor
