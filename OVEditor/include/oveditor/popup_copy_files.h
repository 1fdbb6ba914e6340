#pragma once
// PopupCopyFiles copies a whole folder tree onto another folder on a worker
// thread while it shows a message, the file being copied and the progress;
// it ends by itself when the copy is done: IDOK when everything was copied,
// IDCANCEL when something could not be (each failure is logged). CopyDir,
// the copy itself, may be used without the popup. One copy at a time.
//
//   PopupCopyFiles::SourceDir(u"\\Hard Disk\\AppUpgrade");
//   PopupCopyFiles::DestDir(u"\\Store\\AppUpgrade");
//   PopupCopyFiles copy(this);
//   copy.TitleString(9247);
//   copy.DoModal();
#include <cstdint>
#include <thread>

#include "ovcontrols/ov_dialog.h"
#include "ovcontrols/ov_static.h"
#include "widgetset/ce_progress_ctrl.h"

class PopupCopyFiles : public OVDialog {
    DECLARE_DYNAMIC(PopupCopyFiles)
public:
    static constexpr UINT kTemplateId = 9371;
    static constexpr int kMessageId = 9244;
    static constexpr int kCaptionId = 9407;
    static constexpr int kFileNameId = 9406;
    static constexpr int kProgressId = 9298;
    // From the worker: the name being copied (wParam points to it), the per
    // cent done, and the end of the copy (wParam 1 when all was copied).
    static constexpr UINT kUpdateNameMessage = 0x8601;
    static constexpr UINT kUpdateStatusMessage = 0x8602;
    static constexpr UINT kCopyDoneMessage = 0x8603;

    PopupCopyFiles();
    explicit PopupCopyFiles(CWnd* parent);
    ~PopupCopyFiles() override;

    static void SourceDir(const CString& folder) { source_ = folder; }
    static void DestDir(const CString& folder) { destination_ = folder; }
    void TitleString(int id) { titleId_ = id; }

    BOOL OnInitDialog() override;
    // Copies the tree under `source` (ending in "\") onto `destination`
    // (ending in "\"), reporting to `popup` when there is one; true when
    // every file and folder was copied.
    static bool CopyDir(const CString& source, const CString& destination, PopupCopyFiles* popup);
    // The bytes of the files under `folder` (ending in "\"), sub-folders
    // included; 0 for a folder that cannot be searched.
    static std::uint64_t FindDirectorySize(const CString& folder);
    static std::uint64_t TotalBytes() { return total_; }
    static std::uint64_t CopiedBytes() { return copied_; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    static UINT CopyThread(void* popup);
    void DoCopy();
    afx_msg LRESULT OnUpdateName(WPARAM name, LPARAM);
    afx_msg LRESULT OnUpdateStatusBar(WPARAM percent, LPARAM);
    afx_msg LRESULT OnCopyDone(WPARAM complete, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    int titleId_ = -1;
    OVStatic message_;
    OVStatic caption_;
    OVStatic fileName_;
    CEProgressCtrl progress_;
    std::thread worker_;

    static CString source_;
    static CString destination_;
    static std::uint64_t total_;
    static std::uint64_t copied_;
};
