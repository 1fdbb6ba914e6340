#pragma once
// The framework's open-file dialog over the device's folders: the folder
// shown above a list of its sub-folders ("[name]", "[..]" for the one
// above) and of the files the filter lets through, and the chosen file's
// name. Touching a folder opens it; touching a file puts its name in the
// name field; OK takes the file (one that must exist is looked for first).
//
//   CFileDialog open(TRUE, u"wmf", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, u"wmf");
//   open.m_ofn.lpstrTitle = u"Select Picture";
//   open.m_ofn.lpstrInitialDir = u"\\Graphics";
//   if (open.DoModal() == IDOK && CommDlgExtendedError() == 0) Use(open.GetPathName());
#include <vector>

#include "app/cdialog.h"
#include "app/controls.h"

constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_LONGNAMES = 0x200000;

// Codes of CommDlgExtendedError.
constexpr DWORD CDERR_INITIALIZATION = 0x2;
constexpr DWORD CDERR_LOADSTRFAILURE = 0x5;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;

struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrTitle = nullptr;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrDefExt = nullptr;
};

class CFileDialog : public CDialog {
public:
    static constexpr int kFolderId = 0x4F01;
    static constexpr int kListId = 0x4F02;
    static constexpr int kNameId = 0x4F03;

    // `filter`: the framework's "Text|*.a;*.b||" form, or plain extensions
    // ("wmf", "bmp;png"). Only open dialogs are offered.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY, LPCTSTR filter = nullptr, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    // The chosen file as a device path, its name, and the folder shown.
    CString GetPathName() const { return path_; }
    CString GetFileName() const;
    const CString& Folder() const { return folder_; }
    // Opens a folder (a device path), for the dialog's own list and tests.
    void ShowFolder(const CString& folder);

    OPENFILENAME m_ofn;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnListChange();
    DECLARE_MESSAGE_MAP()

private:
    bool Matches(const CString& name) const;

    CString folder_;
    CString path_;
    CString name_;
    std::vector<CString> patterns_;  // lower-case extensions without the dot; empty: every file
    std::vector<CString> entries_;   // what each list line stands for
    CStatic folderText_;
    CListBox list_;
    CEdit nameEdit_;
};

// The reason the last open-file dialog failed, 0 when it did not.
DWORD CommDlgExtendedError();
