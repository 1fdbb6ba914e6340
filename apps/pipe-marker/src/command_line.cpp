// The pipe-marker command line.
#include "pipe_marker/command_line.h"

// Sorts the parameters one by one. A switch with a value only sets an expect flag; the next
// parameter is stored as its value and clears the flag, unless a switch name tested earlier in the
// chain matches it first. What nothing here claims goes to CCommandLineInfo.
void VCommandLineInfo::ParseParam(LPCTSTR param, BOOL flag, BOOL last) {
    const CString text(param);
    if (text == CString(u"ThumbNail")) {
        m_nThumbnail = 1;
    } else if (text == CString(u"TemplatePath")) {
        m_nExpectTemplatePath = 1;
    } else if (m_nExpectTemplatePath) {
        m_sTemplatePath = text;
        m_nTemplatePath = 1;
        m_nExpectTemplatePath = 0;
    } else if (text == CString(u"SavedFile")) {
        m_nExpectSavedFile = 1;
    } else if (m_nExpectSavedFile) {
        m_sSavedFile = text;
        m_nSavedFile = 1;
        m_nExpectSavedFile = 0;
    } else if (text == CString(u"FileExt")) {
        m_nExpectFileExtension = 1;
    } else if (m_nExpectFileExtension) {
        m_sFileExtension = text;
        m_nExpectFileExtension = 0;
    } else if (text == CString(u"MultiFile")) {
        m_nMultiFile = 1;
    } else {
        CCommandLineInfo::ParseParam(param, flag, last);
    }
}

namespace pipemarker {

CString DecodeSavedFile(const CString& parameter) {
    // The minimum keeps the start inside an empty parameter. "xA%^B.pmd" becomes "A B.pmd".
    CString path = parameter.Mid(std::min(1, parameter.GetLength()));
    path.Replace(u"%^", u" ");
    return path;
}

}  // namespace pipemarker
