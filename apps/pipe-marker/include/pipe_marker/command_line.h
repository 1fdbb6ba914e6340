#pragma once
// The pipe-marker programs' command line: "ThumbNail", "TemplatePath"
// <path>, "SavedFile" <file>, "FileExt" <extension> and "MultiFile", each
// with or without a leading "/" or "-", names compared exactly. Anything
// else goes to the framework's own parser.
#include "app/cstring.h"
#include "app/cwin_app.h"

class VCommandLineInfo : public CCommandLineInfo {
public:
    VCommandLineInfo() = default;

    // One parameter (its switch character already taken off when `flag`).
    void ParseParam(LPCTSTR param, BOOL flag, BOOL last) override;

    int m_nMultiFile = 0;
    CString m_sFileExtension;
    int m_nSavedFile = 0;
    CString m_sSavedFile;
    int m_nExpectSavedFile = 0;
    CString m_sTemplatePath;
    int m_nTemplatePath = 0;
    int m_nThumbnail = 0;
    int m_nExpectFileExtension = 0;
    int m_nExpectTemplatePath = 0;
};

namespace pipemarker {

// A saved file as the launcher passes it: its first character dropped and
// every "%^" standing for a space.
CString DecodeSavedFile(const CString& parameter);

}  // namespace pipemarker
