#pragma once
// What a pipe-marker program settles at start from its command line and
// the document type it was started for: the "doctype.ini" to use, the
// application folder, the label documents' extension and CLP mode; and the
// answers it gives the label model's picture-text and font questions.
#include "app/cstring.h"
#include "app/gdi_calls.h"
#include "pipe_marker/command_line.h"
#include "pipe_marker/marker_file.h"

class VInterface;
class VResInterface;

namespace pipemarker {

struct DocumentSetup {
    CString docTypePath;
    CString applicationFolder;
    CString extension;
    bool clpMode = false;
};

// `handedOver`: the document type the launching program named (may be
// empty); `programFolder`: the program folder, ending in a backslash. The
// duct-label program takes no document type handed over: its own lies in
// "Applications\DuctLabel", its extension falls back to "pm", and it has no
// CLP mode.
DocumentSetup ResolveDocumentSetup(const VCommandLineInfo& info, const CString& handedOver,
                                   const CString& programFolder, Variant variant = Variant::kEuro);

// A picture's text from "picture text.ini" in the picture folder, on the
// hard disk first; " " when it has none.
CString GetPictureText(VInterface& model, const CString& pictureFolder, const CString& programFolder,
                       const CString& section, const CString& key);

// The program's font of that face: true and the font when it has one.
bool FontByName(const VResInterface& res, const CString& face, LOGFONTW& font);

// The label model's saved view setting while a pipe-marker program runs: the
// program takes the value it finds and sets the setting to 0 for its own
// run, and gives the value back when the user goes home or the window ends.
class SavedViewSetting {
public:
    void Take(VInterface* model);
    // Nothing before Take: a window that never started leaves the setting.
    void GiveBack(VInterface* model) const;

private:
    int value_ = 0;
    bool taken_ = false;
};

}  // namespace pipemarker
